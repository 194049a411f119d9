/*
 * Keeps the process-wide settings and derives folder names, paths and platform modes from them.
 * Values without a public field live in one State object reached through S(); the others are
 * static members read at the moment of each call, so the platform and remote URL must be set
 * before a path is asked for. LoadProjectSetting runs as a coroutine, parses the file's text and
 * fills PSetting, while ResourceCollection hands its parsed values to the caller and stores
 * nothing here.
 */
#include "framework/storage/AppSetting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/storage/NumberField.h"
#include "framework/Services.h"

namespace GameFrame {

namespace {

// The requested flag is set when a read starts and the loaded flag when it has ended, with or
// without success. The two logged flags limit their mode messages to one decision each.
struct State {
  std::string mineGameName;
  bool projectSettingLoaded = false;
  bool projectSettingRequested = false;
  bool dyResLogged = false;
  bool nativeModeLogged = false;
  std::string culture = "en-US";
  std::function<std::string(const std::string&)> keywordMapper;
};

// Created on the first call, so it does not depend on the order in which static objects of other
// source files are initialised.
State& S() {
  static State s;
  return s;
}

std::string KeywordOf(const std::string& name) { return S().keywordMapper ? S().keywordMapper(name) : name; }

}  // namespace

const char* ToString(EReleasePlatform p) {
  switch (p) {
    case EReleasePlatform::None: return "None";
    case EReleasePlatform::RPAndroid: return "RPAndroid";
    case EReleasePlatform::RPGoogle: return "RPGoogle";
    case EReleasePlatform::RPIOS: return "RPIOS";
    case EReleasePlatform::RPWebGL: return "RPWebGL";
    case EReleasePlatform::RPWebGL_WX: return "RPWebGL_WX";
    case EReleasePlatform::RPWebGL_DY: return "RPWebGL_DY";
  }
  // Reached for a number outside the enum, which a cast can produce.
  return "None";
}

bool ProjectSetting::VerifyLangValue() {
  // The cast turns negative numbers into huge ones, so one comparison leaves just 0 to 14.
  if (static_cast<uint32_t>(defaultLang) >= 15u) {
    CLog::Log("DefaultLang格式错误");
    return false;
  }
  // The unsigned addition wraps: -1, with every bit set, becomes 0 and passes, as do 1 to 32766.
  // Zero, 32767 and the other negative values are refused.
  if (langLibrary == 0 || static_cast<uint32_t>(langLibrary) + 1u >= 32768u) {
    CLog::Log("LangLibrary格式错误", langLibrary);
    return false;
  }
  // Copied after both checks, so a refused setting leaves the earlier published values as they
  // were.
  DefaultLang = defaultLang;
  LangLibrary = langLibrary;
  return true;
}

std::optional<ResourceCollection> ResourceCollection::Parse(const std::string& text, std::string* failure) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // With exceptions switched off, broken text gives a discarded value, which is no object either;
  // this one test covers both cases.
  if (!j.is_object()) {
    if (failure) *failure = std::string(kFile) + " is no JSON object";
    return std::nullopt;
  }
  ResourceCollection r;
  // A missing key keeps the default group A. A present one must be an exact name or a number from
  // 0 to 8: "C" and 3 both give group C, while "c" or 9 refuses the whole asset.
  if (auto it = j.find("domainGroup"); it != j.end()) {
    static const char* kNames[] = {"None", "A", "B", "C", "D", "E", "F", "G", "H"};
    std::optional<int> group;
    if (it->is_string())
      for (int i = 0; i < 9; ++i)
        if (it->get<std::string>() == kNames[i]) group = i;
    if (it->is_number_integer())
      if (auto v = numberfield::FromJson<int32_t>(*it); v && *v >= 0 && *v <= 8) group = *v;
    if (!group) {
      if (failure) *failure = std::string(kFile) + ": domainGroup is no group";
      return std::nullopt;
    }
    r.domainGroup = static_cast<DomainGroup>(*group);
  }
  // Unlike the group, a missing or non-text entry is no failure; the field stays empty.
  auto text_of = [&](const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  text_of("Evaluate", r.Evaluate);
  text_of("LoginoutUIV", r.LoginoutUIV);
  text_of("LoginoutUIH", r.LoginoutUIH);
  return r;
}

std::optional<ResourceCollection> ResourceCollection::Load(std::string* failure) {
  namespace fs = std::filesystem;
  // The first file that opens decides, even when its content is refused. If neither opens,
  // `failure` stays untouched, which lets a caller tell an absent asset from an unreadable one.
  for (const fs::path& p : {fs::path(engine::Application::StreamingAssetsPath()) / "builtin" / kFile,
                            fs::path(engine::Application::DataPath()) / "builtin" / kFile}) {
    std::ifstream in(p, std::ios::binary);
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), failure);
  }
  return std::nullopt;
}

