/*
 * Wires the framework core together at start-up and returns its global state to defaults on a
 * restart. RegisterCoreTypes installs callbacks that let the storage classes call the data
 * classes, then stores module factories without creating a module. ResetCoreState tears down in a
 * fixed order: modules, data managers, registered singletons, then the buses and settings those
 * may still use while being destroyed.
 */
#include "framework/boot/CoreRegistration.h"

#include <vector>

#include "framework/boot/APPInfo.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/storage/CipherKeys.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/FileManager.h"
#include "framework/runtime/FsmManager.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GameFrameLang.h"
#include "framework/runtime/GameFrameLoad.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/storage/GamePath.h"
#include "framework/boot/GameStartEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/KeywordEncryption.h"
#include "framework/data/LangModule.h"
#include "framework/data/MineGameLogicModule.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/ObjectPoolManager.h"
#include "framework/runtime/ProcedureManager.h"
#include "framework/runtime/RedDotModule.h"
#include "framework/runtime/ReleaseVerSwitch.h"
#include "framework/runtime/TimeModule.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/storage/Utility.h"

namespace GameFrame {

namespace {
// Built on first call, so AddInstanceReset also works from another file's static initialiser.
std::vector<std::function<void()>>& InstanceResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void RegisterCoreTypes() {
  // The hooks by which the storage tools reach the data layer above them.
  AppSetting::SetKeywordMapper([](const std::string& k) { return KeywordEncryption::GetValue(k); });
  // The options file stores nothing while the pool's storage switch is off.
  UserDataPrefs::SetStorageDisabledQuery([] { return DataManagerPool::IsStorageDisabled(); });
  // The file tools' save-error toast reads its text here.
  FileManager::SetTextLookup([](const std::string& key) { return GameFrameLang::Get(key); });

  // The order of these calls does not set the update order; GetModule places a module by its
  // Priority() when it is created.
  GameFrameEntry::RegisterModule<TimeModule>();
  GameFrameEntry::RegisterModule<ProcedureManager>();
  GameFrameEntry::RegisterModule<FsmManager>();
  GameFrameEntry::RegisterModule<ObjectPoolManager>();
  GameFrameEntry::RegisterModule<LangModule>();
  GameFrameEntry::RegisterModule<MineGameLogicModule>();
  GameFrameEntry::RegisterModule<RedDotModule>();
  RegisterReleaseVerSwitch();
}

void AddInstanceReset(std::function<void()> drop) { InstanceResets().push_back(std::move(drop)); }

void ResetCoreState() {
  // Modules first: their destructors may still send messages or read settings.
  GameFrameEntry::ResetForTests();
  DataManagerPool::Instance().ResetForTests();
  // The list is moved out before it is run, so a callback that calls AddInstanceReset adds to the
  // emptied global list and does not invalidate this loop. The clear() is needed because a
  // moved-from vector has no guaranteed content.
  auto drops = std::move(InstanceResets());
  InstanceResets().clear();
  for (auto& drop : drops) drop();

  MsgDispatcher::ClearEvent();
  // Destroys the old bus object, so a reference kept from Instance() must not be used after this.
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
  // Stays 0 until GameFrameEntry::CommonSettings measures the screen again.
  Utility::Converter::ScreenDpi = 0;
  // Assigned directly, since SetIsShowLog would also write a log line.
  CLog::IsShowLog = true;
  // Covers bits 0 to 23, so GameTAG6 (0x800000) passes while AssetBundlesDetailed (0x1000000) is
  // filtered out.
  CLog::LogTagMask = 0xFFFFFF;
}

}  // namespace GameFrame
