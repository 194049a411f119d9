/*
 * Keeps two JSON records in the user data folder, one per game and one shared by all games, with a
 * single in-process copy of each. LoadAll fills both and creates the device id when there is none.
 * Callers then edit the records through the references from SDKCacheData and SDKGlobalCacheData,
 * and an edit reaches the disk only through the matching save call. Load before saving, because a
 * save writes whatever is in memory, defaults included.
 */
#include "sdk/CacheDataUtility.h"

#include <random>

#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/GamePath.h"

using GameFrame::CLog;
using ojson = nlohmann::ordered_json;

namespace {

struct State {
  CacheData cache;
  GlobalCacheData global;
  bool loaded = false;
  // The game whose per-game record is held; a switch to another game without a file starts fresh.
  std::optional<std::string> cacheGame;
};
State& S() {
  // Built on first use, so the state can be reached from other static initialisers without
  // depending on their order.
  static State s;
  return s;
}

ojson Text(const std::optional<std::string>& v) { return v ? ojson(*v) : ojson(nullptr); }

// A missing or null key gives an empty list, and null elements are dropped: ["a", null, "b"] gives
// two entries. Any other wrong type throws, which makes LoadOne reject the whole record, not just
// this field.
std::vector<std::string> Strings(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return out;
  if (!it->is_array()) throw std::runtime_error(std::string(key) + " is no array");
  for (const auto& e : *it) {
    if (e.is_null()) continue;
    out.push_back(e.get<std::string>());  // throws on a non-text element
  }
  return out;
}

std::vector<GuideCacheData> Guides(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_array()) throw std::runtime_error(std::string(key) + " is no array");
  // Only the length is taken from the file: an array of three elements gives three default
  // entries, whatever the elements hold. ToJson writes the same number back as empty objects.
  return std::vector<GuideCacheData>(it->size());
}

// Keeps "missing" and "null" apart: a missing key gives the fallback, an explicit null gives no
// value. A value that is not text throws.
std::optional<std::string> OptText(const nlohmann::json& j, const char* key, std::optional<std::string> fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

// The mapper's reading: none for "" or "null", a record for an object, a failure otherwise.
template <class T, class Read>
void LoadOne(const std::string& path, T& target, const char* badLog, const char* readLog, Read read) {
  auto& fm = GameFrame::FileManager::Instance();
  // Without a file the target keeps what it held, which is why LoadAll clears the per-game record
  // itself when the game changes.
  if (!fm.IsFileExists(path)) return;
  std::string text = fm.ReadFileText(path, true);
  try {
    // Parsing empty text would throw, so it is turned into a JSON null and ends in a default
    // record like the text "null".
    nlohmann::json j = text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    if (j.is_null()) {
      target = T{};
    } else {
      if (!j.is_object()) throw std::runtime_error("no object");
      // read builds a complete record before the assignment, so an exception halfway through
      // leaves the target untouched.
      target = read(j);
    }
  } catch (const std::exception&) {
    CLog::SDKLog(badLog + text);
    return;
  }
  CLog::SDKLog(readLog + text);
}

// A kill mid-write leaves the old file or the new one; a failure shows the save-error toast.
void SaveDurably(const std::string& path, const std::string& text) {
  auto& fm = GameFrame::FileManager::Instance();
  fm.SaveBytesViaTemp(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, [](bool ok) {
    if (!ok) GameFrame::FileManager::Instance().ShowSaveErrorToast();
  });
}

}  // namespace

CacheData& CacheDataUtility::SDKCacheData() { return S().cache; }
GlobalCacheData& CacheDataUtility::SDKGlobalCacheData() { return S().global; }
bool CacheDataUtility::IsLoaded() { return S().loaded; }

std::string CacheDataUtility::CacheDataPath() {
  // The game name is part of the file name: a game named "Foo" uses "FooCacheData.txt". The path
  // follows the current game at each call, for saving as well as loading.
  return GameFrame::GamePath::Instance().UserDataPath() + GameFrame::AppSetting::MineGameName() + "CacheData.txt";
}
std::string CacheDataUtility::GlobalCacheDataPath() {
  return GameFrame::GamePath::Instance().UserDataPath() + "GlobalCacheData.txt";
}

