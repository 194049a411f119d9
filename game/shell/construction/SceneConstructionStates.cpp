/*
 * Puts the build, progress, browse and celebration modes on screen. Counts come from the
 * SceneConstructionControl singleton and go into the widgets held in a state's Payload, while
 * changes to the record go back through Owner, the presenter. Enter shows a mode's area and fills
 * it, and Exit hides it again. A build click runs a step in the presenter, then refreshes the
 * button, the label and the progress decorator. The celebration grants the rewards, plays a
 * cancellable routine, and raises the flag on the presenter that its reward wait looks for.
 */
#include "game/shell/construction/SceneConstructionStates.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneContainer.h"
#include "game/ui/widgets/ExpansionMethods.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"

using GameFrame::CLog;

namespace {

constexpr const char* kFeatureName = "islandBuild";
constexpr const char* kIconAtlas = "PublickIcon";
constexpr float kStarFlightSeconds = 0.5f;

SceneConstructionControl& Control() { return *SceneConstructionControl::I(); }
int32_t Tokens() { return Control().GetUserCurrentToken(); }

void Show(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
// Switches the component's whole GameObject, not just the component; an empty ref is skipped, so
// callers need no test.
template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (T* c = ref.Get()) c->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
  if (engine::Text* t = ref.Get()) t->SetText(value);
}

// Gives 0 when the args config is not there. The same figure sets the repeat rate of the build
// button and the star display, so the two stay in step.
int32_t CostPerSec() {
  auto args = ConfigMgr::Instance().sceneConstructionArgsConfig;
  return args ? args->CostPerSec : 0;
}

bool IsReadyState() {
  IShellLevelService* level = ShellServices::Level();
  return level && level->IsReadyState();
}

}  // namespace

// An unknown id gives an empty string. Without a language module the raw NameKey is shown instead
// of nothing.
std::string SceneConstructionName(int32_t sceneId) {
  auto row = Control().GetSceneConstructionConfigByIndex(sceneId);
  if (!row) return {};
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  return lang ? lang->Get(row->NameKey) : row->NameKey;
}

// --- building ---

SceneConstructState::~SceneConstructState() { StopListening(); }

// Zeroing the token makes repeated calls harmless, which matters because Enter, Exit, Dispose and
// the destructor all come through here.
void SceneConstructState::StopListening() {
  if (swipeToken_) GameFrame::MsgDispatcher::RemoveEventListener("SwipeBuilding", swipeToken_);
  swipeToken_ = 0;
}

// The lookup happens once, on the first call with an Owner. The flag is set even if nothing is
// found, so the progress decorator has to be registered before that call. Without an Owner the
// list stays empty and a later call tries again.
const std::vector<IUiDecoratorState*>* SceneConstructState::Decorators() {
  if (!decoratorsRead_ && Owner) {
    decoratorsRead_ = true;
    if (IUiDecoratorState* d = Owner->GetUiDecoratorState<SceneConstructionProgressState>()) decorators.push_back(d);
  }
  return &decorators;
}

// The base call sets IsInit, which keeps Enter from binding a second time; onClick.Add would
// otherwise stack handlers and one click would run several build steps.
void SceneConstructState::InitView() {
  SceneConstructionSingleStateBase::InitView();
  std::weak_ptr<int> alive = life_;
  if (LongPressButton* build = Payload.BtnConstruction.Get()) {
    // The lambda holds a raw `this`, so it first checks the weak life token. A click and a repeat
    // of a long press share this handler, and both ask for one build step.
    auto onBuild = [this, alive] {
      if (alive.lock()) OnBuildClick();
    };
    build->onClick.Add(onBuild);
    build->AddOnPressedListener(onBuild);
    build->Frequency(CostPerSec());
  }
  if (engine::Button* map = Payload.BtnMap.Get()) {
    map->onClick.Add([this, alive] {
      if (alive.lock()) OnMapClick();
    });
    // This test runs when the view is bound, not on later entries.
    if (!IsReadyState()) map->gameObject()->SetActive(false);
  }
  if (SpendCurrencyDisplay* stars = Payload.StarDisplay.Get()) stars->SetData(kStarFlightSeconds, CostPerSec());
}

