// Application and Screen: the application state of the current engine.
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
Engine* E() { return Engine::Current(); }
const std::string& Empty() {
  static const std::string s;
  return s;
}
template <typename T>
Event<T>& DetachedEvent() {
  static Event<T> e;  // for calls made while no engine runs
  return e;
}
}  // namespace

// ---- Application ----
const std::string& Application::Platform() {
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
bool Application::IsQuitting() { return E() && (E()->app.quitting || E()->QuitRequested()); }
Event<bool>& Application::FocusChanged() { return E() ? E()->app.focusChanged : DetachedEvent<bool>(); }
Event<bool>& Application::PauseChanged() { return E() ? E()->app.pauseChanged : DetachedEvent<bool>(); }
Event<>& Application::Quitting() {
  static Event<> detached;
  return E() ? E()->app.quittingEvent : detached;
}

// ---- Screen ----
int Screen::Width() { return E() ? E()->app.screenWidth : 720; }
int Screen::Height() { return E() ? E()->app.screenHeight : 1280; }
float Screen::Dpi() { return E() ? E()->app.dpi : 0; }
void Screen::SetSize(int w, int h) {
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

}  // namespace engine
