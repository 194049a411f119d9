/*
 * Builds the islands of the construction stage and moves between them. AddScene wraps a loaded
 * island in a view model, whose constructor finds the parts stage by stage before InitSubScene
 * sets their look from the player's record. The scene setters end in Tail, which records the
 * choice, repositions the row around CurrentSceneIndex and refreshes the shown island. Touches
 * come from the input manager: a begin on an island sets isSwiping, moves then turn the island,
 * and the end handles a tap and clears the flag.
 */
#include "game/shell/construction/SceneContainer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/TemplateFields.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/input/InputManager.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/construction/SceneConstructionFacade.h"
#include "game/shell/construction/SceneConstructionUIPresenter.h"

using GameFrame::CLog;

namespace {

// The layer the islands' colliders are on (LayConst's "other" layer).
constexpr const char* kWindow = "SceneConstructionUI";
constexpr const char* kIslandLayer = "GameNPC5";
constexpr float kRayLength = 1000.0f;
// A pointer coordinate above this is no real position (some devices send it while lifting).
constexpr float kNoPosition = 100000.0f;

// Appends, so what several parts of a stage carry runs together in one list. Inactive objects are
// skipped, so gathering has to come before InitSubScene hides any part; otherwise later calls
// would miss what those parts carry.
template <class T>
void Gather(engine::GameObject* part, std::vector<engine::Ref<T>>& out) {
  if (!part) return;
  for (T* c : part->GetComponentsInChildren<T>(false)) out.emplace_back(c);
}

void SetGray(engine::Renderer* r, float value) {
  if (!r) return;
  if (auto m = r->GetMaterial()) m->SetFloat(SubSceneViewModel::kGray, value);
}

void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& list, bool play) {
  for (const auto& ref : list)
    if (engine::ParticleSystem* p = ref.Get()) {
      if (play) p->Play(true);
      else p->Stop(true);
    }
}

void EnableAll(const std::vector<engine::Ref<engine::Animator>>& list, bool on) {
  for (const auto& ref : list)
    if (engine::Animator* a = ref.Get()) a->SetEnabled(on);
}

void ActivateEffects(const std::vector<engine::Ref<SceneConstructionEffecct>>& list, bool on) {
  for (const auto& ref : list)
    if (SceneConstructionEffecct* e = ref.Get()) e->gameObject()->SetActive(on);
}

}  // namespace

// --- view model ---

SubSceneViewModel::SubSceneViewModel(Row row, engine::GameObject* object) : Config(std::move(row)), SubSceneObject(object) {
  Index = Config ? Config->ID : 0;
  if (auto args = ConfigMgr::Instance().sceneConstructionArgsConfig) RootName = args->ComponentRoot;
  if (!object) return;
  engine::Transform* island = object->transform()->Find("Island");
  if (!island) {
    CLog::Error("建造场景缺少Island节点", Index);
  } else {
    IslandGameObject = island->gameObject();
    if (auto* r = island->gameObject()->GetComponent<engine::Renderer>()) {
      IsLandRenderer = r;
      Gather(r->gameObject(), IsLandParticleSystems);
    }
  }
  const int n = object->transform()->ChildCount();
  if (n > 0)
    if (engine::Transform* last = object->transform()->GetChild(n - 1);
        last && last->gameObject()->GetComponent<SceneConstructionEffecct>())
      IslandEffect = last->gameObject();
  CollectStages();
}

void SubSceneViewModel::CollectStages() {
  engine::GameObject* object = SubSceneObject.Get();
  if (!Config || !object) return;
  for (const auto& names : Config->Components) {
    // The stage is added before its parts are looked up, so a missing part leaves a shorter list
    // and not a shifted stage number: stages[2] still answers to stage 2 when stage 1 found
    // nothing.
    SubSceneStage& stage = stages.emplace_back();
    for (const std::string& name : names.datas) {
      engine::Transform* t = object->transform()->Find(RootName + "/" + name);
      if (!t) {
        CLog::Error("建造场景缺少部件", Index, RootName + "/" + name);
        continue;
      }
      engine::GameObject* part = t->gameObject();
      stage.Parts.emplace_back(part);
      Gather(part, stage.Animators);
      Gather(part, stage.Renderers);
      Gather(part, stage.ParticleSystems);
      Gather(part, stage.Effects);
    }
  }
}

