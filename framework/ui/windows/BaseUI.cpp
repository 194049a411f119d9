#include "framework/ui/windows/BaseUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycaster.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/ui/windows/UIModule.h"

namespace GameFrame {

namespace {
UIModule* Module() { return GameFrameEntry::HaveModule<UIModule>(); }
}  // namespace

void BaseUI::Dispose() {
  if (routines_) routines_->StopAllRoutines();
  UIObject::Dispose();
  _args.clear();
}

engine::RoutineHandle BaseUI::StartRoutine(engine::Routine routine) {
  if (!routines_) routines_ = std::make_unique<engine::RoutineHost>();
  return routines_->StartRoutine(std::move(routine));
}

void BaseUI::SetVisible(bool visible) {
  VisibleBefore(visible);
  VisibleImp(visible);
  m_isVisible = visible;
  MsgDispatcher::SendMessage("GF_VisibleUI", static_cast<BaseUI*>(this), visible);
}

void BaseUI::showLoading() {
  if (!EnableLoading) return;
  if (auto* m = Module()) ExtensionMethods::SetVisible(m->Loading(), true);
}

void BaseUI::closeLoading() {
  if (!EnableLoading) return;
  if (auto* m = Module()) ExtensionMethods::SetVisible(m->Loading(), false);
}

std::string BaseUI::PathFor(const std::string& nameSpace, const std::string& className) {
  auto dot = nameSpace.rfind('.');
  std::string first = dot == std::string::npos ? nameSpace : nameSpace.substr(dot + 1);
  return first + "/" + className;
}

engine::Routine BaseUI::CloseAnimCustomize() { co_return; }
engine::Routine BaseUI::OpenAnimCustomize() { co_return; }

void BaseUI::CloseSelf() {
  if (CloseAction) CloseAction();
  if (auto* m = Module()) m->CloseForName(className_);
}

void BaseUI::_openUI(MsgArgs args) {
  _args = std::move(args);
  showLoading();
  UIModule* m = Module();
  if (!m) return;
  std::weak_ptr<BaseUI> weak = weak_from_this();
  m->LoadUI(UIPath(), ToString(UINode), [weak](engine::GameObject* instance, UITemplateHold hold) {
    if (auto self = weak.lock()) {
      self->OnTemplateLoaded(instance, std::move(hold));
      return;
    }
    // The window has ended its close sequence while its template loaded.
    if (instance) engine::Object::Destroy(instance);
    hold.Release();
  });
}

void BaseUI::OnTemplateLoaded(engine::GameObject* instance, UITemplateHold hold) {
  if (m_isDispose) {
    // Closed while loading: this late copy and its hold go at once, so
    // nothing is left holding the template.
    if (instance) engine::Object::DestroyImmediate(instance);
    hold.Release();
    return;
  }
  templateHold = std::move(hold);
  if (!instance) return;
  initGameObject(instance);
  SetupWindowCanvas();
  closeLoading();
  Refresh();
  if (auto* updates = UpdateManager::Instance())
    updates->StartRoutine(OpenRoutine(shared_from_this(), engine::Ref<engine::GameObject>(instance)));
}

engine::Routine BaseUI::OpenRoutine(std::shared_ptr<BaseUI> self, engine::Ref<engine::GameObject> instance) {
  if (self->OpenAnim == EUIAnim::Customize)
    co_await self->OpenAnimCustomize();
  else
    co_await UIModule::UIAnim(instance, self->OpenAnim, self->openAniTime);
  // A window that began to close meanwhile is not announced as open: its
  // outlets are gone, and "OpenUI" after "CloseUI" would count it open for good.
  if (self->m_isDispose || self->closing_) co_return;
  self->OpenLater();
  self->opened_ = true;
  MsgDispatcher::SendMessage("OpenUI", static_cast<BaseUI*>(self.get()));
}

void BaseUI::SetupWindowCanvas() {
  if (UINode != EUINode::UIWindow) return;
  engine::GameObject* g = gameObject.Get();
  UIModule* m = Module();
  if (!g || !m) return;
  auto* c = g->GetOrAddComponent<engine::Canvas>();
  c->SetOverrideSorting(true);
  windowOrder = m->GetWindowNum() + 1;
  const int order = m->UIWindowCanvasSortingOrderBy300 ? 200 * (windowOrder - 1) + 100 : 3 * (windowOrder - 1) + 10;
  c->SetSortingOrder(order);
  c->SetSortingLayerName("UIWindow");
  g->GetOrAddComponent<engine::GraphicRaycaster>();
}

void BaseUI::_closeUI() {
  closing_ = true;
  if (auto* updates = UpdateManager::Instance()) updates->StartRoutine(CloseRoutine(shared_from_this()));
}

engine::Routine BaseUI::CloseRoutine(std::shared_ptr<BaseUI> self) {
  self->CloseBefore();
  if (self->CloseAnim == EUIAnim::Customize)
    co_await self->CloseAnimCustomize();
  else
    co_await UIModule::UIAnim(self->gameObject, self->CloseAnim, self->closeAniTime);
  self->m_isDispose = true;
  co_await engine::EndOfFrame{};
  self->SetVisible(false);
  if (auto* g = self->gameObject.Get()) engine::Object::Destroy(g);
  self->Dispose();
  co_await engine::EndOfFrame{};
  // Only this window's own hold goes back: a new instance of the class may
  // already hold the same template. A template still loading is given back
  // when it arrives.
  self->templateHold.Release();
  MsgDispatcher::SendMessage("CloseUI", static_cast<BaseUI*>(self.get()));
  if (auto* m = Module()) m->ForgetClosing(self.get());
}

void BaseUI::CloseNow() {
  closing_ = true;
  CloseBefore();
  m_isDispose = true;
  if (auto* g = gameObject.Get()) engine::Object::Destroy(g);
  Dispose();
}

void BaseItem::Dispose() {
  if (auto* g = gameObject.Get()) engine::Object::Destroy(g);
  UIObject::Dispose();
}

void BaseItem::InstantiateNoNewItem(engine::GameObject* existing) { initGameObject(existing); }

}  // namespace GameFrame