void ResourceCollection::CheckDomainGroup() const {
  CLog::Log("检测域名是否合规");
  auto* sdk = Services::SDK();
  if (!sdk) return;
  std::string group = sdk->GetGameNetGroup();
  // Indexed by the enum's number like the names in Parse, but group None is compared as "O" here.
  // Both tables must follow the enum's order.
  static const char* kLetters[] = {"O", "A", "B", "C", "D", "E", "F", "G", "H"};
  int index = static_cast<int>(domainGroup);
  std::string mine = index >= 0 && index < 9 ? kLetters[index] : "O";
  if (mine == group) return;
  engine::Log::Error("域名不合法：资管桶选择的是[" + mine + "]域名，实际发布任务为[" + group + "]");
  sdk->ShowToast("错误!，域名隔离发生异常!!!");
}

void AppBuildVersion::OnFirstSceneLoaded() {
  static bool done = false;
  if (done) return;
  done = true;
  AppSetting::appBuildTestApkVer = m_AppBuildTestApkVer;
  engine::Log::Info("App打包版本：" + m_AppBuildTestApkVer);
}

void DebugReport::SortProviders() {
  // The sort is not stable, so providers with equal bundle names may end up in any order among
  // themselves.
  std::sort(ProviderInfos.begin(), ProviderInfos.end(),
            [](const DebugProviderInfo& a, const DebugProviderInfo& b) { return a.BundleName < b.BundleName; });
}

const std::string& AppSetting::MineGameName() {
  auto& name = S().mineGameName;
  if (name.empty()) {
    // Pieces split at "/", empty ones kept: "/a/b/c" -> "", "a", "b", "c".
    const std::string& path = engine::Application::DataPath();
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
      size_t slash = path.find('/', start);
      pieces.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    // "/data/game/files" splits into "", "data", "game", "files" and gives "game". A path without
    // a slash has one piece, so the name stays empty and the next call tries again.
    if (pieces.size() >= 2) name = pieces[pieces.size() - 2];
  }
  return name;
}

void AppSetting::SetMineGameName(std::string name) { S().mineGameName = std::move(name); }

std::string AppSetting::PlatformName() {
  const std::string& p = engine::Application::Platform();
  if (p == "WeixinMiniGamePlayer" || p == "WebGLPlayer") return "WebGL";
  if (p == "OSXPlayer") return "OSX";
  if (p == "WindowsPlayer") return "Windows";
  if (p == "IPhonePlayer") return "iOS";
  if (p == "Android") return "Android";
  return {};
}

std::string AppSetting::StreamingAssetsPath() {
  return engine::Application::StreamingAssetsPath() + "/" + PlatformName() + "/" + KeywordOf(MineGameName()) + "/";
}

std::string AppSetting::ABStreamingAssetsPath() {
  // The dereference relies on IsDYResMode_Web(), which is true only when the URL holds non-empty
  // text.
  std::string root = IsDYResMode_Web() ? *Webgl_dy_RemoteURL : engine::Application::StreamingAssetsPath();
  return root + "/" + PlatformName() + "/" + KeywordOf(MineGameName()) + "/";
}

std::string AppSetting::StreamingAssetsURL() { return ABStreamingAssetsPath(); }

bool AppSetting::IsDYResMode_Web() {
  bool on = EPlatformType == EReleasePlatform::RPWebGL_DY && Webgl_dy_RemoteURL && !Webgl_dy_RemoteURL->empty();
  // The flag is set on the first call even when the mode is off, so a mode switched on later is
  // not announced.
  if (!S().dyResLogged) {
    S().dyResLogged = true;
    if (on) CLog::Log("抖音Native模式，资源选择放在云存储");
  }
  return on;
}

bool AppSetting::IsXYXEnvironment() {
  engine::Log::Info(std::string("当前环境：") + ToString(EPlatformType));
  return EPlatformType == EReleasePlatform::RPWebGL_DY;
}

