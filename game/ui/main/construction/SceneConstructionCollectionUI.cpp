/*
 * Builds a row for each valid island entry and lets a tap choose the island the construction view
 * shows. The window's Awake binds the rows to their config entries, and a row paints itself from
 * the player's current island index and progress. A tap hands the row's id to the presenter and
 * closes the list. The start button instead leaves home for the next level when the level state
 * allows it.
 */
#include "game/ui/main/construction/SceneConstructionCollectionUI.h"

#include <cmath>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionUIPresenter.h"

namespace {

const engine::Color kTitle{0.6235f, 0.4392f, 0.2902f, 1};
const engine::Color kTitleUnreached{0.4549f, 0.4549f, 0.4549f, 1};

SceneConstructionControl& Control() { return *SceneConstructionControl::I(); }

}  // namespace

// --- row ---

void SubSceneItem::Bind(engine::GameObject* row, std::shared_ptr<const SceneConstructionConfig> config) {
  Config = std::move(config);
  InstantiateNoNewItem(row);
  GameFrame::UIExtension::AddClick(row, [this] { OnTap(); });
  Refresh();
}

// Compares the row's id with the player's current island. With current at 3, row 5 gets the locked
// picture and grey title, row 2 the unlocked picture without a bar, and row 3 the bar too unless
// its construction is complete. The title colour and the bar are reset before the cases part, so a
// repeated call keeps neither from the previous state.
void SubSceneItem::Refresh() {
  if (!Config || m_isDispose) return;
  SceneConstructionControl& c = Control();
  const int32_t current = c.GetUserCurrentSceneIndex();
  auto* title = Get<engine::Text>("TxtTitle");
  if (title) {
    GameFrame::LangModule* lang = ModuleHelp::LangModule();
    title->SetText(lang ? lang->Get(Config->NameKey) : Config->NameKey);
    title->SetColor(kTitle);
  }
  if (engine::GameObject* bar = Get("ImgProgressBarFrame")) bar->SetActive(false);
  auto* frame = Get<engine::Image>("ImgFrame");
  auto* scene = Get<engine::Image>("ImgScene");
  if (Config->ID > current) {
    GameFrame::UIExtension::SetSprite(frame, "Tj_02", kAtlas);
    GameFrame::UIExtension::SetSprite(scene, Config->IconRes + "a", kLockedAtlas);
    if (title) title->SetColor(kTitleUnreached);
    return;
  }
  GameFrame::UIExtension::SetSprite(frame, "Tj_01", kAtlas);
  GameFrame::UIExtension::SetSprite(scene, Config->IconRes, kUnlockedAtlas);
  if (Config->ID < current || c.IsSubSceneConstructionComplete()) return;
  if (engine::GameObject* bar = Get("ImgProgressBarFrame")) bar->SetActive(true);
  // The share is a fraction: 0.456 fills the mask to that part and reads 46% after rounding.
  const float share = c.GetUserCurrentSubScenePercentage();
  if (auto* fill = Get<engine::Image>("ImgProgressBarMask")) fill->SetFillAmount(share);
  if (auto* text = Get<engine::Text>("TxtProgress"))
    text->SetText(std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%");
}

// The id goes to the presenter whether or not the island is reached. Closing the window comes last
// because its Dispose also disposes this row.
void SubSceneItem::OnTap() {
  if (m_isDispose) return;
  if (onClick) onClick();
  AudioMediator::PlayClickAudio();
  if (SceneConstructionUIPresenter* p = SceneConstructionUIPresenter::Instance(); p && Config) p->SetCurrentScene(Config->ID);
  if (GameFrame::UIModule* ui = ModuleHelp::UIModule()) ui->Close<SceneConstructionCollectionUI>();
}

void SubSceneItem::Dispose() {
  onClick = nullptr;
  if (engine::GameObject* g = GetGameObject()) GameFrame::UIExtension::AddClick(g, nullptr);
  // From here on Refresh and OnTap return without touching the row.
  m_isDispose = true;
}

// --- list ---

SceneConstructionCollectionUI::SceneConstructionCollectionUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void SceneConstructionCollectionUI::Awake() {
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_Close"), [this] {
    AudioMediator::PlayClickAudio();
    CloseSelf();
  });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("BtnStartLevel"), [this] { OnStartLevel(); });
  if (engine::GameObject* g = GetGameObject()) {
    auto* canvas = g->GetOrAddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UIPopup");
    // Over the construction view, which sorts on the same layer.
    canvas->SetSortingOrder(1);
    g->GetOrAddComponent<engine::GraphicRaycaster>();
  }
  engine::GameObject* first = Get("SubSceneItem");
  auto* scroll = Get<engine::ScrollRect>("ScvContent");
  engine::Transform* content = scroll && scroll->Content() ? scroll->Content() : (first ? first->transform()->Parent() : nullptr);
  if (!first) return;
  bool usedFirst = false;
  for (const auto& [key, row] : Control().SceneConstructionConfig) {
    if (!row) continue;
    // The template becomes the first row and further rows are copies of it: three valid entries
    // give the original and two copies. Null entries are skipped without using it up.
    engine::GameObject* object = usedFirst ? engine::ObjectTemplate::Copy(*first, content) : first;
    if (!object) continue;
    usedFirst = true;
    object->SetName(first->Name());
    // Held by pointer: the click handler keeps the row's address, which must survive rows_
    // growing.
    auto item = std::make_unique<SubSceneItem>();
    item->Bind(object, row);
    rows_.push_back(std::move(item));
  }
  // With no valid entry the template would stay visible as an unbound row.
  if (!usedFirst) first->SetActive(false);
}

void SceneConstructionCollectionUI::OnStartLevel() {
  AudioMediator::PlayClickAudio();
  LevelControl& level = *LevelControl::I();
  // In another state no level starts and the button just closes the list.
  if (level.GetCurLevelState() == LevelState::ReadyState) {
    UIModuleHelp::CloseAllWithUIWindow("");
    level.SetLastPlayLevelID();
    level.StartLevel();
    if (GameFrame::UIModule* ui = ModuleHelp::UIModule()) ui->CloseForName("SceneConstructionUI");
  }
  CloseSelf();
}

void SceneConstructionCollectionUI::Dispose() {
  for (auto& row : rows_) row->Dispose();
  BaseUI::Dispose();
}
