// PlayerPrefs: stored key-value settings in a file under the persistent path.
#include "engine/core/PlayerPrefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/SaveQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Null while no engine is current, so each caller that goes through it tests the result first.
Engine* E() { return Engine::Current(); }
}  // namespace

std::string Engine::PrefsPath() const {
  return (std::filesystem::path(app.persistentDataPath) / PlayerPrefs::FileName).string();
}

// The file is read on the first access, whether that is a read, a write or a save, so a value set
// before anything was read joins the stored entries instead of replacing them all.
std::map<std::string, Engine::PrefValue, std::less<>>& Engine::Prefs() {
  if (!prefsLoaded_) LoadPrefs();
  return prefs_;
}

void Engine::LoadPrefs() {
  // Set before any of the early returns below, so a missing or unreadable file is tried once; a
  // later access must not clear values set since then.
  prefsLoaded_ = true;
  prefs_.clear();
  RemoveStrayTemp(PrefsPath());
  std::ifstream in(PrefsPath(), std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // The last argument turns parse exceptions off: broken text gives a discarded value, which the
  // next test catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (text.empty() || j.is_discarded() || !j.is_object()) {
    // Kept aside before the next save replaces the only copy.
    const char* why = text.empty() ? "empty file" : j.is_discarded() ? "not JSON" : "not a JSON object";
    std::string error;
    auto aside = KeepAside(PrefsPath(), &error);
    Log::Error(std::string("stored settings unreadable (") + why + "), starting from empty: " + PrefsPath() +
               (aside ? ", kept as " + *aside : ", could not keep it aside: " + error));
    return;
  }
  for (auto& [key, v] : j.items()) {
    // An entry of the wrong shape is skipped alone; the others still load.
    if (!v.is_object() || !v.contains("t") || !v.contains("v")) continue;
    const auto& t = v["t"];
    const auto& val = v["v"];
    // A stored number that does not fit its type is dropped, never wrapped or cast.
    if (t == "i" && val.is_number_integer()) {
      // The parser keeps non-negative whole numbers as unsigned, so each sign needs its own range
      // test: 3000000000 is above 2147483647 and is dropped, while -5 takes the signed branch and
      // fits.
      const bool fits = val.is_number_unsigned() ? val.get<uint64_t>() <= uint64_t(INT_MAX)
                                                 : std::in_range<int>(val.get<int64_t>());
      if (fits) prefs_[key] = static_cast<int>(val.get<int64_t>());
    } else if (t == "f" && val.is_number()) {
      const double d = val.get<double>();
      // The range is tested as a double, before the cast: 1e39 is finite but above FLT_MAX, so the
      // key stays absent and reads give the caller's default.
      if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) prefs_[key] = static_cast<float>(d);
    } else if (t == "s" && val.is_string()) {
      prefs_[key] = val.get<std::string>();
    }
  }
}

// Returns once the write is handed to the queue; a failure on disk reaches only the log, through
// the callback.
bool Engine::SavePrefs() {
  namespace fs = std::filesystem;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : Prefs()) {
    if (auto* i = std::get_if<int>(&v))
      j[key] = {{"t", "i"}, {"v", *i}};
    else if (auto* f = std::get_if<float>(&v))
      j[key] = {{"t", "f"}, {"v", *f}};
    else
      j[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
  }
  std::string path = PrefsPath();
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // Text that is not valid UTF-8 gets replacement characters here, where the default handler would
  // throw and lose the whole save.
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  SaveQueue::Write(path, std::vector<uint8_t>(text.begin(), text.end()), [](const FileWriteResult& written) {
    if (!written) Log::Error("cannot write stored settings: " + written.what);
  });
  return true;
}

namespace {
// Null without an engine, for a missing key and for a value of another type. Nothing is converted:
// after SetFloat("x", 2.0f), GetInt("x", 7) gives 7. The pointer leads into the map, so callers
// copy the value at once.
template <typename T>
const T* Pref(std::string_view key) {
  if (!E()) return nullptr;
  auto& m = E()->Prefs();
  auto it = m.find(key);
  return it == m.end() ? nullptr : std::get_if<T>(&it->second);
}
// Replaces the old value together with its type; without an engine the value is dropped.
void PutPref(std::string_view key, Engine::PrefValue v) {
  if (E()) E()->Prefs()[std::string(key)] = std::move(v);
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { PutPref(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int d) {
  const int* v = Pref<int>(key);
  return v ? *v : d;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { PutPref(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float d) {
  const float* v = Pref<float>(key);
  return v ? *v : d;
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { PutPref(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) {
  const std::string* v = Pref<std::string>(key);
  return v ? *v : std::string(d);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  if (!E()) return false;
  auto& m = E()->Prefs();
  return m.find(key) != m.end();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  if (!E()) return;
  auto& m = E()->Prefs();
  if (auto it = m.find(key); it != m.end()) m.erase(it);
}
// Empties the map in memory only; the file keeps its entries until the next save.
void PlayerPrefs::DeleteAll() {
  if (E()) E()->Prefs().clear();
}
bool PlayerPrefs::Save() { return E() && E()->SavePrefs(); }
std::string PlayerPrefs::FilePath() { return E() ? E()->PrefsPath() : std::string(); }

}  // namespace engine
