/*
 * Gives typed access to small player options stored in UserDataPrefs and answers a few questions
 * about the build and the day. Each getter reads the store again, so there is no cached copy to
 * keep in step. The day counter ties the parts together: CheckNewDay compares the stored day with
 * the one from the registered install-day source and broadcasts a change.
 */
#include "framework/data/GlobalData.h"

#include "framework/storage/AppSetting.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/storage/UserDataPrefs.h"

namespace GameFrame {

namespace {

// Used by both the string option LoginUserID and the integer option IsSynLocalData, so renaming it
// affects both.
constexpr const char* kLoginUserID = "GF_LoginUserID";

std::function<int32_t()>& InstallDaySource() {
  static std::function<int32_t()> source;
  return source;
}

}  // namespace

float GlobalData::MusicGameVolume() { return UserDataPrefs::GetFloat("MusicGameVolume", 1); }
void GlobalData::SetMusicGameVolume(float v) { UserDataPrefs::SetFloat("MusicGameVolume", v); }
float GlobalData::SoundGameVolume() { return UserDataPrefs::GetFloat("SoundGameVolume", 1); }
void GlobalData::SetSoundGameVolume(float v) { UserDataPrefs::SetFloat("SoundGameVolume", v); }
int32_t GlobalData::Vibration() { return UserDataPrefs::GetInt("GF_Vibration", 0); }
void GlobalData::SetVibration(int32_t v) { UserDataPrefs::SetInt("GF_Vibration", v); }
int32_t GlobalData::CommonGold() { return UserDataPrefs::GetInt("GF_CommonGold", 0); }
void GlobalData::SetCommonGold(int32_t v) { UserDataPrefs::SetInt("GF_CommonGold", v); }
int32_t GlobalData::Day() { return UserDataPrefs::GetInt("Day", 0); }
void GlobalData::SetDay(int32_t v) { UserDataPrefs::SetInt("Day", v); }
// The default -1 cannot be confused with day 0, which is a real value of the day counter.
int32_t GlobalData::LastShowEvaluateUIDay() { return UserDataPrefs::GetInt("GF_LastShowEvaluateUIDay", -1); }
void GlobalData::SetLastShowEvaluateUIDay(int32_t v) { UserDataPrefs::SetInt("GF_LastShowEvaluateUIDay", v); }
int32_t GlobalData::ShowEvaluateUICount() { return UserDataPrefs::GetInt("GF_ShowEvaluateUICount", 0); }
void GlobalData::SetShowEvaluateUICount(int32_t v) { UserDataPrefs::SetInt("GF_ShowEvaluateUICount", v); }
int32_t GlobalData::IsShowEvaluate() { return UserDataPrefs::GetInt("GF_IsShowEvaluate", 0); }
void GlobalData::SetShowEvaluate(int32_t v) { UserDataPrefs::SetInt("GF_IsShowEvaluate", v); }
int32_t GlobalData::IDFAReceiveAward() { return UserDataPrefs::GetInt("GF_ReceiveAward", 0); }
void GlobalData::SetIDFAReceiveAward(int32_t v) { UserDataPrefs::SetInt("GF_ReceiveAward", v); }
int32_t GlobalData::IDFAIsOpen() { return UserDataPrefs::GetInt("GF_IDFAIsOpen", 0); }
void GlobalData::SetIDFAIsOpen(int32_t v) { UserDataPrefs::SetInt("GF_IDFAIsOpen", v); }
int32_t GlobalData::IsFirstStart() { return UserDataPrefs::GetInt("GF_FirstStart", 0); }
void GlobalData::SetIsFirstStart(int32_t v) { UserDataPrefs::SetInt("GF_FirstStart", v); }
std::string GlobalData::LoginUserID() { return UserDataPrefs::GetString(kLoginUserID, ""); }
void GlobalData::SetLoginUserID(const std::string& id) {
  // Must run before the store below: LoginUserID() still reads the old id here. Afterwards both
  // arguments would be the same.
  if (auto* r = Services::Report()) r->ReportLoginUserIDChange(LoginUserID(), id);
  UserDataPrefs::SetString(kLoginUserID, id);
}
int32_t GlobalData::IsSynLocalData() { return UserDataPrefs::GetInt(kLoginUserID, 0); }
void GlobalData::SetIsSynLocalData(int32_t v) { UserDataPrefs::SetInt(kLoginUserID, v); }
// -1 tells "nothing stored" apart from a stored ratio of 0.
int32_t GlobalData::NetReportUserRatio() { return UserDataPrefs::GetInt("GF_NetReport_UserRatio", -1); }
void GlobalData::SetNetReportUserRatio(int32_t v) { UserDataPrefs::SetInt("GF_NetReport_UserRatio", v); }

// Checked at each read, so the switch may be set at any time yet has no effect in a release build.
bool GlobalData::JumpVideo() { return jumpVideo_ && !IsReleaseVersion(); }

bool GlobalData::IsReleaseVersion() {
  if (AppSetting::IsVersionPackage) return true;
  auto* sdk = Services::SDK();
  // Without an SDK the build counts as a release, which keeps test switches off.
  return !(sdk && sdk->IsDebugVer());
}

int32_t GlobalData::InstallDay() { return InstallDaySource() ? InstallDaySource()() : 0; }

void GlobalData::SetInstallDaySource(std::function<int32_t()> source) { InstallDaySource() = std::move(source); }

void GlobalData::PauseGame(bool pause) { GameFrameEntry::PauseGame(pause, true); }

// Register the install-day source first: without it InstallDay() is 0, and a stored day of 5 would
// be replaced by 0 and announced as a change.
void GlobalData::CheckNewDay() {
  int32_t day = Day();
  int32_t install = InstallDay();
  // Tests for difference, not growth: stored 5 and install day 3 also send the message, with (3,
  // 5).
  if (day == install) return;
  int32_t old = day;
  // Stored before sending, so listeners that call Day() see the new value.
  SetDay(install);
  MsgDispatcher::SendMessage("GameEnterNewDay", Day(), old);
}

// Keep these values equal to the initialisers in the class. Stored options and the install-day
// source are not touched.
void GlobalData::ResetForTests() {
  IsUseApplicationFocus = true;
  MineAppName = "-1";
  appDefaultLangType = ELangType::ZH_CN;
  localELangLibrary = LocalELangLibrary::ZH_CN;
  IsFirstStartGame = true;
  EngineType = 0;
  GameName.clear();
  IsLookVideo = false;
  UseGameCollectionNetVersion = false;
  jumpVideo_ = false;
}

}  // namespace GameFrame
