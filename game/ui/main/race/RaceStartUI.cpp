/*
 * Runs two race popups, one that joins the race and one that only shows the time left. Both listen
 * to the game clock and write the countdown through the same helper, which asks RaceControl for
 * the text. Their listeners capture the popup, so each Dispose removes them before the base class
 * is torn down.
 */
#include "game/ui/main/race/RaceStartUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/RaceControl.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"

namespace {

void ShowCountDown(const GameFrame::UIObject& ui) {
  engine::GameObject* g = ScreenParts::Find(ui, "txt_countDown");
  ScreenParts::SetText(g ? g->GetComponent<engine::Text>() : nullptr, RaceControl::I()->GetRaceCountDown());
}

}  // namespace

RaceStartUI::RaceStartUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void RaceStartUI::Awake() {
  GameFrame::UIExtension::AddClick(Get("btn_Start"), [this] { OnBtnStartClick(); });
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("btn_openRaceDesUI"), [] { UIModuleHelp::OpenByName("RaceDesUI"); });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateCountDown(); });
  // Fills the text at once, as the listener writes it only on the next clock message.
  UpdateCountDown();
}

void RaceStartUI::UpdateCountDown() { ShowCountDown(*this); }

// The race is marked as running before any level starts, so a level started here already counts as
// raced. Only in ReadyState are the windows closed and a level started; in another state the
// button just joins the race and closes the popup.
void RaceStartUI::OnBtnStartClick() {
  AudioMediator::PlayClickAudio();
  RaceControl::I()->SetIsRacing(true);
  LevelControl* level = LevelControl::I();
  ReportMediator::Instance().ReportActivityEnter("LevelRace", level->GetlevelID());
  if (level->GetCurLevelState() == LevelState::ReadyState) {
    UIModuleHelp::CloseAllWithUIWindow("");
    level->SetLastPlayLevelID();
    level->StartLevel();
  }
  CloseSelf();
}

// CloseRegisteredUI comes last, once this popup's listeners and base state have been released.
void RaceStartUI::Dispose() {
  listeners_.RemoveAll();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}

RaceDesUI::RaceDesUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void RaceDesUI::Awake() {
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  // Only the clock's ticks write the time left.
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { ShowCountDown(*this); });
}

void RaceDesUI::Dispose() {
  listeners_.RemoveAll();
  BaseUI::Dispose();
}