void SceneConstructState::Enter() {
  if (!IsInit) InitView();
  Show(Payload.ConstructionArea.Get(), true);
  SetText(Payload.TxtStarCount, std::to_string(Tokens()));
  Show(Payload.RequirementArea, true);
  RefreshBuildState();
  RefreshRequirementCount();
  // Drops any earlier subscription first, so entering twice without an Exit leaves one listener,
  // not two.
  StopListening();
  std::weak_ptr<int> alive = life_;
  swipeToken_ = GameFrame::MsgDispatcher::AddEventListener("SwipeBuilding", [this, alive](const GameFrame::MsgArgs* a) {
    if (!alive.lock()) return;
    // The pointer form of any_cast gives null for a wrong type, so an empty or differently typed
    // message is ignored. Only an explicit false, the swipe having ended, moves the label.
    const bool* swiping = a && !a->empty() ? std::any_cast<bool>(&(*a)[0]) : nullptr;
    if (swiping && !*swiping) PlaceRequirementArea();
  });
}

void SceneConstructState::Exit() {
  StopListening();
  Show(Payload.ConstructionArea.Get(), false);
  Show(Payload.RequirementArea, false);
  if (LongPressButton* build = Payload.BtnConstruction.Get()) build->OverrideCts();
}

void SceneConstructState::Dispose() { StopListening(); }

// One build step as the player sees it: the presenter is asked to spend a token, a star flies to
// the requirement label, the sound plays and the widgets are refreshed. The disposed check covers
// a repeat that arrives after the window has closed.
void SceneConstructState::OnBuildClick() {
  if (!Owner || Owner->IsDisposed()) return;
  Owner->OnSubConstruction(false);
  SpendCurrencyDisplay* requirement = Payload.RequirementArea.Get();
  engine::RectTransform* star = Payload.Img_Star.Get();
  engine::Text* count = Payload.TxtRequirementCount.Get();
  if (requirement && star && count) {
    std::weak_ptr<int> alive = life_;
    // The requirement count is refreshed from this callback, while RefreshBuildState below covers
    // the star count, the button, the label's place and the decorators but not that text.
    requirement->ReceiveParticlesWithFixedPosition(star->Position(), count->transform()->Position(), 1, [this, alive] {
      if (alive.lock()) RefreshRequirementCount();
    }, nullptr);
  }
  GameFrame::UIAudioManager::Instance().Play(GameFrame::AudioCompositeType::Parallel, {kBuildSound});
  // The guide ends once the tokens are used up. It is marked finished before CloseGuide, which
  // goes through the window's close click, so that anything run by the close already sees it as
  // finished.
  if (!Control().IsFinishedGuide() && Tokens() <= 0) {
    Control().FinishedGuide();
    Owner->CloseGuide();
  }
  RefreshBuildState();
}

// Called on Enter and after a build click. The button follows the token count: 1 token keeps it
// enabled, 0 disables it. Updating the decorators here is what moves the progress bar after a
// click.
void SceneConstructState::RefreshBuildState() {
  if (LongPressButton* build = Payload.BtnConstruction.Get()) build->SetInteractable(Tokens() > 0);
  SetText(Payload.TxtStarCount, std::to_string(Tokens()));
  PlaceRequirementArea();
  if (const auto* list = Decorators())
    for (IUiDecoratorState* d : *list) d->Update();
}

void SceneConstructState::RefreshRequirementCount() {
  SetText(Payload.TxtRequirementCount, std::to_string(Control().GetUserCurrentComponentRemainingRequiredToken()));
}

