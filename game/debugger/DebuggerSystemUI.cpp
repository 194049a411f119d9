/*
 * Runs the console's root from creation to shutdown. Awake claims the single root slot, adds the
 * message listeners, loads skin and settings, and lets the release flag decide whether the object
 * stays active; Start then builds the windows and registers them with the frame. From there Update
 * drives either the frame or the floating icon, depending on showFullWindow_. A skin set while the
 * frame is hidden waits in pendingSkin_ and becomes currentSkin_ when the frame shows. The root
 * slot and the first-show event live in one process-wide struct, while the GM command calls pass
 * straight to GMWindowUI.
 */
#include "game/debugger/DebuggerSystemUI.h"

#include <any>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ServiceRegistration.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/ConsoleLogServices.h"
#include "game/debugger/DebuggerAssets.h"
#include "game/debugger/DebuggerSystemSetting.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/DebuggerWindowFull.h"
#include "game/debugger/DebuggerWindowIcon.h"
#include "game/debugger/LangWindow.h"
#include "game/debugger/SettingWindowUI.h"
#include "game/debugger/ToggleBtn.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "game/debugger/info/GameInfoWindow.h"
#include "game/debugger/info/InformationWindowUI.h"
#include "game/debugger/info/InformationWindows.h"
#include "game/debugger/info/RuntimeMemoryWindows.h"
#include "game/debugger/log/ConsoleWindowUI.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKToolManager.h"

namespace {

struct Statics {
  engine::Ref<DebuggerSystemUI> instance;
  bool hasRoot = false;
  engine::Event<> onFirstShow;
};
Statics& S() {
  static Statics s;
  return s;
}

const char* const kTestModeMessage = "AppChangeTestMode";
const char* const kExitGameMessage = "ExitGame";

// The console's windows, in the order the navigation lists them.
struct WindowRow {
  const char* path;
  const char* templateName;
};
constexpr WindowRow kGMRow{"GM", "DebuggerGMWindow"};
constexpr WindowRow kLogRow{"Log", "DebuggerLogWindow"};
constexpr WindowRow kGameInfoRow{"GameInfo", "DebuggerGameInfoWindow"};
constexpr const char* kInformationTemplate = "DebuggerInformationWindow";
// SetUIScale looks the settings window up by this same path.
constexpr WindowRow kSettingRow{"Other/Setting", "DebuggerSettingWindow"};
constexpr WindowRow kLangRow{"Other/Lang", "DebuggerLangWindow"};

// Reads the first argument as an int. any_cast matches the exact type, so int32_t 5 gives 5 and
// true gives 1, while a float or a string gives none. An int64_t is narrowed to int.
std::optional<int> IntArgument(const GameFrame::MsgArgs* args) {
  if (!args || args->empty()) return std::nullopt;
  const std::any& a = args->front();
  if (const auto* v = std::any_cast<int32_t>(&a)) return *v;
  if (const auto* v = std::any_cast<int64_t>(&a)) return static_cast<int>(*v);
  if (const auto* v = std::any_cast<bool>(&a)) return *v ? 1 : 0;
  return std::nullopt;
}

std::string FpsText(float fps) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "FPS: %.2f", static_cast<double>(fps));
  return buf;
}

}  // namespace

DebuggerSystemUI* DebuggerSystemUI::I() { return S().instance.Get(); }
bool DebuggerSystemUI::HasRoot() { return S().hasRoot && S().instance; }
engine::Event<>& DebuggerSystemUI::OnFirstShowFullWindow() { return S().onFirstShow; }

void DebuggerSystemUI::ResetStatics() {
  // Replacing the whole struct also drops the listeners of the first-show event. The root object
  // itself is not destroyed here.
  S() = Statics{};
  GMWindowUI::ClearStaticMember();
  ToggleBtn::Reset();
  DebuggerAssets::Reset();
}

engine::GameObject* DebuggerSystemUI::CreateRoot() { return DebuggerAssets::Instantiate(kTemplate, nullptr); }

// ---- GM commands ----

