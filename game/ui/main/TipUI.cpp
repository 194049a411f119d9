/*
 * Shows short text tips as copies of a hidden template and gives each one a coroutine that fades
 * it in, waits, and removes it. The queue holds the tips oldest first and also marks the window as
 * loaded: Awake creates it, Dispose drops it, and the coroutines check it again after their waits.
 * A new tip moves the older ones up and may push the oldest out early, so two coroutines can be
 * hiding the same tip.
 */
#include "game/ui/main/TipUI.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

TipUI::TipUI() {
  UINode = GameFrame::EUINode::UIAlert;
  OpenAnim = GameFrame::EUIAnim::None;
  CloseAnim = GameFrame::EUIAnim::None;
}

void TipUI::Awake() {
  const auto in = GetArg<TipAnima>(0);
  const auto out = GetArg<TipAnima>(1);
  // The zero value counts as "not given" and keeps the alpha fade set in the header.
  if (in != TipAnima{}) inAnim_ = in;
  if (out != TipAnima{}) outAnim_ = out;
  inTime_ = TipControl::animaInTime();
  stayTime_ = TipControl::stayTime();
  template_ = Get("objTip");
  if (engine::GameObject* t = template_.Get()) t->SetActive(false);
  if (engine::GameObject* banner = Get("objDiffcultTip")) banner->SetActive(false);
  // Has to exist before the first PushTip and ShowDifficultTip below, since without a queue the
  // one drops its text and the other only sets the pending flag again.
  queue_ = std::make_unique<Queue>();
  const std::string first = GetArg<std::string>(2);
  if (!first.empty()) PushTip(first);
  if (difficultPending_) ShowDifficultTip();
}

void TipUI::Dispose() {
  // Dropping the queue first makes a coroutine that wakes later stop at its queue check.
  queue_.reset();
  BaseUI::Dispose();
}

engine::GameObject* TipUI::TipAt(size_t index) const {
  return queue_ && index < queue_->size() ? (*queue_)[index].Get() : nullptr;
}

void TipUI::PushTip(const std::string& text) {
  engine::GameObject* tpl = template_.Get();
  if (!tpl || !queue_ || !transform) return;
  engine::GameObject* tip = engine::ObjectTemplate::Copy(*tpl, transform.Get());
  if (!tip) return;
  tip->SetActive(true);
  if (auto* label = tip->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
  AddTip(tip);
}

void TipUI::AddTip(engine::GameObject* tip) {
  queue_->push_back(engine::Ref<engine::GameObject>(tip));
  StartRoutine(TipLife(engine::Ref<engine::GameObject>(tip)));
  // The pushed-out tip stays queued until its hide delay has passed, so the queue is briefly one
  // longer than the maximum.
  if (queue_->size() == static_cast<size_t>(TipControl::tipMaxCount + 1))
    StartRoutine(HideTipRoutine(queue_->front()));
  auto* tplRect = template_ ? template_->GetComponent<engine::RectTransform>() : nullptr;
  if (!tplRect) return;
  const float baseY = tplRect->AnchoredPosition().y;
  const float height = tplRect->GetRect().height;
  // Counts down from the oldest tip. With three tips of height 60 the oldest goes to baseY + 120
  // and the next to baseY + 60; the newest is skipped and keeps the template's place.
  int k = static_cast<int>(queue_->size()) - 1;
  for (const auto& ref : *queue_) {
    engine::GameObject* g = ref.Get();
    if (!g || g == tip) continue;
    auto* rt = g->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    // The tip may be destroyed while it is still moving, so the tween holds a Ref and tests it on
    // each access.
    engine::Ref<engine::RectTransform> r(rt);
    engine::Tweens::To([r] { return r ? r->AnchoredPosition().y : 0.0f; },
                       [r](const float& y) {
                         if (auto* t = r.Get()) t->SetAnchoredPosition({t->AnchoredPosition().x, y});
                       },
                       baseY + height * static_cast<float>(k), inTime_)
        ->SetTarget(rt, rt);
    --k;
  }
}

engine::Routine TipUI::TipLife(engine::Ref<engine::GameObject> tip) {
  if (tip) {
    TipControl::PlayTipAnima(tip.Get(), inAnim_, ShowUIType::ShowIn, inTime_);
    co_await engine::WaitSeconds{inTime_};
  }
  if (!queue_) co_return;
  if (tip) co_await engine::WaitSeconds{stayTime_};
  if (queue_ && tip) co_await HideTipRoutine(tip);
}

engine::Routine TipUI::HideTipRoutine(engine::Ref<engine::GameObject> tip) {
  TipControl::PlayTipAnima(tip.Get(), outAnim_, ShowUIType::ShowOut, inTime_);
  co_await engine::WaitSeconds{kOutDelay};
  if (!queue_ || !tip) co_return;
  // The tip itself leaves the queue: a tip hidden twice (pushed out by a
  // fourth while its own time ran out) must not take a younger one with it.
  auto it = std::find_if(queue_->begin(), queue_->end(), [&](const auto& r) { return r.Get() == tip.Get(); });
  if (it != queue_->end()) queue_->erase(it);
  engine::Object::Destroy(tip.Get());
}

void TipUI::HideAllTip() {
  if (!queue_) return;
  for (const auto& ref : *queue_)
    if (engine::GameObject* g = ref.Get()) engine::Object::Destroy(g);
  queue_->clear();
}

void TipUI::ShowDifficultTip() {
  if (!queue_) {
    // The view is still loading: the banner starts once it has.
    difficultPending_ = true;
    return;
  }
  difficultPending_ = false;
  StartRoutine(DifficultTip());
}

engine::Routine TipUI::DifficultTip() {
  co_await engine::WaitSeconds{inTime_};
  if (!queue_) co_return;
  engine::GameObject* banner = Get("objDiffcultTip");
  if (banner) banner->SetActive(true);
  co_await engine::WaitSeconds{stayTime_ + 1.0f};
  if (!queue_) co_return;
  // Looked up again because the pointer from before the wait may no longer be valid.
  if ((banner = Get("objDiffcultTip"))) banner->SetActive(false);
}
