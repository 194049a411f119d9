#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace GameFrame {

enum class EReleasePlatform { None = 0, RPAndroid = 1, RPGoogle = 2, RPIOS = 3, RPWebGL = 4, RPWebGL_WX = 5, RPWebGL_DY = 6 };
const char* ToString(EReleasePlatform p);

enum class MineGameModel { None = 0, LevelModel = 1, InterminableModel = 2, PVPModel = 3, Customize = 4 };

enum class DomainGroup { None = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8 };

// The project's language settings from "ProjectSetting.json".
struct ProjectSetting {
  int32_t langLibrary = 0;  // a LocalELangLibrary bit mask
  int32_t defaultLang = 0;  // an ELangType index
  // Filled only by VerifyLangValue; the language module reads these.
  int32_t DefaultLang = 0;
  int32_t LangLibrary = 0;

  bool VerifyLangValue();
};

// The settings asset "ResourceCollection" among the built-in resources
// (builtin/ResourceCollection.asset beside the streaming assets, JSON). Its
// object templates are named by the templates' names.
struct ResourceCollection {
  static constexpr const char* kFile = "ResourceCollection.asset";
  DomainGroup domainGroup = DomainGroup::A;
  std::string Evaluate;  // the rating window
  std::string LoginoutUIV, LoginoutUIH;

  // None when the asset does not ship; also when it does not read, then `failure` says why.
  static std::optional<ResourceCollection> Load(std::string* failure = nullptr);
  // The same from its text.
  static std::optional<ResourceCollection> Parse(const std::string& text, std::string* failure = nullptr);

  // Compares the group with the platform's network group and complains loudly on a mismatch.
  void CheckDomainGroup() const;
};

// The build stamp shown by the debug console.
struct AppBuildVersion {
  static inline const std::string m_AppBuildTestApkVer = "2505061818";
  // Once, after the first scene has loaded: copies the stamp into AppSetting.
  static void OnFirstSceneLoaded();
};

struct DependBundle {
  std::string BundleName;
  int32_t RefCount = 0;
  int32_t Status = 0;
};

struct DebugProviderInfo {
  std::string BundleName;
  int32_t DependCount = 0;
  std::string SpawnTime;
  int32_t RefCount = 0;
  std::vector<DependBundle> DependBundleInfos;
};

// The resource debug report that the old bundle manager fills on request.
struct DebugReport {
  DebugReport() { ProviderInfos.reserve(1000); }
  std::vector<DebugProviderInfo> ProviderInfos;
  int32_t FrameCount = 0;
  int32_t BundleCount = 0;
  // Orders the provider lines by bundle name, comparing bytes.
  void SortProviders();
};

// An empty component type kept for scenes that name it.
class TimerHelper : public engine::Behaviour {};

// The process-wide settings. Values come from code: the start-up entry, the
// platform probe, screen adaptation, "ProjectSetting.json" and the build stamp.
class AppSetting {
 public:
  // Computed once from the data path when empty (its second-to-last "/" piece).
  static const std::string& MineGameName();
  static void SetMineGameName(std::string name);

  static inline std::optional<std::string> gameCode;
  static inline EReleasePlatform EPlatformType = EReleasePlatform::None;
  static inline bool IsReleaseAB = false;
  static inline bool IsEngineEdition = false;
  static inline bool UseNewRes = false;
  static inline bool IsGameColletion = false;
  static inline bool UNT = false;
  static inline bool IsVersionPackage = false;
  static inline bool IsIgnoreSDK = false;
  static inline int32_t GameId = 0;
  static inline std::optional<std::string> Webgl_dy_RemoteURL;
  static inline std::optional<std::string> DynamicABFile;
  static inline std::map<std::string, std::string> DynamicABFileList;
  static inline bool IsPortrait = false;
  static inline bool isHeightCtrWidthFixedWidth = true;
  static inline bool IsBangs = false;
  static inline float BangsPixel = 0;
  static inline MineGameModel mineGameModel = MineGameModel::None;
  static inline std::string mineGameModelName = "None";
  static inline std::optional<ProjectSetting> PSetting;
  static inline std::optional<std::string> appBuildTestApkVer;

  // The bundle folder name of the running platform ("Android", "iOS", ...; empty for others).
  static std::string PlatformName();
  static std::string StreamingAssetsPath();
  static std::string ABStreamingAssetsPath();
  static std::string StreamingAssetsURL();
  static bool IsDYResMode_Web();
  static bool IsXYXEnvironment();
  static bool IsXYXNativeMode();

  // "" for the invariant culture, else "en-US"; both write numbers with '.'.
  static void SetCultureBasedOnSetting();
  static const std::string& CultureName();

  // Reads "ProjectSetting.json" from the streaming-assets folder once; waits a frame for it.
  static engine::Routine LoadProjectSetting();
  // The settings of a "ProjectSetting.json" text; nothing (logged) when it is
  // no JSON object or a value is no int32.
  static std::optional<ProjectSetting> ParseProjectSetting(std::string_view text);
  static bool ProjectSettingLoaded();

  // The keyword mapping of folder names (identity until the keyword table registers).
  static void SetKeywordMapper(std::function<std::string(const std::string&)> mapper);

  // Test seam: every value back to its initial value.
  static void ResetForTests();
};

}  // namespace GameFrame