bool AppSetting::IsXYXNativeMode() {
  // Depends on the platform alone; IsDYResMode_Web() needs a remote URL as well, so this can be
  // true while that is false.
  bool on = EPlatformType == EReleasePlatform::RPWebGL_DY;
  if (!S().nativeModeLogged) {
    S().nativeModeLogged = true;
    if (on) CLog::Log("启动抖音Native模式,SDK接口将转入小游戏DYISDK");
  }
  return on;
}

void AppSetting::SetCultureBasedOnSetting() {
  S().culture = IsEngineEdition ? "" : "en-US";
  // Both cultures write numbers with '.'; the C++ side keeps the classic locale.
  std::locale::global(std::locale::classic());
}

const std::string& AppSetting::CultureName() { return S().culture; }

bool AppSetting::ProjectSettingLoaded() { return S().projectSettingLoaded; }

engine::Routine AppSetting::LoadProjectSetting() {
  if (S().projectSettingLoaded || S().projectSettingRequested) {
    // Another run is already reading it: wait for that one.
    while (!S().projectSettingLoaded) co_await engine::NextFrame{};
    co_return;
  }
  // Set before the first suspension, so that a second run started meanwhile waits instead of
  // reading the file again.
  S().projectSettingRequested = true;
  const std::string path = engine::Application::StreamingAssetsPath() + "/ProjectSetting.json";
  std::ifstream in(path, std::ios::binary);
  std::string error, text;
  if (!in) {
    error = "Cannot open " + path;
  } else {
    std::ostringstream os;
    os << in.rdbuf();
    text = os.str();
  }
  // The answer of a request arrives on a later frame.
  co_await engine::NextFrame{};
  // Set on failure too, or waiting runs would never end. No suspension follows, so they resume
  // after PSetting has been filled; loaded therefore does not mean that PSetting has a value.
  S().projectSettingLoaded = true;
  if (!error.empty()) {
    CLog::Warning("工程设置：" + error);
    co_return;
  }
  // Refused text leaves the previous PSetting in place. VerifyLangValue() is not called here, so
  // the published language fields are still 0.
  if (auto p = ParseProjectSetting(text)) PSetting = p;
}

std::optional<ProjectSetting> AppSetting::ParseProjectSetting(std::string_view text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    CLog::Warning("工程设置：ProjectSetting.json 不是有效的 JSON");
    return std::nullopt;
  }
  ProjectSetting p;
  // Each key is paired with a pointer into `p`, so the loop fills the struct directly. A missing
  // key keeps 0, and ranges are left to VerifyLangValue(): a defaultLang of 99 passes here.
  for (auto [key, field] : {std::pair{"langLibrary", &p.langLibrary}, std::pair{"defaultLang", &p.defaultLang}}) {
    auto it = json.find(key);
    if (it == json.end()) continue;
    // A value that is no number, or one that does not fit, refuses the whole file.
    auto v = ReadNumberField<int32_t>(*it, key);
    if (!v) {
      CLog::Warning(std::string("工程设置：") + key + " 不是有效的整数");
      return std::nullopt;
    }
    *field = *v;
  }
  return p;
}

void AppSetting::SetKeywordMapper(std::function<std::string(const std::string&)> mapper) {
  // The mapper is applied each time a path is built, so a new one takes effect on the next call;
  // an empty one restores the plain names. MineGameName() itself stays unmapped.
  S().keywordMapper = std::move(mapper);
}

void AppSetting::ResetForTests() {
  // Also drops the mapper and clears the load and log flags, so the project settings can be read
  // again. Static members are listed one by one below; a new one has to be added by hand.
  S() = State{};
  gameCode.reset();
  EPlatformType = EReleasePlatform::None;
  IsReleaseAB = IsEngineEdition = UseNewRes = IsGameColletion = UNT = IsVersionPackage = IsIgnoreSDK = false;
  GameId = 0;
  Webgl_dy_RemoteURL.reset();
  DynamicABFile.reset();
  DynamicABFileList.clear();
  IsPortrait = false;
  isHeightCtrWidthFixedWidth = true;
  IsBangs = false;
  BangsPixel = 0;
  mineGameModel = MineGameModel::None;
  mineGameModelName = "None";
  PSetting.reset();
  appBuildTestApkVer.reset();
}

}  // namespace GameFrame