// With the record at island 2, stage 1 of three, island 2 gets stage 0 complete, stage 1 in
// progress and stage 2 hidden. Island 3 gets its stages locked, and island 1 returns at once and
// keeps the look it has.
void SubSceneViewModel::InitSubScene() {
  SceneConstructionControl& c = *SceneConstructionControl::I();
  const int32_t s = c.GetUserCurrentSceneIndex();
  const int k = c.GetUserCurrentComponentStage();
  const int count = static_cast<int>(stages.size());
  if (Index < s) return;
  if (Index == s) {
    for (int i = 0; i < count; ++i) {
      if (i < k) OnStageComplete(i);
      else if (i == k) OnProgress(i, c.GetUserCurrentComponentPercentage(), true);
      else OnStageNotStarted(i, false);
    }
    return;
  }
  for (int i = 0; i < count; ++i) OnStageNotStarted(i, true);
}

void SubSceneViewModel::SetIslandLit(bool lit) {
  PlayAll(IsLandParticleSystems, lit);
  SetGray(IsLandRenderer.Get(), lit ? 1.0f : 0.0f);
  if (engine::GameObject* e = IslandEffect.Get()) e->SetActive(lit);
}

// Unlocked means a later stage of the island being built: its parts are switched off. Locked means
// an island not yet reached: its parts are left active but turned grey and still, and the island
// itself is dimmed.
void SubSceneViewModel::OnStageNotStarted(int stage, bool locked) {
  if (!HasStage(stage)) return;
  SubSceneStage& st = stages[static_cast<size_t>(stage)];
  if (!locked) {
    for (const auto& p : st.Parts)
      if (engine::GameObject* g = p.Get()) g->SetActive(false);
    return;
  }
  SetIslandLit(false);
  EnableAll(st.Animators, false);
  PlayAll(st.ParticleSystems, false);
  for (const auto& r : st.Renderers) SetGray(r.Get(), 0.0f);
  ActivateEffects(st.Effects, false);
}

// Progress goes straight into the materials, so 0.25 lies a quarter of the way from grey to
// colour. Without full just that value changes; with it the island is also lit, and the stage's
// animators, particles and effects are held off until completion.
void SubSceneViewModel::OnProgress(int stage, float progress, bool full) {
  if (!HasStage(stage)) return;
  SubSceneStage& st = stages[static_cast<size_t>(stage)];
  for (const auto& r : st.Renderers) SetGray(r.Get(), progress);
  if (!full) return;
  SetIslandLit(true);
  EnableAll(st.Animators, false);
  PlayAll(st.ParticleSystems, false);
  ActivateEffects(st.Effects, false);
}

void SubSceneViewModel::OnStageComplete(int stage) {
  if (!HasStage(stage)) return;
  // Motion and effects are switched on for the earlier stages too, but colour is set on the given
  // stage alone. InitSubScene goes up stage by stage, so there each finished stage gets its colour
  // in turn.
  for (int i = 0; i <= stage; ++i) {
    SubSceneStage& st = stages[static_cast<size_t>(i)];
    EnableAll(st.Animators, true);
    PlayAll(st.ParticleSystems, true);
    ActivateEffects(st.Effects, true);
  }
  for (const auto& r : stages[static_cast<size_t>(stage)].Renderers) SetGray(r.Get(), 1.0f);
}

void SubSceneViewModel::UpdateGrayStageState(int stage) {
  if (!HasStage(stage)) return;
  // OnStageNotStarted may have switched these parts off, and OnProgress changes their look without
  // activating them, so they have to be switched on here.
  for (const auto& p : stages[static_cast<size_t>(stage)].Parts)
    if (engine::GameObject* g = p.Get()) g->SetActive(true);
  OnProgress(stage, SceneConstructionControl::I()->GetUserCurrentComponentPercentage(), true);
}