// Sets the label above the part under construction by projecting the part's centre into the scene
// image and adding the model height and the offset. With the default offset of 80 and limit of
// 538, a point at y 300 and height 100 gives 480, while y 420 gives 600 and is held at 538. Only y
// is limited. The label stays where it is if the stage, its camera or a widget is absent.
void SceneConstructState::PlaceRequirementArea() {
  SpendCurrencyDisplay* requirement = Payload.RequirementArea.Get();
  engine::RawImage* scene = Payload.TextureScene.Get();
  SubSceneViewModel* vm = Owner ? Owner->CurrentSubSceneViewModel() : nullptr;
  engine::Camera* camera = Owner ? Owner->ModelCamera() : nullptr;
  if (!requirement || !scene || !vm || !camera) return;
  const int k = Control().GetUserCurrentComponentStage();
  const engine::Vector3 centre = vm->GetCurrentPartCenter(k);
  const float h = vm->GetModelHeight(k);
  const engine::Vector2 p = ExpansionMethods::WorldPositionToScreenPos(scene->rectTransform(), camera, centre);
  requirement->transform()->SetLocalPosition(
      {p.x + requirementOffset.x, std::min(p.y + h + requirementOffset.y, requirementMaxY), 0});
}

// Until the guide is finished the click is dropped without even a sound, so the player cannot
// leave the guided step through the map.
void SceneConstructState::OnMapClick() {
  if (!Control().IsFinishedGuide()) return;
  AudioMediator::PlayClickAudio();
  UIModuleHelp::OpenByName("SceneConstructionCollectionUI");
}

// --- progress panel ---

void SceneConstructionProgressState::Enter() {
  // Handlers are set on each Enter, unlike the single-bind InitView of the other modes; Exit
  // passes a null handler for the gift.
  std::weak_ptr<int> alive = life_;
  GameFrame::UIExtension::AddClick(Payload.ImgGift.Get(), [this, alive] {
    if (alive.lock()) ShowRewardPreview();
  });
  if (engine::GameObject* mask = Payload.RewardMask.Get())
    GameFrame::UIExtension::AddClick(mask, [this, alive] {
      if (alive.lock()) HideRewardPreview();
    });
  Show(Payload.ProgressArea.Get(), true);
  SetText(Payload.TxtTitle, SceneConstructionName(Control().GetUserCurrentSceneIndex()));
  Update();
}

// Also reached from RefreshBuildState through the decorator list. The value goes straight in as
// the fill amount, so it has to be a share between 0 and 1, not a number out of 100.
void SceneConstructionProgressState::Update() {
  if (engine::Image* fill = Payload.ImgProgressBarMask.Get()) fill->SetFillAmount(Control().GetUserCurrentSubScenePercentage());
}

void SceneConstructionProgressState::Exit() {
  GameFrame::UIExtension::AddClick(Payload.ImgGift.Get(), nullptr);
  Show(Payload.ProgressArea.Get(), false);
  Show(Payload.RewardShow.Get(), false);
}

// Fills the existing slot objects from the rewards of the island under construction, then shows
// panel and mask. With two valid rewards and four slots, slots 0 and 1 are filled and 2 and 3 are
// hidden; with six rewards a warning is logged and the first four appear.
void SceneConstructionProgressState::ShowRewardPreview() {
  engine::RectTransform* content = Payload.RewardShowContent.Get();
  auto row = Control().CurrentSceneConstructionConfig();
  if (!content || !row) return;
  const auto& list = row->Rewards;
  if (static_cast<int>(list.size()) > kRewardSlots)
    CLog::Warning("建造场景奖励超过4个,只显示前4个", row->ID, list.size());
  // Bounded by the children present as well as by kRewardSlots, so a panel with three slots is
  // never asked for a fourth.
  const int slots = std::min(content->ChildCount(), kRewardSlots);
  for (int i = 0; i < slots; ++i) {
    engine::GameObject* slot = content->GetChild(i)->gameObject();
    // A reward needs an id and an amount. An entry with fewer than two values hides its own slot,
    // and later rewards keep their positions.
    const bool used = i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)].datas.size() >= 2;
    if (used) {
      const int32_t id = list[static_cast<size_t>(i)].datas[0];
      const int32_t amount = list[static_cast<size_t>(i)].datas[1];
      if (engine::Transform* icon = slot->transform()->Find("img_Icon"))
        if (const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(id))
          GameFrame::UIExtension::SetSprite(icon->gameObject()->GetComponent<engine::Image>(), item->icon, kIconAtlas);
      if (engine::Transform* num = slot->transform()->Find("txt_Num"))
        if (auto* t = num->gameObject()->GetComponent<engine::Text>()) t->SetText("x" + std::to_string(amount));
    }
    slot->SetActive(used);
  }
  Show(Payload.RewardShow.Get(), true);
  Show(Payload.RewardMask.Get(), true);
}

