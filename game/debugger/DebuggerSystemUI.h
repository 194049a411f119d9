#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/debugger/IDebuggerWindowUI.h"
#include "game/debugger/gm/GMCallback.h"

class DebuggerSystemSkinUI;
class DebuggerWindowFull;
class DebuggerWindowIcon;
class FpsCounter;
class ConsoleWindowUI;
class GameInfoWindow;
class GMWindowUI;
class IGMWindowItem;
class LangWindow;
class SettingWindowUI;
struct DebuggerSystemSetting;

namespace engine {
class Canvas;
class CanvasScaler;
}  // namespace engine

// The root of the testers' console: one persistent object with its own
// canvas above every game layer, holding the floating icon ("Icon") and the
// full window ("Full"). It creates and registers the console windows, keeps
// the GM command interface that the rest of the game feeds (static: it
// works with no root), and decides whether the console is there at all:
// active in a test build, and in a release build only after the test-mode
// gesture when the platform allows the GM tools.
class DebuggerSystemUI : public engine::Behaviour {
 public:
  using Args = IDebuggerWindowUI::Args;
  static constexpr const char* kTemplate = "DebuggerSystem";
  static constexpr const char* kIconTitle = "<b>DebugSystem</b>";

  // The root, or empty.
  static DebuggerSystemUI* I();
  static bool HasRoot();
  // The root's object from its template, in the current scene; empty when the template is missing.
  static engine::GameObject* CreateRoot();
  // Raised once, the first time the full window shows.
  static engine::Event<>& OnFirstShowFullWindow();

  // ---- GM commands, process-wide (forwarded to the GM window's lists) ----
  static void AddFunction(const std::string& name, GMTextCommand command, GMTags tags = std::nullopt);
  static void AddFunction(const std::string& name, bool isOn, GMToggleCommand command, GMTags tags = std::nullopt);
  static void AddFunction(std::shared_ptr<IGMWindowItem> item);
  static void RemoveFunctionByName(const std::string& name);
  // Every entry whose command has that identity, text and toggle commands alike.
  static void RemoveFunctionByCallback(const GameFrame::MsgHandlerKey& key);
  template <class T>
  static void RemoveFunctionByCallback(const GMCallback<T>& command) {
    RemoveFunctionByCallback(command.key);
  }
  static void RenameFunction(const std::string& newName, const GameFrame::MsgHandlerKey& key);
  template <class T>
  static void RenameFunction(const std::string& newName, const GMCallback<T>& command) {
    RenameFunction(newName, command.key);
  }
  // For tools and tests: runs the button command of that name with `text`; false when there is none.
  static bool Run(const std::string& name, const std::string& text);
  // The commands' names in registration order (shown ones first).
  static std::vector<std::string> Labels();

  // ---- windows ----
  bool RegisterDebuggerWindow(const std::string& path, IDebuggerWindowUI* window, const Args& args = {});
  bool UnregisterDebuggerWindow(const std::string& path);
  void SelectDebuggerWindow(const std::string& path);
  IDebuggerWindowUI* GetDebuggerWindow(const std::string& path) const;
  IDebuggerWindowUI* SelectedWindow() const;

  // Whether the console object is active; off shuts every window down.
  bool ActiveWindow() const;
  void SetActiveWindow(bool active);
  bool ShowFullWindow() const { return showFullWindow_; }
  void SetShowFullWindow(bool show);
  bool HasShowFullWindow() const { return !hasNotShownFullWindow_; }
  bool ClickThrough() const { return clickThrough_; }
  void SetClickThrough(bool on) { clickThrough_ = on; }
  // Larger draws the console larger: the canvas's reference resolution is the base one over it.
  float UIScale() const { return uiScale_; }
  void SetUIScale(float scale);
  float IconScale() const;
  void SetIconScale(float scale);
  const std::shared_ptr<DebuggerSystemSkinUI>& Skin() const { return currentSkin_; }
  // Applied at once while the full window shows, else when it next opens.
  void SetSkin(std::shared_ptr<DebuggerSystemSkinUI> skin);
  const std::shared_ptr<DebuggerSystemSkinUI>& PendingSkin() const { return pendingSkin_; }
  int MiniGMFontSize() const;

  DebuggerWindowFull* WindowFull() const { return m_WindowFull.Get(); }
  DebuggerWindowIcon* WindowIcon() const { return m_WindowIcon.Get(); }
  GMWindowUI* GMWindow() const { return gmWindow_.Get(); }
  SettingWindowUI* SettingWindow() const { return settingWindow_.Get(); }
  ConsoleWindowUI* LogWindow() const { return logWindow_.Get(); }
  GameInfoWindow* GameInfo() const { return gameInfoWindow_.Get(); }
  LangWindow* LanguageWindow() const { return langWindow_.Get(); }
  const std::string& AppBuildTestApkVer() const { return appBuildTestApkVer_; }
  const DebuggerSystemSetting* Setting() const { return setting_.get(); }
  engine::Vector2 BaseReferenceResolution() const { return baseReferenceResolution_; }
  engine::CanvasScaler* Scaler() const { return scaler_.Get(); }
  float CurrentFps() const;

  DebuggerSystemUI();
  ~DebuggerSystemUI() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Forgets the root and the console's process-wide state (a restart of the program).
  static void ResetStatics();

 private:
  void SetSystemActive(bool active);
  void CreateWindows();
  void OnAppChangeTestMode(const GameFrame::MsgArgs* args);
  static void OnExitGame(const GameFrame::MsgArgs* args);
  void StopListening();

  bool initialised_ = false;
  bool started_ = false;
  bool duplicate_ = false;
  bool hasNotShownFullWindow_ = true;
  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::CanvasScaler> scaler_;
  engine::Vector2 baseReferenceResolution_{180, 320};
  float uiScale_ = 1;
  engine::Ref<DebuggerWindowIcon> m_WindowIcon;
  engine::Ref<DebuggerWindowFull> m_WindowFull;
  std::shared_ptr<DebuggerSystemSkinUI> m_Skin, currentSkin_, pendingSkin_;
  std::unique_ptr<DebuggerSystemSetting> setting_;
  engine::Ref<GMWindowUI> gmWindow_;
  engine::Ref<SettingWindowUI> settingWindow_;
  engine::Ref<ConsoleWindowUI> logWindow_;
  engine::Ref<GameInfoWindow> gameInfoWindow_;
  // The information and memory windows (plain objects drawing into their views).
  std::vector<std::unique_ptr<IDebuggerWindowUI>> infoWindows_;
  engine::Ref<LangWindow> langWindow_;
  std::unique_ptr<FpsCounter> fpsCounter_;
  bool showFullWindow_ = false;
  std::string appBuildTestApkVer_ = "0";
  bool clickThrough_ = false;
};
