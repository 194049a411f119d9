/*
 * Plays a short effect where the player taps, offered to the board as the click effect service.
 * Each effect object moves between the idle queue and the screen: a tap takes one or copies the
 * template, and a timed routine hides it and puts it back.
 */
#include "game/ui/main/EffectUI.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/ui/windows/UIExtension.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

EffectUI::EffectUI() {
  UINode = GameFrame::EUINode::UIMessage;
  OpenAnim = GameFrame::EUIAnim::None;
  CloseAnim = GameFrame::EUIAnim::None;
}

void EffectUI::Awake() {
  if (engine::GameObject* tpl = Get("clickEffect")) tpl->SetActive(false);
  registration_ = LevelScreens::Register<IClickEffect>(*this);
}

void EffectUI::Dispose() {
  // The service is withdrawn first, so the board can no longer ask a closing window for an effect.
  registration_ = {};
  idle_.clear();
  BaseUI::Dispose();
}

void EffectUI::PlayClickEffect(float x, float y) {
  engine::GameObject* tpl = Get("clickEffect");
  engine::GameObject* area = Get("rectTrans");
  if (!tpl || !area) return;
  engine::GameObject* effect = nullptr;
  // A queued object may have been destroyed meanwhile; such empty references are dropped until a
  // live one is found.
  while (!idle_.empty() && !effect) {
    effect = idle_.front().Get();
    idle_.pop_front();
  }
  if (!effect) {
    effect = engine::ObjectTemplate::Copy(*tpl, area->transform());
    if (!effect) return;
    ++made_;
    GameFrame::UIExtension::SetSprite(effect->GetComponent<engine::Image>(), "click_ring", "GameUI");
  }
  engine::Vector2 local;
  if (auto* rect = area->GetComponent<engine::RectTransform>())
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {x, y}, local))
      effect->transform()->SetLocalPosition({local.x, local.y, 0});
  engine::EventSystem* events = engine::EventSystem::current();
  // With no event system the tap is treated like one on a control. The object goes back to the
  // queue, so the copy is not wasted.
  if (!events || events->IsPointerOverAnyObject({x, y})) {
    // A tap on a control shows nothing.
    effect->SetActive(false);
    idle_.emplace_back(effect);
    return;
  }
  effect->SetActive(true);
  StartRoutine(HideLater(engine::Ref<engine::GameObject>(effect)));
}

engine::Routine EffectUI::HideLater(engine::Ref<engine::GameObject> effect) {
  co_await engine::WaitSeconds{kEffectTime};
  // The window or the object may have gone during the one-second wait.
  if (m_isDispose || !effect) co_return;
  effect->SetActive(false);
  idle_.push_back(effect);
}
