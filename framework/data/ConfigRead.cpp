#include "framework/data/ConfigRead.h"

#include <fstream>
#include <sstream>

#include "framework/storage/AppSetting.h"

namespace GameFrame {

std::string ConfigKeyToString(const ConfigKey& key) {
  if (auto* i = std::get_if<int64_t>(&key)) return std::to_string(*i);
  return std::get<std::string>(key);
}

namespace configcell {
void LogCellError(std::string_view field, std::string_view detail) {
  CLog::Error("配置字段[" + std::string(field) + "]读取失败: " + std::string(detail));
}
}  // namespace configcell

std::optional<std::string> DirectoryTextSource::LoadText(std::string_view name) {
  const std::string base(name);
  for (const char* ext : {".json", ".txt", ""}) {
    std::filesystem::path p = dir_ / (base + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    std::ifstream in(p, std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  return std::nullopt;
}

namespace {

struct ConfigReadState {
  std::shared_ptr<IConfigTextSource> configRes;
  std::shared_ptr<IConfigTextSource> newRes;
  bool isUseNewRes = false;
  // Exists once SetDictForNewResWebgl ran.
  std::optional<std::unordered_map<std::string, ConfigAsset>> newResLoadForWebgl;
};

ConfigReadState& State() {
  static ConfigReadState s = [] {
    ConfigReadState init;
    init.isUseNewRes = AppSetting::UseNewRes;
    return init;
  }();
  return s;
}

}  // namespace

void ConfigRead::SetConfigRes(std::shared_ptr<IConfigTextSource> res) { State().configRes = std::move(res); }
IConfigTextSource* ConfigRead::ConfigRes() { return State().configRes.get(); }
void ConfigRead::SetNewResSource(std::shared_ptr<IConfigTextSource> res) { State().newRes = std::move(res); }
bool ConfigRead::IsUseNewRes() { return State().isUseNewRes; }
void ConfigRead::SetUseNewRes(bool on) { State().isUseNewRes = on; }

void ConfigRead::SetDictForNewResWebgl(const std::vector<ConfigAsset>& assets) {
  auto& cache = State().newResLoadForWebgl;
  if (cache) cache->clear();
  else cache.emplace();
  for (const auto& a : assets) cache->try_emplace(a.name, a);
  WebCacheReady = true;
}

const ConfigAsset* ConfigRead::GetConfigDataForNewResWebgl(std::string_view name) {
  auto& cache = State().newResLoadForWebgl;
  if (!cache) {
    CLog::Error("newResLoadForWebgl is null, unable to get config object. Requested configName=" + std::string(name));
    return nullptr;
  }
  auto it = cache->find(std::string(name));
  if (it == cache->end()) {
    CLog::Error("GetConfig Object Failed ObjName=" + std::string(name));
    return nullptr;
  }
  return &it->second;
}

std::optional<std::string> ConfigRead::FindText(std::string_view name, bool logMissing) {
  auto& s = State();
  if (!s.configRes && !s.isUseNewRes) {
    CLog::Error("ResourcesInfo为NULL");
    return std::nullopt;
  }
  std::optional<std::string> text;
  if (!s.isUseNewRes) {
    text = s.configRes->LoadText(name);
  } else if (WebCacheReady) {
    if (!s.newResLoadForWebgl) CLog::Error("allAssetsOperationHandle  == null");
    if (const ConfigAsset* a = GetConfigDataForNewResWebgl(name); a && a->text) text = a->text;
  } else if (s.newRes) {
    text = s.newRes->LoadText(name);
  }
  if (!text && logMissing) CLog::Error("配置文件不存在" + std::string(name));
  return text;
}

std::string_view ConfigRead::CutJson(std::string_view text, char bracket) {
  auto p = text.find(bracket);
  // No bracket at all: hand the parser the whole text so that it reports the fault.
  return p == std::string_view::npos ? text : text.substr(p);
}

bool ConfigRead::IsObjectForm(std::string_view text) {
  auto p = text.find_first_of("[{");
  return p == std::string_view::npos ? IsUserJsonUtility : text[p] == '{';
}

void ConfigRead::LogDuplicate(std::string_view table, const ConfigKey& key) {
  CLog::Error("表[" + std::string(table) + "]中有相同键(" + ConfigKeyToString(key) + ")");
}

void ConfigRead::readOnceAudioConfig(ConfigDict<float>& dict) {
  const char* name = "OnceAudioConfig";
  auto& s = State();
  std::optional<std::string> text;
  if (!s.configRes && !s.isUseNewRes) CLog::Error("ResourcesInfo为NULL");
  else text = FindText(name, false);
  if (!text) {
    CLog::Error("OnceAudioConfig不存在,请点击Assets/生成AudioOnce配置并提交");
    return;
  }
  auto root = nlohmann::json::parse(CutJson(*text, '{'));
  auto infos = root.find("AudioInfos");
  if (infos == root.end() || infos->is_null()) return;
  for (const auto& e : *infos) {
    std::string audioName;
    float length = 0;
    configcell::Field(e, "Name", audioName);
    configcell::Field(e, "Length", length);
    // A repeated name used to abort the whole start-up; the first entry wins instead.
    if (!dict.try_emplace(audioName, length).second) LogDuplicate(name, audioName);
  }
}

void ConfigRead::Reset() {
  auto& s = State();
  s.configRes.reset();
  s.newRes.reset();
  s.newResLoadForWebgl.reset();
  s.isUseNewRes = AppSetting::UseNewRes;
  IsUserJsonUtility = false;
  WebCacheReady = false;
}

}  // namespace GameFrame
