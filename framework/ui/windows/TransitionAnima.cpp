/*
 * Runs the black fade overlay and puts overlapping requests in order. I() finds or builds the one
 * instance; Show and Hide go through Ask, which either applies a request at once or queues it.
 * Apply skips a fade whose type is already current, Fade starts the tween, and Ended runs the
 * callback and lets Drain take up the queue. The instance and the last type live in a static
 * State, outside the component.
 */
#include "framework/ui/windows/TransitionAnima.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace GameFrame {

namespace {
struct State {
  engine::Ref<TransitionAnima> instance;
  TransitionAnimaType currentType = TransitionAnimaType::None;
};
State& S() {
  static State s;
  return s;
}
constexpr int kUILayer = 5;
}  // namespace

TransitionAnima* TransitionAnima::I() {
  // An instance already marked for destruction counts as gone, so a caller never gets an overlay
  // about to vanish.
  if (TransitionAnima* t = S().instance.Get(); t && !t->IsDestroying()) return t;
  return Build();
}

TransitionAnimaType TransitionAnima::currentType() { return S().currentType; }

TransitionAnima* TransitionAnima::Build() {
  auto* view = engine::GameObject::Create("TransitionAnimaView");
  view->SetLayer(kUILayer);
  engine::Object::DontDestroyOnLoad(view);
  if (!dynamic_cast<engine::RectTransform*>(view->transform())) view->AddComponent<engine::RectTransform>();
  auto* self = view->AddComponent<TransitionAnima>();
  S().instance = self;
  auto* canvas = view->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(9999);
  // Sorting layers come before orders: on the last one it is above every window.
  if (const auto layers = engine::SortingLayer::Layers(); !layers.empty()) canvas->SetSortingLayerName(layers.back());

  auto* img = engine::GameObject::Create("imgObj");
  img->SetActive(false);
  img->SetLayer(kUILayer);
  img->transform()->SetParent(view->transform(), false);
  img->transform()->SetLocalScale(engine::Vector3::one());
  auto* rect = dynamic_cast<engine::RectTransform*>(img->transform());
  if (!rect) rect = img->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({4000, 4000});
  self->hitTest_ = img->AddComponent<engine::GraphicRaycaster>();
  auto* image = img->AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 0});
  self->image_ = image;
  img->SetActive(true);
  // The static type outlives a destroyed overlay. Without this reset, a Hide left from the old one
  // would make the next Hide skip its fade on the new, transparent image.
  S().currentType = TransitionAnimaType::None;
  return self;
}

engine::Image* TransitionAnima::Overlay() const { return image_.Get(); }

void TransitionAnima::Show(std::function<void()> onDone) { Ask(TransitionAnimaType::Show, std::move(onDone)); }
void TransitionAnima::Hide(std::function<void()> onDone) { Ask(TransitionAnimaType::Hide, std::move(onDone)); }

void TransitionAnima::Ask(TransitionAnimaType type, std::function<void()> onDone) {
  if (fading_ || draining_) {
    waiting_.push_back({type, std::move(onDone)});
    return;
  }
  Apply(type, std::move(onDone));
}

void TransitionAnima::Apply(TransitionAnimaType type, std::function<void()> onDone) {
  // Asking again for the current type starts no fade, but the callback still runs, at once, so a
  // caller waiting on it is not left hanging.
  if (S().currentType == type) {
    if (onDone) onDone();
    return;
  }
  // Recorded when the fade starts, so currentType() names the target state while the fade is still
  // running.
  S().currentType = type;
  Fade(type == TransitionAnimaType::Show, std::move(onDone));
}

void TransitionAnima::Fade(bool showing, std::function<void()> onDone) {
  engine::Image* image = image_.Get();
  if (auto* hit = hitTest_.Get()) hit->SetEnabled(true);
  if (!image) {
    if (onDone) onDone();
    return;
  }
  image->SetEnabled(true);
  image->SetColor({0, 0, 0, showing ? 1.0f : 0.0f});
  fading_ = true;
  // The completion holds a Ref, not a raw this, so it does nothing if the overlay was destroyed
  // during the fade.
  engine::Ref<TransitionAnima> self = this;
  tween_ = engine::Tweens::ColorTo(image, {0, 0, 0, showing ? 0.0f : 1.0f}, kDuration);
  tween_->SetUpdate(true);
  tween_->OnComplete([self, showing, onDone = std::move(onDone)] {
    if (TransitionAnima* t = self.Get()) t->Ended(showing, onDone);
  });
}

void TransitionAnima::Ended(bool showing, const std::function<void()>& onDone) {
  tween_.reset();
  // Requests the callback makes queue behind those already waiting.
  draining_ = true;
  if (onDone) onDone();
  fading_ = false;
  // The overlay must be switched off before Drain: a queued Hide switches it on again in Fade, and
  // the reverse order would leave that fade unseen.
  if (showing) {
    if (auto* hit = hitTest_.Get()) hit->SetEnabled(false);
    if (auto* image = image_.Get()) image->SetEnabled(false);
  }
  Drain();
}

void TransitionAnima::Drain() {
  draining_ = true;
  // A request that starts a fade sets fading_ and ends the loop; the rest wait for the next Ended.
  // One that needs no fade finishes inside Apply, and the loop goes on. Since draining_ is set,
  // requests made by its callback join the queue instead of nesting.
  while (!fading_ && !waiting_.empty()) {
    Request r = std::move(waiting_.front());
    waiting_.pop_front();
    Apply(r.type, std::move(r.onDone));
  }
  draining_ = false;
}

}  // namespace GameFrame
