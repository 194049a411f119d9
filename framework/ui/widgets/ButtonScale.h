#pragma once
#include "engine/core/Component.h"
#include "engine/core/TemplateFields.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"

namespace engine {
class Transform;
}

namespace GameFrame {

// Press and hover feedback for a button: short in-out-quad tweens of a
// target's scale, as factors on the scale it started with. In repeating
// mode press and release leave the size alone and each hold tick pulses.
class ButtonScale : public engine::Behaviour,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::Transform> tweenTarget;
  bool showHover = false;
  engine::Vector3 hoverScale = engine::Vector3::one();
  float hoverDuration = 0.2f;
  bool showPressed = true;
  engine::Vector3 pressedScale{0.8f, 0.8f, 0.8f};
  float pressedDuration = 0.1f;
  bool IsRepeating = false;

  static constexpr float kPulseDuration = 0.05f;

  engine::Vector3 InitialScale() const { return initialScale; }
  bool Pressed() const { return pressed; }
  bool HoldReady() const { return holdReady; }

  void Start() override { Init(); }
  void OnPointerEnter(engine::PointerEventData&) override { OnHover(true); }
  void OnPointerExit(engine::PointerEventData&) override { OnHover(false); }
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;
  // The repeating pulse, bound to a hold or repeat trigger.
  void OnHold();

  void FromTemplate(const engine::TemplateFields& f);

 private:
  void Init();
  void OnHover(bool on);
  void OnPress(bool down);
  void TweenTo(engine::Vector3 scale, float duration, engine::Tween::Callback done = {});

  engine::Vector3 initialScale = engine::Vector3::one();
  bool initialized = false;
  bool pressed = false;
  bool holdReady = true;
  engine::TweenerPtr<engine::Vector3> tween_;
};

}  // namespace GameFrame
