#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/data/ELangType.h"

namespace GameFrame {

// Global switches and small player options. The persistent ones live in
// UserDataPrefs under the keys named here; the rest live in memory for the
// life of the process.
class GlobalData {
 public:
  // Persistent options (each get reads its key with the default shown).
  static float MusicGameVolume();  // 1
  static void SetMusicGameVolume(float v);
  static float SoundGameVolume();  // 1
  static void SetSoundGameVolume(float v);
  static int32_t Vibration();  // 0
  static void SetVibration(int32_t v);
  static int32_t CommonGold();  // 0
  static void SetCommonGold(int32_t v);
  static int32_t Day();  // 0
  static void SetDay(int32_t v);
  static int32_t LastShowEvaluateUIDay();  // -1
  static void SetLastShowEvaluateUIDay(int32_t v);
  static int32_t ShowEvaluateUICount();  // 0
  static void SetShowEvaluateUICount(int32_t v);
  static int32_t IsShowEvaluate();  // 0
  static void SetShowEvaluate(int32_t v);
  static int32_t IDFAReceiveAward();  // 0
  static void SetIDFAReceiveAward(int32_t v);
  static int32_t IDFAIsOpen();  // 0
  static void SetIDFAIsOpen(int32_t v);
  static int32_t IsFirstStart();  // 0
  static void SetIsFirstStart(int32_t v);
  static std::string LoginUserID();  // empty
  // Reports the change (old id, new id) before storing the new id.
  static void SetLoginUserID(const std::string& id);
  // Shares the key of LoginUserID, in its integer slot; files already written rely on it.
  static int32_t IsSynLocalData();  // 0
  static void SetIsSynLocalData(int32_t v);
  static int32_t NetReportUserRatio();  // -1
  static void SetNetReportUserRatio(int32_t v);

  // In-memory values, reset when the process starts.
  static inline bool IsUseApplicationFocus = true;
  static inline std::string MineAppName = "-1";  // "-1": no game chosen in a collection
  static inline ELangType appDefaultLangType = ELangType::ZH_CN;
  static inline LocalELangLibrary localELangLibrary = LocalELangLibrary::ZH_CN;
  static inline bool IsFirstStartGame = true;
  static inline int32_t EngineType = 0;
  static inline std::string GameName;
  static inline bool IsLookVideo = false;
  static inline bool UseGameCollectionNetVersion = false;

  // The test switch that skips rewarded videos; reads false in a release build.
  static bool JumpVideo();
  static void SetJumpVideo(bool on) { jumpVideo_ = on; }

  // A release package, or a build that the platform SDK does not call a debug build.
  static bool IsReleaseVersion();
  // Days since the first launch, as the platform SDK counts them.
  static int32_t InstallDay();
  // Where InstallDay comes from (the platform layer registers it); 0 until then.
  static void SetInstallDaySource(std::function<int32_t()> source);

  static void PauseGame(bool pause);
  // Stores the install day as the day counter and sends "GameEnterNewDay"(new, old) when they differ.
  static void CheckNewDay();

  // Test seam: the in-memory values back to their initial values.
  static void ResetForTests();

 private:
  static inline bool jumpVideo_ = false;
};

}  // namespace GameFrame