void SceneConstructionProgressState::HideRewardPreview() {
  Show(Payload.RewardMask.Get(), false);
  Show(Payload.RewardShow.Get(), false);
}

// --- browsing ---

void SceneConstructionSwitchSceneState::InitView() {
  std::weak_ptr<int> alive = life_;
  if (engine::Button* left = Payload.BtnLeft.Get())
    left->onClick.Add([this, alive] {
      if (alive.lock()) OnLeftClick();
    });
  if (engine::Button* right = Payload.BtnRight.Get())
    right->onClick.Add([this, alive] {
      if (alive.lock()) OnRightClick();
    });
  SceneConstructionSingleStateBase::InitView();
}

void SceneConstructionSwitchSceneState::Enter() {
  if (!IsInit) InitView();
  Show(Payload.SwitchSceneArea.Get(), true);
  // With an Owner, RefreshSwitchButtons below overwrites this with the name of the island on show,
  // which can differ from the one under construction.
  SetText(Payload.TxtSceneName, SceneConstructionName(Control().GetUserCurrentSceneIndex()));
  SetText(Payload.TxtTokenCount, std::to_string(Tokens()));
  RefreshSwitchButtons();
}

void SceneConstructionSwitchSceneState::RefreshSwitchButtons() {
  if (!Owner) return;
  // At either end the matching arrow disappears. Without a stage the presenter reports both ends,
  // so both arrows are hidden.
  const auto [isMin, isMax] = Owner->SceneSwitchBtnState();
  Show(Payload.BtnLeft, !isMin);
  Show(Payload.BtnRight, !isMax);
  SetText(Payload.TxtSceneName, SceneConstructionName(Owner->GetCurrentSceneIndex()));
}

void SceneConstructionSwitchSceneState::OnLeftClick() {
  AudioMediator::PlayClickAudio();
  if (Owner) Owner->SetPreviousScene();
  // Must follow the switch, because the arrows and the name are read from the container's new
  // index.
  RefreshSwitchButtons();
}

void SceneConstructionSwitchSceneState::OnRightClick() {
  AudioMediator::PlayClickAudio();
  if (Owner) Owner->SetNexScene();
  RefreshSwitchButtons();
}

void SceneConstructionSwitchSceneState::Exit() { Show(Payload.SwitchSceneArea.Get(), false); }

// --- completion ---

void SceneConstructionCompletedState::Enter() {
  // Stays disabled until Exit, so the window cannot be closed by this button during the
  // celebration.
  if (engine::Button* close = Payload.BtnClose.Get()) close->SetInteractable(false);
  SceneConstructionControl& c = Control();
  // The presenter calls StartNextSubScene before entering this state, so the current index is
  // already one past the finished island: index 4 means island 3 was finished. When everything is
  // built the index itself is the finished one.
  const int32_t done = c.IsAllSubScenesCompleted() ? c.GetUserCurrentSceneIndex() : c.GetUserCurrentSceneIndex() - 1;
  rewards.clear();
  if (auto row = c.GetSceneConstructionConfigByIndex(done))
    for (const auto& pair : row->Rewards)
      if (pair.datas.size() >= 2) rewards.emplace_back(pair.datas[0], pair.datas[1]);
  // The items are granted here, before any animation, so cancelling the celebration does not take
  // them back. Each Enter grants again, so this state must be entered once per finished island.
  for (const RewardData& r : rewards) ItemControl::I()->AddItem(r.itemId, r.itemCount);
  IShellLevelService* level = ShellServices::Level();
  if (IShellReportService* report = ShellServices::Report())
    report->ReportActivityReward(kFeatureName, level ? level->GetlevelID() : 0, done);
  Show(Payload.CompletedArea.Get(), true);
  // Ends an earlier celebration and closes its effect before the new source replaces the old one.
  StopCelebration();
  cancellation_ = std::make_unique<engine::CancellationSource>();
  if (Owner) Owner->StartRoutine(Celebrate(cancellation_->Token()));
}