engine::Vector3 SubSceneViewModel::GetCurrentPartCenter(int stage) const {
  if (!HasStage(stage)) return {};
  engine::Vector3 sum;
  int n = 0;
  for (const auto& p : stages[static_cast<size_t>(stage)].Parts)
    if (engine::GameObject* g = p.Get()) {
      sum += g->transform()->Position();
      ++n;
    }
  // Only parts that still exist are counted, and with none the division by zero is avoided. Two
  // parts at x 2 and 6 give x 4.
  return n ? sum / static_cast<float>(n) : engine::Vector3{};
}

float SubSceneViewModel::GetModelHeight(int stage) const {
  if (!HasStage(stage)) return 0.0f;
  float best = 0.0f;
  for (const auto& p : stages[static_cast<size_t>(stage)].Parts) {
    engine::GameObject* g = p.Get();
    if (!g) continue;
    engine::Renderer* r = g->GetComponent<engine::Renderer>();
    // A part without its own renderer is measured by the first one found below it, child by child
    // and inactive ones included. A tallest size of 2 comes back as 76.
    if (!r && g->transform()->ChildCount() > 0) {
      for (engine::GameObject* child : g->Children())
        if ((r = child->GetComponentInChildren<engine::Renderer>(true))) break;
    }
    if (r) best = std::max(best, r->GetBounds().size().y);
  }
  return best * 38.0f;
}

// --- container ---

void SceneContainer::Awake() {
  // The listeners hold a Ref instead of this, so a touch arriving after the container has gone
  // finds null and does nothing. OnDestroy needs the tokens to remove them.
  engine::Ref<SceneContainer> self(this);
  beginToken_ = GameFrame::InputManager::AddTouchBeginListener([self](float x, float y) {
    if (SceneContainer* s = self.Get()) s->OnTouchBegin(x, y);
  });
  moveToken_ = GameFrame::InputManager::AddTouchMoveListener([self](float x, float y) {
    if (SceneContainer* s = self.Get()) s->OnTouchMove(x, y);
  });
  endToken_ = GameFrame::InputManager::AddTouchEndListener([self](float x, float y) {
    if (SceneContainer* s = self.Get()) s->OnTouchEnd(x, y);
  });
}

void SceneContainer::OnDestroy() {
  GameFrame::InputManager::RemoveTouchBeginListener(beginToken_);
  GameFrame::InputManager::RemoveTouchMoveListener(moveToken_);
  GameFrame::InputManager::RemoveTouchEndListener(endToken_);
}

// The island gets its look here but no position, and the list keeps the order of adding, so
// SortSubScenes has to run once the islands are in.
void SceneContainer::AddScene(std::shared_ptr<const SceneConstructionConfig> row, engine::GameObject* object) {
  auto vm = std::make_unique<SubSceneViewModel>(std::move(row), object);
  SubSceneViewModel* raw = vm.get();
  subScenes.push_back(std::move(vm));
  raw->InitSubScene();
}

void SceneContainer::SortSubScenes() {
  std::stable_sort(subScenes.begin(), subScenes.end(),
                   [](const auto& a, const auto& b) { return a->Index < b->Index; });
  // With island 2 shown, islands 1, 2 and 3 land at x -50, 0 and 50. The distance comes from Index
  // and not from the place in the list, so an island that did not load leaves a gap.
  for (const auto& vm : subScenes)
    if (engine::GameObject* g = vm->SubSceneObject.Get())
      g->transform()->SetLocalPosition({static_cast<float>(vm->Index - CurrentSceneIndex) * kSpacing, 0, 0});
}

int32_t SceneContainer::GetMaxSubSceneIndex() const {
  int32_t best = 0;
  for (const auto& vm : subScenes) best = std::max(best, vm->Index);
  return best;
}

SubSceneViewModel* SceneContainer::SceneAt(int32_t index) {
  for (const auto& vm : subScenes)
    if (vm->Index == index) return vm.get();
  return nullptr;
}