void DebuggerSystemUI::AddFunction(const std::string& name, GMTextCommand command, GMTags tags) {
  GMWindowUI::RegistGM(name, std::move(command), std::move(tags));
}
void DebuggerSystemUI::AddFunction(const std::string& name, bool isOn, GMToggleCommand command, GMTags tags) {
  GMWindowUI::RegistGM(name, isOn, std::move(command), std::move(tags));
}
void DebuggerSystemUI::AddFunction(std::shared_ptr<IGMWindowItem> item) { GMWindowUI::RegistGM(std::move(item)); }
void DebuggerSystemUI::RemoveFunctionByName(const std::string& name) { GMWindowUI::UnregistGMByName(name); }
void DebuggerSystemUI::RemoveFunctionByCallback(const GameFrame::MsgHandlerKey& key) {
  GMWindowUI::UnregistGMByCallback(key);
}
void DebuggerSystemUI::RenameFunction(const std::string& newName, const GameFrame::MsgHandlerKey& key) {
  GMWindowUI::RenameGM(newName, key);
}
bool DebuggerSystemUI::Run(const std::string& name, const std::string& text) { return GMWindowUI::Run(name, text); }
std::vector<std::string> DebuggerSystemUI::Labels() { return GMWindowUI::Names(); }

// ---- creation and activation ----

void DebuggerSystemUI::Awake() {
  if (initialised_) return;
  if (HasRoot()) {
    engine::Log::Warning("场景里面有多个日志系统，删除后创建的一个");
    // Tells Start and OnDestroy to do nothing for this object, so the first root's state and
    // listeners stay untouched.
    duplicate_ = true;
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
    return;
  }
  S().hasRoot = true;
  S().instance = this;
  initialised_ = true;

  // Removing first keeps one handler per message. The exit handler's key holds no object, so this
  // also clears one that an earlier root left behind.
  StopListening();
  GameFrame::MsgDispatcher::AddEventListener(kTestModeMessage, this, &DebuggerSystemUI::OnAppChangeTestMode);
  GameFrame::MsgDispatcher::AddEventListener(
      kExitGameMessage, [](const GameFrame::MsgArgs* a) { OnExitGame(a); },
      GameFrame::MsgHandlerKey::Of(nullptr, &DebuggerSystemUI::OnExitGame));

  m_Canvas = gameObject()->GetComponent<engine::Canvas>();
  m_WindowIcon = ChildControl::Find<DebuggerWindowIcon>(this, "Icon");
  m_WindowFull = ChildControl::Find<DebuggerWindowFull>(this, "Full");
  m_Skin = DebuggerAssets::LoadSkin("DebuggerSkinDefault");
  setting_ = DebuggerAssets::LoadSetting();
  if (setting_) {
    if (auto* upload = GameFrame::ServiceSlotOf<IConsoleLogUpload>().Get()) upload->Init(*setting_);
    if (setting_->defaultSkin) m_Skin = setting_->defaultSkin;
  }
  // The skin is also set as pending because SetShowFullWindow applies only a pending skin; without
  // it the first opening would leave the frame unskinned.
  currentSkin_ = pendingSkin_ = m_Skin;

  scaler_ = gameObject()->GetComponent<engine::CanvasScaler>();
  // Kept unscaled, as SetUIScale works from this base each time.
  if (engine::CanvasScaler* s = scaler_.Get()) baseReferenceResolution_ = s->referenceResolution;

  fpsCounter_ = std::make_unique<FpsCounter>(0.5f);
  if (DebuggerWindowFull* full = m_WindowFull.Get()) full->Init();
  GMWindowUI::RegisterEvent();
  engine::Object::DontDestroyOnLoad(gameObject());
  // Comes last because it calls into the frame and the icon found above. In a release version it
  // switches the object off, but the listeners stay, so the test-mode message can still bring the
  // console back.
  SetSystemActive(!GameFrame::GlobalData::IsReleaseVersion());
}

