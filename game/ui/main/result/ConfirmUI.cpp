/*
 * Asks the player to confirm quitting, restarting or giving up a revive, and shows the event
 * progress at stake. Awake reads the type from the first argument, shows the one matching button
 * and adds a progress row for each event that asks for it. The handlers share handled_, so the
 * first one to take effect decides and later clicks or video results do nothing. Giving up the
 * revive in level mode leads to the fail screen through a routine that runs outside this popup.
 */
#include "game/ui/main/result/ConfirmUI.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/InsertControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/RaceControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConst.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/ScreenKit.h"
#include "sdk/UIVideoBtn.h"

namespace {

// Uses nothing from the popup, since it resumes at the end of the frame, when the popup has
// already been told to close. The win streak and ladder level are reset after FailUI has been
// requested.
engine::Routine FailAfterFrame() {
  co_await engine::EndOfFrame{};
  InsertControl::I()->ShowInsert("Fail", 0);
  UIModuleHelp::OpenByName("FailUI");
  RaceControl::I()->ResetContinuesWinningCount();
  RaceControl::I()->ResetLadderLevel();
}

}  // namespace

ConfirmUI::ConfirmUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ConfirmUI::Awake() {
  // The type may arrive as the enum or as a plain int32_t. An argument of another kind leaves the
  // default in place.
  if (!_args.empty()) {
    if (auto* t = std::any_cast<ConfirmPopUIType>(&_args[0])) type = *t;
    else if (auto* i = std::any_cast<int32_t>(&_args[0])) type = static_cast<ConfirmPopUIType>(*i);
  }
  if (auto* go = Get("Btn_Quit")) go->SetActive(type == ConfirmPopUIType::Quit);
  if (auto* go = Get("Btn_Restart")) go->SetActive(type == ConfirmPopUIType::Restart);
  if (auto* go = Get("Btn_ADBuyRelive")) go->SetActive(type == ConfirmPopUIType::Relive);

  GameFrame::UIExtension::AddClick(Get<engine::Button>("btnClose"), [this] { OnContinue(); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_Continue"), [this] { OnContinue(); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_Quit"), [this] { OnQuit(); });
  GameFrame::UIExtension::AddClick(Get("Btn_Restart"), [this] { OnRestart(); });
  if (auto* video = Get<UIVideoBtn>("Btn_ADBuyRelive")) {
    // This callback only plays the click sound, and only when a video is available; the outcome is
    // handled in OnVideoEnd.
    video->AddVideoBtnEvent([](bool available) {
      if (available) AudioMediator::PlayClickAudio();
    });
    video->AddVideoPlayCallBack([this](bool success) { OnVideoEnd(success); });
  }
  gameMode = ScreenKit::Mode();

  RaceControl* race = RaceControl::I();
  if (race->CheckPopRaceConfirmUI()) AddProgressRow("gqjs-jb", std::to_string(race->GetExp(-1)));
  if (race->CheckPopLadderConfirmUI())
    AddProgressRow("", std::to_string(race->CurLadderLevel()) + "/" + std::to_string(race->MaxLadderLevel()));
  if (LevelDuelControl::I()->CheckPopDuelConfirmUI()) AddProgressRow("GQDJ-01", std::to_string(LevelDuelControl::I()->GetExp(1)));
  // "Leaving now loses this progress:" only over progress that would be lost; else the bare question.
  const bool atStake = !progressRows.empty();
  for (const char* part : {"Des", "Img_IconBg"})
    if (engine::GameObject* g = Get(part)) g->SetActive(atStake);
}

// Adds nothing if the template, its holder or the copy is missing. Awake tests progressRows
// afterwards, so such a row does not count as progress at stake.
void ConfirmUI::AddProgressRow(const std::string& iconName, const std::string& text) {
  engine::GameObject* rowTemplate = Get("ProgressGo");
  engine::GameObject* parent = Get("Img_IconBg");
  if (!rowTemplate || !parent) return;
  engine::GameObject* row = engine::ObjectTemplate::Copy(*rowTemplate, parent->transform());
  if (!row) return;
  row->SetActive(true);
  // Stored before the layout runs, because each new row shifts the centre and all rows are placed
  // again. Two rows end up at -85 and 85, three at -170, 0 and 170.
  progressRows.emplace_back(row);
  // Rows side by side across the holder, the whole group centred.
  for (size_t i = 0; i < progressRows.size(); ++i)
    if (auto* rect = progressRows[i] ? dynamic_cast<engine::RectTransform*>(progressRows[i]->transform()) : nullptr)
      rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(progressRows.size() - 1) / 2) * 170.0f, 0});
  if (engine::Transform* icon = row->transform()->Find("Img_Icon"))
    GameFrame::UIExtension::SetSprite(icon->gameObject()->GetComponent<engine::Image>(), iconName, "PublickIcon");
  if (engine::Transform* label = row->transform()->Find("txt_progress"))
    if (auto* t = label->gameObject()->GetComponent<engine::Text>()) t->SetText(text);
}

// Serves both the close and the continue button. For the revive question in level mode, continuing
// means declining the revive, so the level fails; otherwise the popup just closes.
void ConfirmUI::OnContinue() {
  AudioMediator::PlayClickAudio();
  if (handled_) return;
  handled_ = true;
  CloseSelf();
  // The routine is started on UpdateManager rather than on the popup, so closing the popup does
  // not end it.
  if (type == ConfirmPopUIType::Relive && gameMode == Wbj_MineGameModel::LevelModel)
    if (auto* host = GameFrame::UpdateManager::Instance()) host->StartRoutine(FailAfterFrame());
}

// The ladder level is reset and the windows are closed before Level_Complete is sent; the win
// streak is reset only after it.
void ConfirmUI::OnQuit() {
  AudioMediator::PlayClickAudio();
  if (handled_) return;
  handled_ = true;
  CloseSelf();
  LevelControl* level = LevelControl::I();
  if (LevelDatamanager* record = level->LevelRecord()) record->SetCurUnlockingCollection(-1);
  level->SetBackToHomeMenu(true, false, false);
  RaceControl::I()->ResetLadderLevel();
  UIModuleHelp::CloseAllWithUIWindow("");
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
  RaceControl::I()->ResetContinuesWinningCount();
}

void ConfirmUI::OnRestart() {
  AudioMediator::PlayClickAudio();
  if (handled_) return;
  handled_ = true;
  CloseSelf();
  ScreenKit::RestartLevel();
}

void ConfirmUI::OnVideoEnd(bool success) {
  // A failed video leaves handled_ unset, so the player can try again or pick another button. A
  // result can also come after the popup was closed, hence the check of m_isDispose.
  if (!success || handled_ || m_isDispose) return;
  // Set before the item is granted, so a repeated callback cannot grant a second one.
  handled_ = true;
  GlobalItemManager::Instance().AddRewardsByItemSelf({RewardData(ItemConst::ItemId_Relive, 1)});
  CloseSelf();
  LevelControl::I()->AddWatchADCount();
  ScreenKit::Close("GameCompleteBeforeUI");
}