// Runs the bar for kFillSeconds, shows the effect for kEffectSeconds, then opens the claim window.
// The token is tested after each wait, because the screen may have been left in the meantime.
engine::Routine SceneConstructionCompletedState::Celebrate(engine::CancellationToken cancel) {
  engine::GameObject* area = Payload.CompletedArea.Get();
  engine::Image* image = area ? area->GetComponent<engine::Image>() : nullptr;
  engine::TweenPtr fill;
  if (image) {
    image->SetFillAmount(0);
    engine::Ref<engine::Image> ref(image);
    // The tween's callbacks hold a Ref instead of a raw pointer, since the image may be destroyed
    // while the tween runs. A missing image reads as already full.
    fill = engine::Tweens::To([ref] { return ref.Get() ? ref.Get()->FillAmount() : 1.0f; },
                              [ref](const float& v) {
                                if (engine::Image* i = ref.Get()) i->SetFillAmount(v);
                              },
                              1.0f, kFillSeconds);
  }
  // A tween that is missing or was stopped from outside also ends the wait, so the routine cannot
  // hang on it.
  engine::WaitUntil filled{[fill, cancel] {
    return cancel.IsCancellationRequested() || !fill || !fill->IsActive() || fill->IsComplete();
  }};
  co_await filled;
  if (cancel.IsCancellationRequested()) co_return;
  // The area is fetched again, as it may have gone during the wait. Its mask is off from here
  // until Exit turns it back on.
  if (engine::GameObject* a = Payload.CompletedArea.Get()) {
    if (auto* mask = a->GetComponent<engine::Mask>()) mask->SetEnabled(false);
    if (GameFrame::EffectModule* effects = ModuleHelp::EffectModule()) effectHandle = effects->Show(kEffectId, a->transform());
  }
  engine::WaitSeconds shine{kEffectSeconds};
  co_await shine;
  if (cancel.IsCancellationRequested()) co_return;
  // A claim window that cannot open is logged by the opener and counts as
  // opened and closed, so the reward wait ends.
  UIModuleHelp::OpenByName("GiftRewardClaimUI", {rewards, kClaimLook});
  // Set after the open call. Set earlier, the presenter's wait could find no claim window yet and
  // take it for already closed.
  if (Owner) Owner->IsGiftRewardClaimUIOpen = true;
}

// Can be called with nothing running. The routine holds its own token, so it is cancelled before
// the source is released. Handle 0 means no effect is showing.
void SceneConstructionCompletedState::StopCelebration() {
  if (cancellation_) cancellation_->Cancel();
  cancellation_.reset();
  if (effectHandle) {
    if (GameFrame::EffectModule* effects = ModuleHelp::EffectModule()) effects->Close(effectHandle);
    effectHandle = 0;
  }
}

// Undoes what Enter and Celebrate changed on shared widgets, so the close button works in the next
// mode and the mask is ready for the next island.
void SceneConstructionCompletedState::Exit() {
  Show(Payload.CompletedArea.Get(), false);
  if (engine::Button* close = Payload.BtnClose.Get()) close->SetInteractable(true);
  if (engine::GameObject* a = Payload.CompletedArea.Get())
    if (auto* mask = a->GetComponent<engine::Mask>()) mask->SetEnabled(true);
  StopCelebration();
}

void SceneConstructionCompletedState::Dispose() { StopCelebration(); }