void DebuggerSystemUI::SetSystemActive(bool active) {
  if (active) {
    if (auto* capture = GameFrame::ServiceSlotOf<IConsoleLogCapture>().Get()) capture->InitStaticMember();
    if (GameFrame::GlobalData::IsReleaseVersion()) {
      SDKToolManager::ShowToast("警告！，正式包开了非正式模式");
      if (ReportManager* reports = ReportManager::Instance()) reports->ReportGMToolOpen();
    }
  }
  SetActiveWindow(active);
  if (ActiveWindow()) {
    // Each activation starts with the icon showing and the frame closed.
    SetShowFullWindow(false);
    GameFrame::MsgDispatcher::SendMessage("GF_GMWindowShow");
  }
}

void DebuggerSystemUI::Start() {
  if (duplicate_ || started_) return;
  started_ = true;
  // Without a build label the text stays at its initial "0".
  if (const auto& label = GameFrame::AppSetting::appBuildTestApkVer) appBuildTestApkVer_ = *label;
  CreateWindows();
  // Must follow CreateWindows, which sets gmWindow_; before that the icon would be given a null
  // window.
  if (DebuggerWindowIcon* icon = m_WindowIcon.Get()) icon->Init(kIconTitle, appBuildTestApkVer_, gmWindow_.Get());
}

void DebuggerSystemUI::CreateWindows() {
  DebuggerWindowFull* full = m_WindowFull.Get();
  if (!full) return;
  engine::Transform* content = full->ContentRect();
  // Creates one window under the frame's content, stores it in its member and registers it. When
  // the template or its component is missing, that window is skipped and the others are still
  // made.
  auto make = [&]<class T>(const WindowRow& row, engine::Ref<T>& out) {
    engine::GameObject* g = DebuggerAssets::Instantiate(row.templateName, content);
    T* window = g ? g->GetComponent<T>() : nullptr;
    if (!window) return;
    out = window;
    RegisterDebuggerWindow(row.path, window, {});
  };
  make(kGMRow, gmWindow_);
  make(kLogRow, logWindow_);
  make(kGameInfoRow, gameInfoWindow_);
  make(kSettingRow, settingWindow_);
  make(kLangRow, langWindow_);
  // The information and memory windows draw into one view; Quality keeps its buttons in a view of its own.
  auto view = [&]() -> InformationWindowUI* {
    engine::GameObject* g = DebuggerAssets::Instantiate(kInformationTemplate, content);
    return g ? g->GetComponent<InformationWindowUI>() : nullptr;
  };
  InformationWindowUI* shared = view();
  InformationWindowUI* quality = view();
  // Both views are needed: if either is missing, none of the information and memory windows is
  // registered.
  if (!shared || !quality) return;
  for (auto& [path, window] : MakeInformationWindows(shared, quality)) {
    // The frame is given a raw pointer and infoWindows_ becomes the owner. Moving the unique_ptr
    // does not move the window, so the registered pointer stays valid.
    RegisterDebuggerWindow(path, window.get(), {});
    infoWindows_.push_back(std::move(window));
  }
  for (auto& [path, window] : MakeRuntimeMemoryWindows(shared)) {
    RegisterDebuggerWindow(path, window.get(), {});
    infoWindows_.push_back(std::move(window));
  }
}

bool DebuggerSystemUI::ActiveWindow() const { return gameObject()->ActiveSelf(); }

void DebuggerSystemUI::SetActiveWindow(bool active) {
  // The frame is shut down only on the change from active to inactive, and before the object goes
  // off, so a repeated call does not shut it down twice.
  if (!active && ActiveWindow())
    if (DebuggerWindowFull* full = m_WindowFull.Get()) full->OnShutDown();
  gameObject()->SetActive(active);
}

