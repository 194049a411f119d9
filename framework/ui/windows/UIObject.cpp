/*
 * Ties a code object to a scene instance, runs its hooks and lets go again. Visibility is a matter
 * of scale, so a hidden object stays active. Dispose drops the references and leaves the scene
 * object itself in place.
 */
#include "framework/ui/windows/UIObject.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIOutlet.h"

namespace GameFrame {

void ExtensionMethods::SetVisible(engine::GameObject* object, bool visible) {
  if (!object) return;
  if (!object->ActiveSelf()) object->SetActive(true);
  object->transform()->SetLocalScale(visible ? engine::Vector3::one() : engine::Vector3::zero());
}

void UIObject::initGameObject(engine::GameObject* instance) {
  if (!instance) return;
  gameObject = instance;
  transform = instance->transform();
  Normalize();
  rectTransform = dynamic_cast<engine::RectTransform*>(instance->transform());
  objectList.clear();
  // Read before the hooks, which may call Get. Of two entries with the same name the later wins.
  if (auto* holder = instance->GetComponent<IUIoutlet>())
    for (const auto& info : holder->OutletInfos()) objectList[info.Name] = info.GameObjectOf();
  instance->SetActive(true);
  InitializeComponent();
  Initialize();
  // Overrides the scale of one set by Normalize, so a hook above can clear m_isVisible to start
  // hidden.
  SetVisible(m_isVisible);
  InitializeSkin();
  Awake();
}

engine::GameObject* UIObject::Get(const std::string& name) const {
  auto it = objectList.find(name);
  if (it == objectList.end()) {
    CLog::Error("未找到GameObject对象,请在UIOutlet中设置:" + name);
    return nullptr;
  }
  // A listed outlet whose object is gone gives null without a log.
  return it->second.Get();
}

void UIObject::VisibleImp(bool visible) {
  if (auto* g = gameObject.Get()) ExtensionMethods::SetVisible(g, visible);
}

void UIObject::Normalize() {
  if (auto* t = transform.Get()) t->SetLocalScale(engine::Vector3::one());
}

void UIObject::Dispose() {
  gameObject = nullptr;
  transform = nullptr;
  rectTransform = nullptr;
  objectList.clear();
  m_isDispose = true;
}

void UIObject::SetVisible(bool visible) {
  VisibleBefore(visible);
  VisibleImp(visible);
  // Written last, so VisibleBefore can still compare the old state with the new.
  m_isVisible = visible;
}

}  // namespace GameFrame
