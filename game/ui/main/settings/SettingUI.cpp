/*
 * Wires the settings window's buttons to the option switches, the purchase restore, the
 * deregistration window and the platform SDK. Some buttons have their whole action here, while
 * others get an empty handler here and their real work from the function bound through
 * NUVSDKManager. The switches belong to the window and are stopped before its base is torn down.
 */
#include "game/ui/main/settings/SettingUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIModule.h"
#include "game/items/ItemManager.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/LoginOutUI.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "sdk/AppUserManager.h"
#include "sdk/IapManager.h"
#include "sdk/IapNewProcedureBase.h"
#include "sdk/NUVSDKManager.h"

SettingUI::SettingUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void SettingUI::Awake() {
  switches.Show();
  switches.Bind();
  ScreenParts::OnClick(Get("btn_cancel"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("btn_ResumeBuy"), [this] { OnRestore(); });
  ScreenParts::OnClick(Get("btn_share"), [] {
    if (AppUserManager* user = AppUserManager::Instance()) user->ShowShareApp(0, "", "");
  });
  ScreenParts::OnClick(Get("btn_LoginOut"), [] { OpenDeregistration(); });
  // The platform's own click action does the work of these; the window adds the sound.
  for (const char* name : {"btn_feedBack", "btn_privacy", "btn_userAgreement", "btn_GDPR"})
    ScreenParts::OnClick(Get(name), [] {});
  // Existing may give null. The buttons then keep just the handlers set above, so share still
  // calls ShowShareApp while feedback, privacy, agreement and GDPR have no further action.
  NUVSDKManager* sdk = NUVSDKManager::Existing();
  if (!sdk) return;
  const std::pair<const char*, SDKOpenFunction> platform[] = {{"btn_share", SDKOpenFunction::ShowShare},
                                                              {"btn_feedBack", SDKOpenFunction::ShowFeedback},
                                                              {"btn_privacy", SDKOpenFunction::ShowPolicy},
                                                              {"btn_GDPR", SDKOpenFunction::GDPRUser},
                                                              {"btn_userAgreement", SDKOpenFunction::ShowUserProtocol}};
  // A button this window lacks is skipped, and the others are still bound.
  for (const auto& [name, function] : platform)
    if (auto* button = Get<engine::Button>(name)) sdk->BindFunctionBtn(function, {button});
}

void SettingUI::OpenDeregistration() {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  LoginOutUI* window = ui ? ui->Show<LoginOutUI>() : nullptr;
  if (!window) return;
  // The callback may run after the window has gone, so it holds a weak pointer and does not keep
  // the window alive.
  std::weak_ptr<GameFrame::BaseUI> weak = window->weak_from_this();
  // The agreement shows once the window has loaded; its confirm sends the request.
  window->ShowWhenOpened([weak] {
    // The lock fails once the window is destroyed; m_isDispose covers one that is disposed but
    // still held by another owner.
    if (auto w = std::dynamic_pointer_cast<LoginOutUI>(weak.lock()); w && !w->m_isDispose) w->RequestDeregistration();
  });
}

void SettingUI::Dispose() {
  switches.Kill();
  BaseUI::Dispose();
}

void SettingUI::OnRestore() {
  // The flag is raised before the request, so a restore that answers at once already finds it set.
  if (ItemManager* items = ItemManager::Instance()) items->isRecoverPurchase = true;
  IapManager* iap = IapManager::Instance();
  if (iap && iap->IapImp) iap->IapImp->RequestRestoreBuy();
  else GameFrame::CLog::Warning("IAP:没有购买实现,无法恢复购买");
}
