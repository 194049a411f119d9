#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AspectRatioFitter;
class CanvasScaler;
}  // namespace engine

namespace GameFrame {

// On the UI canvas: picks whether width or height drives the canvas scale
// from the screen's aspect and the design resolution, and publishes the
// orientation (AppSetting::IsPortrait, isHeightCtrWidthFixedWidth).
class CanvasAdaptive : public engine::Behaviour {
 public:
  float AspectWhRatio = 0;  // screen width / height last applied
  float whRatioConst = 0;   // design width / design height
  float widthControlsHeightFactor = 0;
  float heightControlsWidthFactor = 1;
  bool isHeightCtrWidthFixedWidth = true;

  void Awake() override;
  void Update() override;
  // Applies the current screen; skipped while the screen has no area (a minimised window).
  void Apply();
  void FromJson(const nlohmann::json& j);

 private:
  static engine::Routine LogDesignResolution(float designWidth, float designHeight, float screenWidth,
                                             float screenHeight);
  engine::Ref<engine::CanvasScaler> canvas;
  engine::Ref<engine::AspectRatioFitter> aspect;
  float appliedCanvasWidth_ = -1;  // the width the window module's limit last saw
};

// Insets a panel on screens tall enough for a notch and publishes the inset.
class AdaptiveBangs : public engine::Behaviour {
 public:
  bool IsNeedAdaptiveBangs = false;
  bool IsDoubleEnded = false;
  static inline float currScreenRote = 0;

  void Start() override;
  void FromJson(const nlohmann::json& j);
};

// Widens an orthographic camera so the view spans at least devWidth world units.
class ScreenFitCamera : public engine::Behaviour {
 public:
  float devWidth = 7.2f;
  void Start() override;
  void FromJson(const nlohmann::json& j);
};

// Scales a camera's view for screens taller than the design screen.
class CameraAdjust : public engine::Behaviour {
 public:
  float ManualWidth = 720;
  float ManualHeight = 1280;
  void Start() override;
  void FromJson(const nlohmann::json& j);
};

}  // namespace GameFrame
