/*
 * Offers a reward for allowing ad tracking and shows the matching button or note on a panel.
 * IDFAHelper turns the platform's tracking state and the stored options into one shared State, and
 * IDFAMono draws it. The panel refreshes State at its start and about once a second afterwards
 * until the reward is received.
 */
#include "sdk/IDFAHelper.h"

#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/ui/windows/UIExtension.h"
#include "sdk/AppInfoManager.h"
#include "sdk/ReportManager.h"

using GameFrame::GlobalData;

namespace {
// -1: the system prompt may still show; 1: allowed; 2: no offer; anything else: not allowed.
int32_t TrackingState() {
  AppInfoManager* info = AppInfoManager::Instance();
  return info ? info->GetATTrackStateStatic() : 0;
}
}  // namespace

// A tracking state of 2 ends at State 0 before the stored reward is looked at. Otherwise a
// received reward wins: tracking refused with the reward stored as 1 still gives 3, not 1.
int32_t IDFAHelper::RefreshState() {
  const int32_t t = TrackingState();
  if (t == 2) {
    State = 0;
    return 0;
  }
  if (t == 1) {
    ReportIDFAEvent("Open");
    GlobalData::SetIDFAIsOpen(1);
    State = GlobalData::IDFAReceiveAward() != 0 ? 3 : 2;
  } else {
    // The stored flag is read before it is cleared below, so a close is reported on the change
    // from open and not on each later check.
    if (GlobalData::IDFAIsOpen() == 1) ReportIDFAEvent("Close");
    State = 1;
    GlobalData::SetIDFAIsOpen(0);
  }
  if (GlobalData::IDFAReceiveAward() == 1) State = 3;
  return State;
}

void IDFAHelper::OnOpenClick() {
  if (State != 1) return;
  ReportIDFAEvent("Click");
  AppInfoManager* info = AppInfoManager::Instance();
  if (!info) return;
  if (TrackingState() == -1) info->ShowAllowedUserATTrackStatic();
  else info->ShowPreferences();
}

// The reward is saved at once, so a restart does not offer it again; State 3 also ends the panel's
// regular checks.
void IDFAHelper::MarkAwardReceived() {
  GlobalData::SetIDFAReceiveAward(1);
  GameFrame::UserDataPrefs::OnSave();
  State = 3;
}

void IDFAHelper::MarkTrackingOpen() {
  if (State == 2) GlobalData::SetIDFAIsOpen(1);
}

void IDFAHelper::ReportIDFAEvent(const std::string& label) {
  ReportManager::OnEventOnlyOnce("IDFAreward", label + "_" + GameFrame::AppSetting::MineGameName());
}

void IDFAMono::FromTemplate(const engine::TemplateFields& f) {
  f.Read("btnOpenIDFA", openPath_);
  f.Read("btnReceiveAward", receivePath_);
  f.Read("objReceiveTips", tipsPath_);
}

// A reference already set is kept; the template paths fill in those still empty. An empty or
// unresolved path leaves null, which RefreshButtons tolerates.
void IDFAMono::Awake() {
  auto find = [this](const std::string& path) -> engine::GameObject* {
    if (path.empty()) return nullptr;
    engine::TemplateRef ref;
    ref.path = path;
    return ref.ResolveObject(this);
  };
  if (!btnOpenIDFA)
    if (engine::GameObject* g = find(openPath_)) btnOpenIDFA = g->GetComponent<engine::Button>();
  if (!btnReceiveAward)
    if (engine::GameObject* g = find(receivePath_)) btnReceiveAward = g->GetComponent<engine::Button>();
  if (!objReceiveTips) objReceiveTips = find(tipsPath_);
}

void IDFAMono::Start() {
  startState = IDFAHelper::RefreshState();
  nextCheckTime = engine::Time::ScaledTime();
  using GameFrame::UIExtension;
  UIExtension::AddClick(btnOpenIDFA.Get(), [this] { OnOpenIDFAClick(); });
  UIExtension::AddClick(btnReceiveAward.Get(), [this] { ReceiveAward(); });
  RefreshButtons();
}

void IDFAMono::Update() {
  if (IDFAHelper::State == 3) return;
  if (engine::Time::ScaledTime() <= nextCheckTime) return;
  // From the previous mark, so the checks keep a one-second beat.
  nextCheckTime += 1;
  IDFAHelper::RefreshState();
  // A panel that started in State 2 is not paid here; there the player taps the receive button.
  if (startState == 1 && IDFAHelper::State == 2) {
    // Allowed while the panel was open: the reward comes without a tap.
    IDFAHelper::MarkTrackingOpen();
    ReceiveAward();
  }
}

void IDFAMono::OnOpenIDFAClick() { IDFAHelper::OnOpenClick(); }

void IDFAMono::ReceiveAward() {
  IDFAHelper::MarkAwardReceived();
  RefreshButtons();
  if (ReceiveAwardCallBack) ReceiveAwardCallBack();
}

// Hides the three objects and then shows the one for State, so two are not left visible together;
// State 0 shows none.
void IDFAMono::RefreshButtons() {
  auto show = [](engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
  };
  engine::GameObject* open = btnOpenIDFA ? btnOpenIDFA->gameObject() : nullptr;
  engine::GameObject* receive = btnReceiveAward ? btnReceiveAward->gameObject() : nullptr;
  show(open, false);
  show(receive, false);
  show(objReceiveTips.Get(), false);
  switch (IDFAHelper::State) {
    case 3: show(objReceiveTips.Get(), true); break;
    case 2: show(receive, true); break;
    case 1: show(open, true); break;
    default: break;
  }
}