SubSceneViewModel* SceneContainer::CurrentScene() { return SceneAt(CurrentSceneIndex); }

void SceneContainer::SetNextScene() {
  if (CurrentSceneIndex >= GetMaxSubSceneIndex()) return;
  ++CurrentSceneIndex;
  Tail();
}

void SceneContainer::SetPreviousScene() {
  if (CurrentSceneIndex <= 0) return;
  --CurrentSceneIndex;
  Tail();
}

void SceneContainer::SetCurrentScene(int32_t index) {
  CurrentSceneIndex = index;
  Tail();
}

void SceneContainer::Tail() {
  SceneConstructionControl::I()->SetCurrentSelectSceneIndex(CurrentSceneIndex);
  SortSubScenes();
  InitSubScene();
}

void SceneContainer::InitSubScene() {
  if (SubSceneViewModel* vm = CurrentScene()) vm->InitSubScene();
}

// The start point is stored even when no swipe begins; isSwiping alone decides whether later moves
// and the end count. It needs a ray hit on an island collider and, when there is a touch, no
// interface element under the first one.
void SceneContainer::OnTouchBegin(float x, float y) {
  touchStartX = x;
  touchStartY = y;
  engine::Camera* cam = SceneConstructionFacade::Instance().Camera();
  if (!cam) return;
  const int32_t mask = engine::LayerMask::GetMask({kIslandLayer});
  const int hits = engine::Physics::RaycastNonAlloc(cam->ScreenPointToRay({x, y, 0}), raycastHits, kRayLength, mask);
  if (hits <= 0) return;
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return;
  if (engine::Input::TouchCount() > 0 && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId)) return;
  isSwiping = true;
  GameFrame::MsgDispatcher::SendMessage("SwipeBuilding", true);
}

void SceneContainer::OnTouchMove(float x, float y) {
  if (!isSwiping || x > kNoPosition || y > kNoPosition) return;
  SubSceneViewModel* vm = CurrentScene();
  engine::GameObject* island = vm ? vm->IslandGameObject.Get() : nullptr;
  const int width = engine::Screen::Width();
  if (!island || width <= 0) return;
  // The start point does not move along, so each move event turns the island by the whole offset
  // from the start. On a screen 1000 wide, at rotateSpeed 5, a finger 200 to the right adds -1
  // about y per event.
  island->transform()->Rotate({0, -rotateSpeed * (x - touchStartX) / static_cast<float>(width), 0});
}

void SceneContainer::OnTouchEnd(float x, float y) {
  if (!isSwiping) return;
  SceneConstructionControl& c = *SceneConstructionControl::I();
  if (c.GetUserCurrentToken() >= 1 && CurrentSceneIndex == c.GetUserCurrentSceneIndex())
    GameFrame::MsgDispatcher::SendMessage("SwipeBuilding", false);
  const float dx = x - touchStartX, dy = y - touchStartY;
  // The distance is squared, so the limit is 0.00001 in length: only a release at practically the
  // starting point is a tap. The click sounds even while construction is locked, when the window's
  // content stays as it is.
  if (dx * dx + dy * dy < 1e-10f) {
    AudioMediator::PlayClickAudio();
    if (c.IsUnlocked())
      if (GameFrame::UIModule* ui = ModuleHelp::UIModule())
        if (auto* w = dynamic_cast<ISceneConstructionWindow*>(ui->GetUI(kWindow))) w->ShowOtherContent();
  }
  isSwiping = false;
}

void SceneContainer::FromTemplate(const engine::TemplateFields& f) { f.Read("rotateSpeed", rotateSpeed); }

void SceneContainer::Register() {
  engine::ComponentFactory::Register<SceneContainer>("SceneContainer",
                                                     [](SceneContainer& c, const engine::TemplateFields& f) { c.FromTemplate(f); });
  engine::ComponentFactory::Register<SceneConstructionEffecct>("SceneConstructionEffecct", nullptr);
}
