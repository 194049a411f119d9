/*
 * Registers the framework's modules and returns its process-wide state to a starting point.
 * ResetCoreState tears down in stages: modules, data managers, the callbacks collected by
 * AddInstanceReset, then the dispatchers, settings and static flags that the earlier stages might
 * still use.
 */
#include "framework/CoreRegistration.h"

#include <vector>

#include "framework/APPInfo.h"
#include "framework/AppSetting.h"
#include "framework/CLog.h"
#include "framework/CipherKeys.h"
#include "framework/CommonMsgDispatcher.h"
#include "framework/ConfigRead.h"
#include "framework/DataManagerPool.h"
#include "framework/FileManager.h"
#include "framework/FsmManager.h"
#include "framework/GameFrameEntry.h"
#include "framework/GameFrameLang.h"
#include "framework/GameFrameLoad.h"
#include "framework/GameFrameMono.h"
#include "framework/GamePath.h"
#include "framework/GameStartEntry.h"
#include "framework/GlobalData.h"
#include "framework/KeywordEncryption.h"
#include "framework/LangModule.h"
#include "framework/MineGameLogicModule.h"
#include "framework/MsgDispatcher.h"
#include "framework/ObjectPoolManager.h"
#include "framework/ProcedureManager.h"
#include "framework/TimeModule.h"
#include "framework/UserDataPrefs.h"
#include "framework/Utility.h"

namespace GameFrame {

namespace {
// A function-local static exists from its first use, so registration works even during static
// initialisation in other files.
std::vector<std::function<void()>>& InstanceResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void RegisterCoreTypes() {
  GameFrameEntry::RegisterModule<TimeModule>();
  GameFrameEntry::RegisterModule<ProcedureManager>();
  GameFrameEntry::RegisterModule<FsmManager>();
  GameFrameEntry::RegisterModule<ObjectPoolManager>();
  GameFrameEntry::RegisterModule<LangModule>();
  GameFrameEntry::RegisterModule<MineGameLogicModule>();
}

// Each callback runs in one reset only and must be added again for the next. It must not be empty,
// since calling an empty std::function throws.
void AddInstanceReset(std::function<void()> drop) { InstanceResets().push_back(std::move(drop)); }

void ResetCoreState() {
  // Modules first: their destructors may still send messages or read settings.
  GameFrameEntry::ResetForTests();
  DataManagerPool::Instance().ResetForTests();
  // The list is moved out before the loop, so a callback that adds another reset queues it for
  // next time instead of changing the vector being walked.
  auto drops = std::move(InstanceResets());
  InstanceResets().clear();
  for (auto& drop : drops) drop();

  // Cleared only after the callbacks, which may still use the dispatchers.
  MsgDispatcher::ClearEvent();
  CommonMsgDispatcher::Reset();
  AppSetting::ResetForTests();
  GlobalData::ResetForTests();
  UserDataPrefs::ResetForTests();
  GamePath::ResetForTests();
  ConfigRead::Reset();
  CipherKeys::Reset();
  KeywordEncryption::ResetForTests();
  GameFrameLang::ResetForTests();
  FileManager::Instance().ResetForTests();
  GameFrameMono::ResetState();
  TimeModule::ResetState();
  EventBridgeForInit::OnInitializeRequested = nullptr;
  GameFrameLoad::IsFirstEnterLoadScene = true;
  GameStartEntry::EnterGame = false;
  LangModule::ResetStatics();
  Utility::Converter::ScreenDpi = 0;
  CLog::IsShowLog = true;
  CLog::LogTagMask = 0xFFFFFF;
}

}  // namespace GameFrame