std::string CacheDataUtility::ToJson(const CacheData& d) {
  auto guides = [](const std::vector<GuideCacheData>& g) {
    ojson a = ojson::array();
    // One empty object per entry, so two guides become [{},{}] and the count survives a save and
    // load.
    for (size_t i = 0; i < g.size(); ++i) a.push_back(ojson::object());
    return a;
  };
  ojson o;
  o["StartguideCount"] = guides(d.StartguideCount);
  o["CompleteguideCount"] = guides(d.CompleteguideCount);
  o["OnceReportKeys"] = d.OnceReportKeys;
  o["RemoveAdsState"] = d.RemoveAdsState;
  o["OnceReportEvent"] = d.OnceReportEvent;
  o["EventReportQueue"] = d.EventReportQueue;
  o["EventReportFailQueue"] = d.EventReportFailQueue;
  return o.dump();
}

std::string CacheDataUtility::ToJson(const GlobalCacheData& d) {
  ojson o;
  o["GameIsplayed"] = d.GameIsplayed;
  o["lastGameName"] = Text(d.lastGameName);
  o["dev_id"] = Text(d.dev_id);
  return o.dump();
}

void CacheDataUtility::LoadAll() {
  State& s = S();
  const std::string& game = GameFrame::AppSetting::MineGameName();
  // A record read for one game is never carried into another's file (its
  // bought remove-ads included): a game without a file of its own starts fresh.
  if (s.cacheGame && *s.cacheGame != game) s.cache = CacheData{};
  s.cacheGame = game;
  LoadOne(CacheDataPath(), s.cache, "CacheData数据异常：", "读取SDK数据:", [](const nlohmann::json& j) {
    CacheData d;
    d.StartguideCount = Guides(j, "StartguideCount");
    d.CompleteguideCount = Guides(j, "CompleteguideCount");
    d.OnceReportKeys = Strings(j, "OnceReportKeys");
    // A missing or null value keeps the default. A fraction such as 1.0 is rejected, and so is
    // 2147483648, which would not fit the int32_t field.
    if (auto it = j.find("RemoveAdsState"); it != j.end() && !it->is_null()) {
      if (!it->is_number_integer()) throw std::runtime_error("RemoveAdsState");
      int64_t v = it->get<int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("RemoveAdsState");
      d.RemoveAdsState = static_cast<int32_t>(v);
    }
    d.OnceReportEvent = Strings(j, "OnceReportEvent");
    d.EventReportQueue = Strings(j, "EventReportQueue");
    d.EventReportFailQueue = Strings(j, "EventReportFailQueue");
    return d;
  });
  LoadOne(GlobalCacheDataPath(), s.global, "GlobalCacheData数据异常：", "读取SDK全局数据:", [](const nlohmann::json& j) {
    GlobalCacheData d;
    d.GameIsplayed = Strings(j, "GameIsplayed");
    d.lastGameName = OptText(j, "lastGameName", std::string());
    d.dev_id = OptText(j, "dev_id", std::nullopt);
    return d;
  });
  // Set even when a file was absent or rejected: it means that loading was attempted, not that
  // data was found.
  s.loaded = true;
  // An id that is missing, null or empty is replaced. This has to follow the global load, or a
  // stored id would be overwritten by a new one.
  if (!s.global.dev_id || s.global.dev_id->empty()) {
    s.global.dev_id = NewDevId();
    // Saved when made, so every process of this device keeps the one id.
    SaveSDKGlobalCacheData();
  }
}

void CacheDataUtility::SaveSDKCacheData() {
  std::string text = ToJson(S().cache);
  CLog::SDKLog("缓存SDK数据:" + text);
  SaveDurably(CacheDataPath(), text);
}

void CacheDataUtility::SaveSDKGlobalCacheData() {
  std::string text = ToJson(S().global);
  CLog::SDKLog("缓存SDK全局数据:" + text);
  SaveDurably(GlobalCacheDataPath(), text);
}

// Joins 32 hex digits from two random 64-bit numbers with the current timestamp in decimal. Digits
// are taken from the lowest four bits upwards, so 0x1F begins with "f1" and continues with zeros.
// The generator is seeded once per process.
std::string CacheDataUtility::NewDevId() {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 2; ++i) {
    uint64_t v = rng();
    for (int k = 0; k < 16; ++k) id += hex[(v >> (k * 4)) & 15];
  }
  id += std::to_string(GameFrame::TimeHelper::ToTimestampLong(GameFrame::WallClock::Current().LocalNow()));
  return id;
}

// Clears memory only and leaves both files alone. The state is assigned in place, so references
// handed out earlier remain valid and now see default records.
void CacheDataUtility::Reset() { S() = State{}; }
