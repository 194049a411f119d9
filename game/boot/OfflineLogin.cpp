/*
 * Runs the login-complete step with no server behind it. CheckServerConnection goes straight to
 * LoginComplete with a failure, which sets the activities' login flags, calls the controllers in a
 * fixed order and starts the delayed pop-up check. The one instance is made on first use, and its
 * handled flag turns later completions away.
 */
#include "game/boot/OfflineLogin.h"

#include <memory>

#include "engine/core/Routine.h"
#include "framework/boot/CLog.h"
#include "framework/boot/CoreRegistration.h"
#include "game/activity/StoreActivity.h"
#include "game/activity/TaskActivity.h"
#include "game/events/ActControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RankControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ItemControl.h"

using GameFrame::CLog;

namespace {

std::unique_ptr<OfflineLogin>& Slot() {
  static std::unique_ptr<OfflineLogin> slot;
  return slot;
}

// The queue takes the moment as a plain integer and ShellPopUps casts it back to
// PopUIRegisterType, so this number has to follow that enum.
constexpr int32_t kOnLevelReady = 0;

engine::Routine RunReadyPopUps() {
  co_await engine::WaitRealSeconds{0.1f};
  CLog::Log("活动----CheckPopReadyUI");
  if (auto* queue = LevelServices::PopUps()) queue->CheckEvent(kOnLevelReady, {});
}

}  // namespace

OfflineLogin& OfflineLogin::Instance() {
  if (!Slot()) {
    Slot() = std::make_unique<OfflineLogin>();
    // Registered with each new instance, so an instance reset also drops the handled flag.
    GameFrame::AddInstanceReset([] { Slot().reset(); });
  }
  return *Slot();
}

void OfflineLogin::Reset() { Slot().reset(); }

void OfflineLogin::OnInit() { CLog::Log("LoginControl:未配置游戏服务器,使用本地存档"); }

void OfflineLogin::CheckServerConnection() { LoginComplete(false, "no game server configured"); }

void OfflineLogin::LoginComplete(bool success, const std::string& errorMsg) {
  if (loginCompleteHandled_) return;
  // Set before the calls below, so a completion re-entered from one of them returns at once.
  loginCompleteHandled_ = true;
  StoreActivity::loginComplete = true;
  TaskActivity::loginComplete = true;
  // The skins and the timed offers join this fan-out once they are built.
  ActControl::I()->OnLoginComplete();
  LevelControl::I()->SetupAfterLogin();
  ItemControl::I()->OnLoginComplete();
  RankControl::I()->OnLoginComplete();
  LuckyDrawControl::I()->OnLoginComplete();
  CLog::Log("LoginComplete:" + std::string(success ? "True" : "False") + ",ErrorMsg:" + errorMsg);
  routines_.StartRoutine(RunReadyPopUps());
}
