#include "framework/ui/windows/ConfirmTips.h"

#include <map>
#include <memory>

#include "engine/assets/AssetLookups.h"
#include "engine/assets/Asset.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GameFrameLang.h"
#include "framework/ui/windows/UIEnums.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIObject.h"
#include "framework/ui/windows/UIOutlet.h"

namespace GameFrame {

namespace {

std::unique_ptr<ConfirmTips>& Slot() {
  static std::unique_ptr<ConfirmTips> instance;
  return instance;
}

// A built-in template placed under the story node of the UI root.
engine::GameObject* Place(const char* path) {
  auto templ = engine::BuiltinResources::Instance().FindTemplate(path);
  if (!templ) {
    CLog::Error(std::string("内置资源未找到:") + path);
    return nullptr;
  }
  engine::GameObject* panel = templ->Instantiate(nullptr);
  if (!panel) return nullptr;
  if (auto* ui = GameFrameEntry::HaveModule<UIModule>())
    if (engine::Transform* node = ui->_GetUINode(ToString(EUINode::UIStory))) panel->transform()->SetParent(node, false);
  return panel;
}

// The wait panel's spinner turns while the panel is up.
void Spin(engine::GameObject* panel, bool on) {
  engine::Transform* spinner = panel ? panel->transform()->Find("spinner") : nullptr;
  if (!spinner) return;
  engine::Tweens::Kill(spinner);
  if (!on) return;
  spinner->SetLocalEulerAngles({0, 0, 0});
  auto t = engine::Tweens::LocalRotate(spinner, {0, 0, -360}, 1.0f, engine::RotateMode::FastBeyond360);
  t->SetEase(engine::Ease::Linear);
  t->SetLoops(-1);
  t->SetUpdate(true);
}

}  // namespace

ConfirmTips& ConfirmTips::Instance() {
  if (!Slot()) Slot().reset(new ConfirmTips());
  return *Slot();
}

bool ConfirmTips::Created() { return Slot() != nullptr; }
void ConfirmTips::Reset() { Slot().reset(); }
engine::GameObject* ConfirmTips::ConfirmPanel() { return Slot() ? Slot()->confirmPanel.Get() : nullptr; }
engine::GameObject* ConfirmTips::WaitPanel() { return Slot() ? Slot()->waitPanel.Get() : nullptr; }

void ConfirmTips::BuildConfirm() {
  buttons.clear();
  contentText = nullptr;
  engine::GameObject* panel = Place(kConfirmTemplate);
  confirmPanel = panel;
  if (!panel) return;
  panel->transform()->SetLocalPosition(engine::Vector3::zero());
  panel->transform()->SetLocalScale(engine::Vector3::one());
  std::map<std::string, engine::Ref<engine::GameObject>> outlets;
  if (auto* holder = panel->GetComponent<IUIoutlet>())
    for (const auto& info : holder->OutletInfos()) outlets[info.Name] = info.GameObjectOf();
  auto outlet = [&](const std::string& name) -> engine::GameObject* {
    auto it = outlets.find(name);
    if (it == outlets.end()) {
      CLog::Error("未找到GameObject对象,请在UIOutlet中设置:" + name);
      return nullptr;
    }
    return it->second.Get();
  };
  struct Wanted {
    const char* name;
    std::function<void()> ConfirmTips::*action;
    const char* missing;
  };
  for (const Wanted& w : {Wanted{"btnTrue", &ConfirmTips::onConfirm, "未完成订单界面的确认按钮未找到"},
                          Wanted{"btnFalse", &ConfirmTips::onCancel, "未完成订单界面的取消按钮未找到"},
                          Wanted{"btnReconnect", &ConfirmTips::onReconnect, "未完成订单界面的重连按钮未找到"}}) {
    engine::GameObject* g = outlet(w.name);
    auto* button = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      CLog::Error(w.missing);
      continue;
    }
    buttons.emplace_back(button);
    button->onClick.Add([action = w.action] {
      if (Slot()) Slot()->Pressed(action);
    });
  }
  engine::GameObject* content = outlet("content");
  contentText = content ? content->GetComponent<engine::Text>() : nullptr;
  ExtensionMethods::SetVisible(panel, false);
}

void ConfirmTips::Pressed(std::function<void()> ConfirmTips::*action) {
  // Taken first: the action may ask again, and its new actions must stay.
  std::function<void()> call = this->*action;
  if (call) call();
  if (engine::GameObject* panel = confirmPanel.Get()) ExtensionMethods::SetVisible(panel, false);
}

void ConfirmTips::ShowConfirm(const std::string& content, std::function<void()> confirm, std::function<void()> cancel) {
  Instance().ShowConfirm(content, std::move(confirm), std::move(cancel), GameFrameLang::Get(GameFrameLang::GameFrameLangKey::True),
                         GameFrameLang::Get(GameFrameLang::GameFrameLangKey::Fasle));
}

void ConfirmTips::ShowConfirm(const std::string& content, std::function<void()> confirm, std::function<void()> cancel,
                              const std::string& confirmLabel, const std::string& cancelLabel) {
  if (!confirmPanel) BuildConfirm();
  engine::GameObject* panel = confirmPanel.Get();
  for (auto& b : buttons)
    if (auto* button = b.Get()) button->gameObject()->SetActive(false);
  const std::string* labels[2] = {&confirmLabel, &cancelLabel};
  for (size_t i = 0; i < 2 && i < buttons.size(); ++i) {
    engine::Button* button = buttons[i].Get();
    if (!button) continue;
    button->gameObject()->SetActive(true);
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true)) label->SetText(*labels[i]);
  }
  onConfirm = nullptr;
  onCancel = nullptr;
  if (auto* text = contentText.Get()) text->SetText(content);
  if (panel) {
    // Above the wait panel, which a slow purchase keeps up while it asks.
    panel->transform()->SetAsLastSibling();
    ExtensionMethods::SetVisible(panel, true);
  }
  onConfirm = std::move(confirm);
  onCancel = std::move(cancel);
}

void ConfirmTips::CloseConfirm() {
  if (!Slot()) return;
  ConfirmTips& self = *Slot();
  engine::GameObject* panel = self.confirmPanel.Get();
  if (!panel) return;
  self.onConfirm = nullptr;
  self.onCancel = nullptr;
  ExtensionMethods::SetVisible(panel, false);
}

void ConfirmTips::BuildWait() {
  engine::GameObject* panel = Place(kWaitTemplate);
  waitPanel = panel;
  if (!panel) return;
  panel->transform()->SetLocalScale(engine::Vector3::one());
  if (auto* rt = dynamic_cast<engine::RectTransform*>(panel->transform())) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
  ExtensionMethods::SetVisible(panel, false);
}

void ConfirmTips::ShowLoadingUI() {
  ConfirmTips& self = Instance();
  if (!self.waitPanel) self.BuildWait();
  if (engine::GameObject* panel = self.waitPanel.Get()) {
    ExtensionMethods::SetVisible(panel, true);
    Spin(panel, true);
  }
}

void ConfirmTips::CloseLoadingUI() {
  if (!Slot()) return;
  if (engine::GameObject* panel = Slot()->waitPanel.Get()) {
    Spin(panel, false);
    ExtensionMethods::SetVisible(panel, false);
  }
}

}  // namespace GameFrame