void DebuggerSystemUI::Update() {
  const float real = engine::Time::UnscaledDeltaTime();
  // Runs before the branch below, so frames are counted in both modes. Both arguments are
  // unscaled, which keeps the figure independent of the game's time scale.
  if (fpsCounter_) fpsCounter_->Update(real, real);
  if (showFullWindow_) {
    if (DebuggerWindowFull* full = m_WindowFull.Get()) full->OnUpdate(engine::Time::DeltaTime(), real);
    return;
  }
  DebuggerWindowIcon* icon = m_WindowIcon.Get();
  if (!icon) return;
  const IConsoleLogCapture* capture = GameFrame::ServiceSlotOf<IConsoleLogCapture>().Get();
  const bool errors = capture && capture->HasLogsError();
  // Red while the log capture holds errors, white otherwise, including when there is no capture
  // service.
  icon->Refresh(FpsText(CurrentFps()), errors ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
}

float DebuggerSystemUI::CurrentFps() const { return fpsCounter_ ? fpsCounter_->CurrentFps() : 0; }

void DebuggerSystemUI::SetShowFullWindow(bool show) {
  // Set before the frame is called, because the frame may call this setter again and its value
  // must win.
  showFullWindow_ = show;
  if (DebuggerWindowFull* full = m_WindowFull.Get()) full->SetWindowActive(show);
  // Showing with no window closes the frame again, through this setter.
  if (DebuggerWindowIcon* icon = m_WindowIcon.Get()) icon->SetActive(!showFullWindow_);
  // The member is tested as well as the argument: if the frame closed itself during the call, show
  // is still true but showFullWindow_ is false, and neither the skin nor the first-show event may
  // follow.
  if (!show || !showFullWindow_) return;
  GMWindowUI::RegisterEvent();
  // SetSkin takes its argument by value, so its reset of pendingSkin_ does not release the skin
  // being applied.
  if (pendingSkin_) SetSkin(pendingSkin_);
  if (hasNotShownFullWindow_) {
    // Cleared before the event, so that listeners already see HasShowFullWindow as true, which
    // SetFont checks, and a nested opening cannot raise the event again.
    hasNotShownFullWindow_ = false;
    S().onFirstShow.Invoke();
  }
}

void DebuggerSystemUI::SetSkin(std::shared_ptr<DebuggerSystemSkinUI> skin) {
  if (!showFullWindow_) {
    pendingSkin_ = std::move(skin);
    return;
  }
  currentSkin_ = skin;
  pendingSkin_.reset();
  // An empty skin clears the current one but leaves the windows as they look.
  if (!skin) return;
  engine::Ref<DebuggerSystemUI> self(this);
  skin->GetSkinRuntimeData([self](DebuggerSystemSkinUI& s) {
    DebuggerSystemUI* root = self.Get();
    // GetSkinRuntimeData is virtual and an override may call back later, so the root may be gone
    // or may have another skin by then; such a late answer is dropped.
    if (!root || root->currentSkin_.get() != &s) return;
    if (DebuggerWindowFull* full = root->m_WindowFull.Get()) full->ApplySkin(s);
  });
}

void DebuggerSystemUI::SetUIScale(float scale) {
  uiScale_ = scale;
  // Dividing the stored base keeps repeated calls from adding up: with a base of 180 x 320, a
  // scale of 2 gives 90 x 160, and 1 restores the base. The test for a positive scale prevents a
  // division by zero.
  if (engine::CanvasScaler* s = scaler_.Get(); s && scale > 0) s->referenceResolution = baseReferenceResolution_ / scale;
  if (auto* setting = dynamic_cast<SettingWindowUI*>(GetDebuggerWindow(kSettingRow.path))) setting->SaveUIScale();
}

float DebuggerSystemUI::IconScale() const {
  const DebuggerWindowIcon* icon = m_WindowIcon.Get();
  // One axis is enough, since SetIconScale sets all three alike.
  return icon ? icon->transform()->LocalScale().x : 1;
}

void DebuggerSystemUI::SetIconScale(float scale) {
  if (DebuggerWindowIcon* icon = m_WindowIcon.Get()) icon->transform()->SetLocalScale({scale, scale, scale});
}

int DebuggerSystemUI::MiniGMFontSize() const {
  const SettingWindowUI* s = settingWindow_.Get();
  // 10 applies until CreateWindows has made the settings window.
  return s ? s->MiniGMFontSize() : 10;
}

// ---- windows ----

bool DebuggerSystemUI::RegisterDebuggerWindow(const std::string& path, IDebuggerWindowUI* window, const Args& args) {
  DebuggerWindowFull* full = m_WindowFull.Get();
  return full && full->RegisterDebuggerWindow(path, window, args);
}
bool DebuggerSystemUI::UnregisterDebuggerWindow(const std::string& path) {
  DebuggerWindowFull* full = m_WindowFull.Get();
  return full && full->UnregisterDebuggerWindow(path);
}
void DebuggerSystemUI::SelectDebuggerWindow(const std::string& path) {
  if (DebuggerWindowFull* full = m_WindowFull.Get()) full->SelectWindow(path);
}
IDebuggerWindowUI* DebuggerSystemUI::GetDebuggerWindow(const std::string& path) const {
  const DebuggerWindowFull* full = m_WindowFull.Get();
  return full ? full->GetWindow(path) : nullptr;
}
IDebuggerWindowUI* DebuggerSystemUI::SelectedWindow() const {
  const DebuggerWindowFull* full = m_WindowFull.Get();
  return full ? full->SelectedWindow() : nullptr;
}

// ---- messages ----

void DebuggerSystemUI::OnAppChangeTestMode(const GameFrame::MsgArgs* args) {
  const std::optional<int> v = IntArgument(args);
  if (!v) return;
  engine::Log::Info("收到消息改变APP测试模式:" + std::to_string(*v));
  // Only the value 1 acts, and only on an inactive console; 0 does not switch an active one off.
  if (*v != 1 || ActiveWindow()) return;
  SDKToolManager* tools = SDKToolManager::Instance();
  if (!tools) return;  // no platform to ask: as a no
  engine::Ref<DebuggerSystemUI> self(this);
  tools->IsCanShowGM([self](bool allowed) {
    DebuggerSystemUI* root = self.Get();
    // The answer may arrive later, so the root and its state are checked again.
    if (!allowed || !root || root->ActiveWindow()) return;
    root->SetSystemActive(true);
    // Switching the console off ran OnShutDown on the frame; OnReopen is its counterpart once the
    // object is active again.
    if (DebuggerWindowFull* full = root->m_WindowFull.Get()) full->OnReopen();
  });
}

void DebuggerSystemUI::OnExitGame(const GameFrame::MsgArgs*) {
  DebuggerSystemUI* root = I();
  if (root) root->StopListening();
  if (!root) return;
  // An inactive console had its frame shut down when it was switched off.
  if (root->ActiveWindow())
    if (DebuggerWindowFull* full = root->m_WindowFull.Get()) full->OnShutDown();
  DebuggerWindowFull::ClearStaticMember();
  GMWindowUI::ClearStaticMember();
  engine::Object::Destroy(root->gameObject());
  // The slot is freed here and not left to OnDestroy, so that a new root can pass the check in
  // Awake at once.
  S().hasRoot = false;
  S().instance = nullptr;
}

void DebuggerSystemUI::StopListening() {
  GameFrame::MsgDispatcher::RemoveEventListener(kTestModeMessage, this, &DebuggerSystemUI::OnAppChangeTestMode);
  GameFrame::MsgDispatcher::RemoveEventListener(kExitGameMessage,
                                                GameFrame::MsgHandlerKey::Of(nullptr, &DebuggerSystemUI::OnExitGame));
}

void DebuggerSystemUI::OnDestroy() {
  // The exit handler's key is the same for every root, so StopListening on a duplicate would
  // remove the real root's handler.
  if (duplicate_) return;
  StopListening();
  // After OnExitGame a newer root may hold the slot, and the old one must not clear it.
  if (S().instance.Get() == this) {
    S().instance = nullptr;
    S().hasRoot = false;
  }
}

DebuggerSystemUI::DebuggerSystemUI() = default;
// Defined here because the header only declares the types held by unique_ptr, and deleting them
// needs their full definitions.
DebuggerSystemUI::~DebuggerSystemUI() = default;
