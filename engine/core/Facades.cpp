// The static facades over the current engine.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Null while no engine runs. The facades test for that on each call and fall back to a fixed value
// or do nothing.
Engine* E() { return Engine::Current(); }
const std::string& Empty() {
  static const std::string s;
  return s;
}
template <typename T>
Event<T>& DetachedEvent() {
  // Handlers added here stay in this event; a running engine hands out its own events instead.
  static Event<T> e;  // for calls made while no engine runs
  return e;
}
}  // namespace

// ---- Time ----
float Time::DeltaTime() {
  if (!E()) return 0;
  // Code called in a fixed step gets the step length, so the same movement code works in both
  // kinds of update.
  return E()->clock.inFixedStep ? E()->clock.fixedDeltaTime : E()->clock.deltaTime;
}
float Time::UnscaledDeltaTime() { return E() ? E()->clock.unscaledDeltaTime : 0; }
double Time::ScaledTime() { return E() ? E()->clock.time : 0; }
double Time::UnscaledTime() { return E() ? E()->clock.unscaledTime : 0; }
double Time::RealtimeSinceStartup() { return E() ? E()->clock.realtime : 0; }
double Time::TimeSinceLevelLoad() { return E() ? E()->clock.time - E()->clock.levelLoadTime : 0; }
float Time::TimeScale() { return E() ? E()->clock.timeScale : 1; }
void Time::SetTimeScale(float s) {
  // A negative scale is stored as 0, whereas the two step setters below ignore a bad value and
  // keep the old one.
  if (E()) E()->clock.timeScale = s < 0 ? 0 : s;
}
float Time::FixedDeltaTime() { return E() ? E()->clock.fixedDeltaTime : 0.02f; }
void Time::SetFixedDeltaTime(float step) {
  if (E() && step > 0) E()->clock.fixedDeltaTime = step;
}
double Time::FixedTime() { return E() ? E()->clock.fixedTime : 0; }
float Time::MaximumDeltaTime() { return E() ? E()->clock.maximumDeltaTime : 1.0f / 3.0f; }
void Time::SetMaximumDeltaTime(float s) {
  if (E() && s > 0) E()->clock.maximumDeltaTime = s;
}
int64_t Time::FrameCount() { return E() ? E()->clock.frameCount : 0; }
bool Time::InFixedStep() { return E() && E()->clock.inFixedStep; }

// ---- Application ----
const std::string& Application::Platform() {
  // Static because the function returns a reference. With no engine IsMobilePlatform is therefore
  // true.
  static const std::string android = "Android";
  return E() ? E()->app.platform : android;
}
void Application::SetPlatform(std::string name) {
  if (E()) E()->app.platform = std::move(name);
}
bool Application::IsMobilePlatform() { return Platform() == "Android" || Platform() == "IPhonePlayer"; }
const std::string& Application::DataPath() { return E() ? E()->app.dataPath : Empty(); }
const std::string& Application::PersistentDataPath() { return E() ? E()->app.persistentDataPath : Empty(); }
const std::string& Application::StreamingAssetsPath() { return E() ? E()->app.streamingAssetsPath : Empty(); }
const std::string& Application::TemporaryCachePath() { return E() ? E()->app.temporaryCachePath : Empty(); }
void Application::SetDataPath(std::string p) {
  if (E()) E()->app.dataPath = std::move(p);
}
void Application::SetPersistentDataPath(std::string p) {
  if (E()) E()->app.persistentDataPath = std::move(p);
}
void Application::SetStreamingAssetsPath(std::string p) {
  if (E()) E()->app.streamingAssetsPath = std::move(p);
}
void Application::SetTemporaryCachePath(std::string p) {
  if (E()) E()->app.temporaryCachePath = std::move(p);
}
const std::string& Application::Version() { return E() ? E()->app.version : Empty(); }
void Application::SetVersion(std::string v) {
  if (E()) E()->app.version = std::move(v);
}
const std::string& Application::Identifier() { return E() ? E()->app.identifier : Empty(); }
void Application::SetIdentifier(std::string id) {
  if (E()) E()->app.identifier = std::move(id);
}
int Application::TargetFrameRate() { return E() ? E()->app.targetFrameRate : -1; }
void Application::SetTargetFrameRate(int fps) {
  if (E()) E()->app.targetFrameRate = fps;
}
bool Application::IsFocused() { return E() && E()->app.focused; }
bool Application::IsPaused() { return E() && E()->app.paused; }
bool Application::IsPlaying() { return E() != nullptr; }
bool Application::RunInBackground() { return E() && E()->app.runInBackground; }
void Application::SetRunInBackground(bool v) {
  if (E()) E()->app.runInBackground = v;
}
void Application::Quit() {
  if (E()) E()->RequestQuit();
}
// True from the moment a quit is requested, not only once the quitting flag is set.
bool Application::IsQuitting() { return E() && (E()->app.quitting || E()->QuitRequested()); }
Event<bool>& Application::FocusChanged() { return E() ? E()->app.focusChanged : DetachedEvent<bool>(); }
Event<bool>& Application::PauseChanged() { return E() ? E()->app.pauseChanged : DetachedEvent<bool>(); }
Event<>& Application::Quitting() {
  // DetachedEvent takes exactly one argument type, so an event without arguments needs its own
  // static.
  static Event<> detached;
  return E() ? E()->app.quittingEvent : detached;
}

