#pragma once
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GraphicRaycaster;
class Image;
}  // namespace engine

namespace GameFrame {

// The last transition asked for.
enum class TransitionAnimaType { None = 0, Show = 1, Hide = 2 };

// The black full-screen overlay of a switch between games, in a canvas of its
// own above every other UI that survives scene loads: `Hide` fades the screen
// to black (and keeps it black and blocking taps), `Show` fades it back in.
//
// A request made while a fade runs waits for it to end and then applies in
// turn, so each fade has the overlay to itself and every callback runs once,
// in the order asked: a second tween on the one image would let the first's
// end uncover the screen under the second's callback.
class TransitionAnima : public engine::Behaviour {
 public:
  static constexpr float kDuration = 0.5f;

  // The instance, built on first use and again after its object was destroyed.
  static TransitionAnima* I();
  static TransitionAnimaType currentType();

  void Show(std::function<void()> onDone);
  void Hide(std::function<void()> onDone);

  bool IsFading() const { return fading_; }
  engine::Image* Overlay() const;

 private:
  struct Request {
    TransitionAnimaType type;
    std::function<void()> onDone;
  };
  static TransitionAnima* Build();
  void Ask(TransitionAnimaType type, std::function<void()> onDone);
  void Apply(TransitionAnimaType type, std::function<void()> onDone);
  void Fade(bool showing, std::function<void()> onDone);
  void Ended(bool showing, const std::function<void()>& onDone);
  void Drain();

  engine::Ref<engine::Image> image_;
  engine::Ref<engine::GraphicRaycaster> hitTest_;
  engine::TweenerPtr<engine::Color> tween_;
  std::deque<Request> waiting_;
  bool fading_ = false;
  bool draining_ = false;
};

}  // namespace GameFrame
