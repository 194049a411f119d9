/*
 * Shows an amount of coins and animates the icon beside it. A positive increment grows the icon
 * once, and it stays large until the owner calls DoPlayScaleNormalCoinsAction, which shrinks it
 * and then runs OnScaleNormalComplete. The isScaling_ flag spans that whole stretch and keeps
 * further coins from starting another growth.
 */
#include "game/ui/widgets/CoinsDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/shell/ItemControl.h"

engine::Transform* CoinsDisplay::IconTransform() {
  // Looked up on first use and then kept. An icon set through SetIcon takes precedence over the
  // template's path.
  if (!m_IconTransform) m_IconTransform = iconPath_.Resolve<engine::Transform>(this);
  return m_IconTransform.Get();
}

engine::Text* CoinsDisplay::AmountDisplay() {
  if (!m_AmountDisplay) m_AmountDisplay = amountPath_.Resolve<engine::Text>(this);
  return m_AmountDisplay.Get();
}

void CoinsDisplay::SetIcon(engine::Transform* icon) { m_IconTransform = icon; }
void CoinsDisplay::SetAmountDisplay(engine::Text* text) { m_AmountDisplay = text; }

void CoinsDisplay::FromTemplate(const engine::TemplateFields& f) {
  f.Read("icon", iconPath_.path);
  f.Read("amountText", amountPath_.path);
}

void CoinsDisplay::Start() {
  // The action can be copied and called after the component is gone, so it holds a Ref and checks
  // it.
  engine::Ref<CoinsDisplay> self(this);
  DoPlayScaleNormalCoinsAction = [self] {
    CoinsDisplay* c = self.Get();
    if (!c) return;
    if (c->gameObject()->ActiveInHierarchy()) {
      c->StartRoutine(c->PlayScaleNormalCoins());
      return;
    }
    // A hidden counter has no shrink to show; what waits for it goes on.
    c->isScaling_ = false;
    if (auto done = c->OnScaleNormalComplete) done();
  };
}

void CoinsDisplay::SetAmount(int64_t value) {
  amount_ = value;
  RefreshAmountText();
}

void CoinsDisplay::SetAmount() { amount_ = ItemControl::I()->GoldCount(); }

void CoinsDisplay::IncrementDisplayedAmount(int64_t delta) {
  amount_ += delta;
  // A zero or negative change updates the number alone, as does any change while the counter is
  // hidden.
  if (delta >= 1 && gameObject() && !isScaling_ && gameObject()->ActiveInHierarchy()) StartRoutine(ScaleUpIcon());
  RefreshAmountText();
}

engine::Vector3 CoinsDisplay::IconPosition() {
  engine::Transform* icon = IconTransform();
  return icon ? icon->Position() : transform()->Position();
}

void CoinsDisplay::RefreshAmountText() {
  if (engine::Text* t = AmountDisplay()) t->SetText(std::to_string(amount_));
}

engine::Routine CoinsDisplay::ScaleUpIcon() {
  // Raised before the wait, so coins landing during that frame don't start a second growth.
  isScaling_ = true;
  co_await engine::NextFrame{};
  if (engine::Transform* icon = IconTransform()) engine::Tweens::Scale(icon, scaleUpSize, kScaleTime)->SetUpdate(true);
}

engine::Routine CoinsDisplay::PlayScaleNormalCoins() {
  engine::Transform* icon = IconTransform();
  if (icon) {
    engine::Ref<CoinsDisplay> self(this);
    auto tween = engine::Tweens::Scale(icon, engine::Vector3::one(), kScaleTime);
    tween->SetUpdate(true).OnComplete([self] {
      if (CoinsDisplay* c = self.Get()) c->isScaling_ = false;
    });
    // A plain pointer: the frame keeps the tween, and awaited temporaries must destroy trivially.
    engine::Tween* const t = tween.get();
    // Testing IsActive too ends the wait if the tween is stopped before it completes.
    co_await engine::WaitUntil{[t] { return !t->IsActive() || t->IsComplete(); }};
  } else {
    // Without an icon there is no tween to lower the flag, so it is lowered here.
    isScaling_ = false;
  }
  co_await engine::WaitRealSeconds{kAfterScaleWait};
  // Called through a copy, so the callback may replace or clear OnScaleNormalComplete while it
  // runs.
  if (auto done = OnScaleNormalComplete) done();
}