// ---- Screen ----
int Screen::Width() { return E() ? E()->app.screenWidth : 720; }
int Screen::Height() { return E() ? E()->app.screenHeight : 1280; }
float Screen::Dpi() { return E() ? E()->app.dpi : 0; }
void Screen::SetSize(int w, int h) {
  // Both sides must be positive or neither changes: SetSize(0, 720) keeps the old width and
  // height.
  if (E() && w > 0 && h > 0) {
    E()->app.screenWidth = w;
    E()->app.screenHeight = h;
  }
}
void Screen::SetDpi(float dpi) {
  if (E()) E()->app.dpi = dpi;
}
int Screen::SleepTimeout() { return E() ? E()->app.sleepTimeout : -2; }
void Screen::SetSleepTimeout(int s) {
  if (E()) E()->app.sleepTimeout = s;
}

// ---- SceneManager ----
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  if (E()) E()->RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return E() && E()->HasScene(name); }
void SceneManager::SetSceneSource(SceneSource source) {
  if (E()) E()->SetSceneSource(std::move(source));
}
bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return E() && E()->LoadScene(name, mode); }
AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return E() ? E()->LoadSceneAsync(name, mode) : nullptr;
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
  return E() ? E()->UnloadSceneAsync(name) : nullptr;
}
Scene* SceneManager::GetActiveScene() { return E() ? E()->ActiveScene() : nullptr; }
bool SceneManager::SetActiveScene(Scene* s) { return E() && E()->SetActiveScene(s); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return E() ? E()->SceneByName(name) : nullptr; }
int SceneManager::SceneCount() { return E() ? E()->SceneCount() : 0; }
Scene* SceneManager::DontDestroyOnLoadScene() { return E() ? E()->DontDestroyScene() : nullptr; }
Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() {
  static Event<Scene&, LoadSceneMode> detached;
  return E() ? E()->sceneLoaded : detached;
}
Event<Scene&>& SceneManager::SceneUnloaded() {
  static Event<Scene&> detached;
  return E() ? E()->sceneUnloaded : detached;
}

// ---- PlayerPrefs ----
std::string Engine::PrefsPath() const {
  // Built from the current persistentDataPath on each call. Changing that path after the settings
  // were loaded moves where SavePrefs writes, but doesn't make Prefs() read the new file.
  return (std::filesystem::path(app.persistentDataPath) / PlayerPrefs::FileName).string();
}

// Loads the file at the first access, so the persistent data path has to be set before any setting
// is touched.
std::map<std::string, Engine::PrefValue, std::less<>>& Engine::Prefs() {
  if (!prefsLoaded_) LoadPrefs();
  return prefs_;
}

void Engine::LoadPrefs() {
  // Set before reading, so that a missing or unreadable file also counts as loaded and later
  // accesses keep the values held in memory.
  prefsLoaded_ = true;
  prefs_.clear();
  std::ifstream in(PrefsPath(), std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  // The false turns parse exceptions off; bad text gives a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("stored settings unreadable, starting from empty: " + PrefsPath());
    return;
  }
  for (auto& [key, v] : j.items()) {
    // An entry looks like "coins": {"t": "i", "v": 12}. One with a missing field, an unknown type
    // or a value that doesn't fit its type is skipped and the others still load; the next save
    // then drops it from the file.
    if (!v.is_object() || !v.contains("t") || !v.contains("v")) continue;
    const auto& t = v["t"];
    const auto& val = v["v"];
    if (t == "i" && val.is_number_integer())
      prefs_[key] = val.get<int>();
    else if (t == "f" && val.is_number())
      prefs_[key] = val.get<float>();
    else if (t == "s" && val.is_string())
      prefs_[key] = val.get<std::string>();
  }
}

bool Engine::SavePrefs() {
  namespace fs = std::filesystem;
  // Starts as an object so that an empty map is written as {} and not as null, which LoadPrefs
  // would reject as unreadable.
  nlohmann::json j = nlohmann::json::object();
  // Going through Prefs() loads the file first if nothing has touched it yet; reading prefs_
  // directly could overwrite stored settings with an empty map.
  for (auto& [key, v] : Prefs()) {
    if (auto* i = std::get_if<int>(&v))
      j[key] = {{"t", "i"}, {"v", *i}};
    else if (auto* f = std::get_if<float>(&v))
      j[key] = {{"t", "f"}, {"v", *f}};
    else
      j[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
  }
  std::string path = PrefsPath();
  std::string temp = path + ".tmp";
  std::error_code ec;
  // The error code isn't tested here: a folder that can't be made shows up when the temporary file
  // fails to open.
  fs::create_directories(fs::path(path).parent_path(), ec);
  {
    // Written beside the real file, so a failed write leaves the previous settings untouched. The
    // enclosing block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Invalid UTF-8 in a key or string is replaced instead of making dump throw.
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!out.good()) {
      Log::Error("cannot write stored settings: " + temp);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    Log::Error("cannot replace stored settings: " + ec.message());
    return false;
  }
  return true;
}

namespace {
// Null when no engine runs, when the key is absent, or when it holds another type. Nothing is
// converted: after SetInt("a", 1), GetFloat("a", 5) returns 5. The pointer leads into the map, so
// the getters copy the value out at once.
template <typename T>
const T* Pref(std::string_view key) {
  if (!E()) return nullptr;
  auto& m = E()->Prefs();
  auto it = m.find(key);
  return it == m.end() ? nullptr : std::get_if<T>(&it->second);
}
void PutPref(std::string_view key, Engine::PrefValue v) {
  // Replaces any earlier value, even one of another type.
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
// True for a value of any type, so GetInt can still return its default for a key that exists.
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
// Empties only the map in memory; like the setters and DeleteKey, it reaches the file when
// SavePrefs runs.
void PlayerPrefs::DeleteAll() {
  if (E()) E()->Prefs().clear();
}
bool PlayerPrefs::Save() { return E() && E()->SavePrefs(); }
std::string PlayerPrefs::FilePath() { return E() ? E()->PrefsPath() : std::string(); }

}  // namespace engine
