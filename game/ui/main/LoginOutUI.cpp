/*
 * Walks the player through deleting the account, one panel at a time. Show resets the countdown,
 * and the routine started in Awake feeds it through Tick frame by frame; once it has run out and
 * the toggle is on, the log-out button replaces the timer. Two confirmations lead to
 * ConfirmLogout, which calls the callback given to Show. The answer arrives in LoginOutComplete,
 * which picks the final panel and sets deregistered_, the flag QuitGame acts on.
 */
#include "game/ui/main/LoginOutUI.h"

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/net/HttpManager.h"
#include "framework/net/LoginTransmitter.h"
#include "game/online/LoginControl.h"
#include "framework/data/GameFrameLang.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/windows/UIExtension.h"
#include "sdk/NUVSDKManager.h"

namespace {
// The order must match the Panel enum, because ShowPanel uses the enum value as the index of the
// panel found by the name here.
constexpr const char* kPanelNames[] = {"LogoutProtocolPanel", "confirmPanel1", "confirmPanel2", "LogoutSuc",
                                       "LogoutFail"};
}

LoginOutUI::LoginOutUI() {
  UINode = GameFrame::EUINode::UIMessage;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void LoginOutUI::Awake() {
  for (int i = 0; i < 5; ++i) panels_[i] = Get(kPanelNames[i]);
  timer_ = Get("LogoutTimer");
  logoutButton_ = Get("BtnLogout");
  // In portrait tips_ stays null, so the spacing change further down is skipped.
  if (!GameFrame::AppSetting::IsPortrait) tips_ = Get("TipsgGroup");
  toggle_ = Get<engine::Toggle>("ToggleChoise");
  timerText_ = Get<engine::Text>("LogoutTimerText");
  root_ = Get("LoginUIRoot");
  loading_ = Get("LoadingUI");
  if (auto* r = root_.Get()) r->SetActive(true);
  if (auto* l = loading_.Get()) l->SetActive(false);

  if (auto* sdk = NUVSDKManager::Existing())
    if (auto* policy = Get<engine::Button>("Btnyszc")) sdk->BindFunctionBtn(SDKOpenFunction::ShowPolicy, {policy});
  // The toggle can be switched before or after the countdown ends, so both this handler and Tick
  // refresh the button.
  if (auto* t = toggle_.Get()) t->onValueChanged.Add([this](bool) { RefreshLogoutButton(); });
  using GameFrame::UIExtension;
  UIExtension::AddClick(logoutButton_.Get(), [this] { ShowPanel(Confirm1); });
  UIExtension::AddClick(Get("BtnConfirmPanel1True"), [this] { ShowPanel(Confirm2); });
  UIExtension::AddClick(Get("BtnConfirmPanel2Logout"), [this] { ConfirmLogout(); });
  UIExtension::AddClick(Get("BtnQuitGame"), [this] { QuitGame(); });
  for (const char* cancel : {"BtnCancel", "BtnConfirmPanel1Cancel", "BtnConfirmPanel2Cancel", "BtnLogoutFailClose"})
    UIExtension::AddClick(Get(cancel), [this] { Hide(); });

  // The tips run longer in these languages: more room between them.
  using GameFrame::ELangType;
  const ELangType lang = GameFrame::LangModule::LangTypeStatic;
  if (auto* tips = tips_.Get(); tips && (lang == ELangType::ZH_CN || lang == ELangType::ZH_TW || lang == ELangType::KO))
    if (auto* group = tips->GetComponent<engine::VerticalLayoutGroup>()) group->spacing = 40;
  // The routine gets a weak pointer, so it does not keep a closed window alive.
  if (auto* host = GameFrame::UpdateManager::Instance()) host->StartRoutine(Countdown(weak_from_this()));
}

void LoginOutUI::Dispose() {
  running_ = false;
  // Another window may have taken the slot since, so it is cleared only while it still points
  // here; left set, it would dangle once this window is gone.
  if (attached_)
    if (auto* login = Proj_zelk::LoginControl::Instance(); login->loginOutUI == this) login->loginOutUI = nullptr;
  attached_ = false;
  BaseUI::Dispose();
}

void LoginOutUI::ShowWhenOpened(std::function<void()> confirm) {
  if (IsOpened()) return Show(std::move(confirm));
  // The optional, not the function inside it, marks a waiting request, so even an empty callback
  // brings up the agreement. A second call before opening replaces the first.
  pendingShow_ = std::move(confirm);
}

void LoginOutUI::OpenLater() {
  if (!pendingShow_) return;
  // Taken out before Show, so a later opening does not repeat the request.
  std::function<void()> confirm = std::move(*pendingShow_);
  pendingShow_.reset();
  Show(std::move(confirm));
}

// Registers as the receiver before sending, so the answer has a window to reach. With no
// transmitter, or when sending returns -1, the failure is reported here directly.
void LoginOutUI::RequestDeregistration() {
  Proj_zelk::LoginControl::Instance()->loginOutUI = this;
  attached_ = true;
  GameFrame::HttpManager* http = GameFrame::HttpManager::Current();
  GameFrame::LoginTransmitter* transmitter = http ? http->GetLoginTransmitter() : nullptr;
  if (!transmitter || transmitter->RequestLoginOut() == -1) {
    GameFrame::CLog::Error("Login:注销请求发送失败");
    LoginOutComplete(false);
  }
}

void LoginOutUI::Show(std::function<void()> confirm) {
  if (auto* l = loading_.Get()) l->SetActive(false);
  ShowPanel(Protocol);
  if (auto* t = timer_.Get()) t->SetActive(true);
  if (auto* b = logoutButton_.Get()) b->SetActive(false);
  running_ = true;
  secondsLeft_ = kCountdownSeconds;
  // While this is false, a toggle that is already on can't bring up the log-out button.
  done_ = false;
  confirm_ = std::move(confirm);
}

void LoginOutUI::LoginOutComplete(bool success) {
  if (auto* l = loading_.Get()) l->SetActive(false);
  deregistered_ = success;
  ShowPanel(success ? Success : Fail);
}

// An index outside 0 to 4 leaves all the panels hidden.
void LoginOutUI::ShowPanel(int index) {
  for (auto& p : panels_)
    if (auto* go = p.Get()) go->SetActive(false);
  if (index >= 0 && index < 5)
    if (auto* go = panels_[index].Get()) go->SetActive(true);
}

void LoginOutUI::RefreshLogoutButton() {
  const bool ready = done_ && toggle_.Get() && toggle_.Get()->IsOn();
  if (auto* t = timer_.Get()) t->SetActive(!ready);
  if (auto* b = logoutButton_.Get()) b->SetActive(ready);
}

void LoginOutUI::ConfirmLogout() {
  if (confirm_) confirm_();
  if (auto* l = loading_.Get()) l->SetActive(true);
}

void LoginOutUI::QuitGame() {
  if (deregistered_) {
    // The SDK object's log-out handler clears the local data folders and quits.
    engine::JavaBridge::SendMessage("NUVSDKManager", "serverLoginStateExitCallBack", std::nullopt);
    return;
  }
  // The account still exists (the request failed or was never answered): its saves stay.
  GameFrame::CLog::Log(GameFrame::LogTAG::Login, "LoginOutUI: quit without deregistration, local saves kept");
  engine::Application::Quit();
}

void LoginOutUI::Hide() { CloseSelf(); }

void LoginOutUI::Tick(float deltaSeconds) {
  if (!running_) return;
  secondsLeft_ -= deltaSeconds;
  const std::string text = GameFrame::GameFrameLang::Get("Logout.uninstall");
  if (secondsLeft_ > 0) {
    // The cast drops the fraction: 14.98 s left shows as (14), and the last second shows as (0).
    if (auto* t = timerText_.Get()) t->SetText(text + "(" + std::to_string(static_cast<int>(secondsLeft_)) + ")");
    return;
  }
  secondsLeft_ = 0;
  if (auto* t = timerText_.Get()) t->SetText(text);
  // Stopping the countdown makes later Ticks return early, so this ending runs once per Show.
  running_ = false;
  done_ = true;
  RefreshLogoutButton();
}

engine::Routine LoginOutUI::Countdown(std::weak_ptr<BaseUI> self) {
  for (;;) {
    co_await engine::NextFrame{};
    // The strong pointer lasts for one pass of the loop and is released before the next wait, so
    // the window can be destroyed between frames. The routine ends once the window or its game
    // object is gone.
    auto window = std::static_pointer_cast<LoginOutUI>(self.lock());
    if (!window || !window->GetGameObject()) co_return;
    window->Tick(engine::Time::DeltaTime());
  }
}
