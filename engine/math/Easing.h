#pragma once
#include <string_view>

namespace engine {

// The usual easing shapes. Unset means "the default of whoever asks".
enum class Ease {
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

struct Easing {
  static constexpr float kDefaultOvershoot = 1.70158f;

  // Eased progress for t in 0..1 (0 at 0, 1 at 1; back and elastic leave the
  // range in between). `overshootOrAmplitude` is the back ease's overshoot and
  // the elastic ease's amplitude; `period` is the elastic period as a part of
  // the whole (0 takes 0.3, and 0.45 for in-out).
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
  static std::string_view Name(Ease ease);
};

}  // namespace engine
