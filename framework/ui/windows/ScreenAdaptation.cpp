/*
 * Fits the UI and the cameras to the screen's shape. CanvasAdaptive works out the design ratio in
 * Awake, sets the canvas scaler and aspect fitter in Apply, and repeats Apply from Update when the
 * screen ratio changes. AdaptiveBangs and the two camera components adjust in Start, with no later
 * update. CanvasAdaptive::Awake writes AppSetting::IsPortrait, which AdaptiveBangs::Start reads to
 * choose its axis, so the canvas must wake first.
 */
#include "framework/ui/windows/ScreenAdaptation.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/TextFormat.h"
#include "framework/ui/windows/UIModule.h"

namespace GameFrame {

namespace {

bool ScreenHasArea() { return engine::Screen::Width() > 0 && engine::Screen::Height() > 0; }

float ScreenRatio() { return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()); }

}  // namespace

void CanvasAdaptive::Awake() {
  canvas = GetComponent<engine::CanvasScaler>();
  aspect = gameObject()->GetOrAddComponent<engine::AspectRatioFitter>();
  engine::CanvasScaler* scaler = canvas.Get();
  const engine::Vector2 design = scaler ? scaler->referenceResolution : engine::Vector2{720, 1280};
  // A 720 x 1280 design gives 0.5625; a design height of zero gives 0 instead of a division by
  // zero.
  whRatioConst = design.y != 0 ? design.x / design.y : 0;
  AppSetting::IsPortrait = design.x < design.y;
  AppSetting::isHeightCtrWidthFixedWidth = isHeightCtrWidthFixedWidth;
  Apply();
}

void CanvasAdaptive::Update() {
  // The exact float comparison is enough because equal sizes give equal quotients: going from 720
  // x 1280 to 1080 x 1920 keeps 0.5625 and applies nothing. AspectWhRatio starts at 0, so if Awake
  // found no area, the first frame that has one applies here.
  if (ScreenHasArea() && ScreenRatio() != AspectWhRatio) Apply();
  // The canvas rectangle follows the scaler in the UI pass, so the window
  // module's width limit is renewed once the new width shows.
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  const float width = rect ? rect->GetRect().width : 0;
  // The stored width starts at -1 and a missing rectangle counts as 0, so the first Update always
  // passes this test.
  if (width != appliedCanvasWidth_) {
    appliedCanvasWidth_ = width;
    if (auto* ui = GameFrameEntry::HaveModule<UIModule>(); ui && ui->canvas.Get() == gameObject()) ui->ApplyWidthLimit();
  }
}

void CanvasAdaptive::Apply() {
  // A minimised window has no area: a ratio of it would be infinite or NaN.
  if (!ScreenHasArea()) return;
  engine::CanvasScaler* scaler = canvas.Get();
  engine::AspectRatioFitter* fitter = aspect.Get();
  const float r = ScreenRatio();
  const engine::Vector2 design = scaler ? scaler->referenceResolution : engine::Vector2{720, 1280};
  const bool portrait = design.x < design.y;
  // With a 720 x 1280 design, a 1080 x 2400 screen (0.45) is narrower than 0.5625 and lets width
  // drive the scale, while a 1536 x 2048 screen (0.75) lets height drive it. A landscape or square
  // design takes the width branch whatever the screen.
  if (!portrait || r <= whRatioConst) {
    if (scaler) scaler->matchWidthOrHeight = widthControlsHeightFactor;
    if (fitter) fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
  } else {
    if (scaler) scaler->matchWidthOrHeight = heightControlsWidthFactor;
    if (fitter) fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
  }
  if (fitter) fitter->SetAspectRatio(r);
  AspectWhRatio = r;
  // The sizes are passed by value into the coroutine, so the line logged a second later shows the
  // screen as it was at this call, even if it has been resized since.
  StartRoutine(LogDesignResolution(design.x, design.y, static_cast<float>(engine::Screen::Width()),
                                   static_cast<float>(engine::Screen::Height())));
}

engine::Routine CanvasAdaptive::LogDesignResolution(float designWidth, float designHeight, float screenWidth,
                                                    float screenHeight) {
  co_await engine::WaitSeconds{1.0f};
  engine::Log::Info(TextFormat::Format(
      "DesignResolutionInfo:{{designWidth={0}, designHeight={1} , scaleX=0，scaleY=0，scaleWidth={2}, scaleHeight={3}}}",
      {designWidth, designHeight, screenWidth, screenHeight}));
}

void CanvasAdaptive::FromJson(const nlohmann::json& j) {
  // A missing key, or one holding a string, null, array or object, keeps the current value; true
  // reads as 1. New factors show at the next Apply.
  if (auto it = j.find("widthControlsHeightFactor"); it != j.end() && (it->is_number() || it->is_boolean())) widthControlsHeightFactor = it->get<decltype(widthControlsHeightFactor)>();
  if (auto it = j.find("heightControlsWidthFactor"); it != j.end() && (it->is_number() || it->is_boolean())) heightControlsWidthFactor = it->get<decltype(heightControlsWidthFactor)>();
  if (auto it = j.find("isHeightCtrWidthFixedWidth"); it != j.end() && (it->is_number() || it->is_boolean())) isHeightCtrWidthFixedWidth = it->get<decltype(isHeightCtrWidthFixedWidth)>();
}

void AdaptiveBangs::Start() {
  if (!ScreenHasArea()) return;
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  // Long side over short side for the design's orientation: in portrait, 1080 x 2400 gives 2.22
  // and an inset of 85, and 1080 x 1920 gives 1.78 and none. A ratio of exactly 2 also gives none.
  const float ratio = AppSetting::IsPortrait ? h / w : w / h;
  CLog::ReleaseLog("宽高比：" + CLog::ObjectsToString(ratio));
  currScreenRote = ratio;
  const int inset = ratio > 2 ? 85 : 0;
  CLog::ReleaseLog("刘海屏适配高度:" + std::to_string(inset));
  AppSetting::BangsPixel = static_cast<float>(inset);
  AppSetting::IsBangs = inset != 0;
  // The inset is published above even when this panel does not move, so other readers of
  // AppSetting still get it.
  if (!IsNeedAdaptiveBangs) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) return;
  const float d = static_cast<float>(inset);
  engine::Vector2 min = rt->OffsetMin(), max = rt->OffsetMax();
  // The inset is added to the panel's existing offsets. Portrait pulls the top edge down,
  // landscape moves the left edge in, and IsDoubleEnded does the same at the opposite edge.
  if (AppSetting::IsPortrait) {
    max.y -= d;
    if (IsDoubleEnded) min.y += d;
  } else {
    min.x += d;
    if (IsDoubleEnded) max.x -= d;
  }
  rt->SetOffsetMin(min);
  rt->SetOffsetMax(max);
}

void AdaptiveBangs::FromJson(const nlohmann::json& j) {
  if (auto it = j.find("IsNeedAdaptiveBangs"); it != j.end() && (it->is_number() || it->is_boolean())) IsNeedAdaptiveBangs = it->get<decltype(IsNeedAdaptiveBangs)>();
  if (auto it = j.find("IsDoubleEnded"); it != j.end() && (it->is_number() || it->is_boolean())) IsDoubleEnded = it->get<decltype(IsDoubleEnded)>();
}

void ScreenFitCamera::Start() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam || !ScreenHasArea()) return;
  const float s = cam->OrthographicSize(), a = ScreenRatio();
  // Orthographic size is half the view height, so 2 * s * a is the visible width. At size 6.4 and
  // ratio 0.45 that is 5.76, below 7.2, so the size becomes 7.2 / 0.9 = 8. A view already wide
  // enough is left alone.
  if (2 * s * a < devWidth) cam->SetOrthographicSize(devWidth / (2 * a));
}

void ScreenFitCamera::FromJson(const nlohmann::json& j) { if (auto it = j.find("devWidth"); it != j.end() && (it->is_number() || it->is_boolean())) devWidth = it->get<decltype(devWidth)>(); }

void CameraAdjust::Start() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam || !ScreenHasArea() || ManualWidth <= 0 || ManualHeight <= 0) return;
  const float sw = static_cast<float>(engine::Screen::Width()), sh = static_cast<float>(engine::Screen::Height());
  float h = ManualHeight;
  // For 720 x 1280 on a 1080 x 2400 screen, h becomes 720 / 1080 * 2400 = 1600 and the scale 1.25,
  // so an orthographic size of 5 turns into 6.25. On relatively wider screens h stays ManualHeight
  // and the scale is 1.
  if (sh / sw > ManualHeight / ManualWidth) h = std::nearbyint(ManualWidth / sw * sh);  // halves to even
  const float scale = h / ManualHeight;
  if (cam->Orthographic()) cam->SetOrthographicSize(cam->OrthographicSize() * scale);
  else cam->SetFieldOfView(cam->FieldOfView() * scale);
}

// Zero or negative sizes are accepted here, but Start then leaves the camera unchanged.
void CameraAdjust::FromJson(const nlohmann::json& j) {
  if (auto it = j.find("ManualWidth"); it != j.end() && (it->is_number() || it->is_boolean())) ManualWidth = it->get<decltype(ManualWidth)>();
  if (auto it = j.find("ManualHeight"); it != j.end() && (it->is_number() || it->is_boolean())) ManualHeight = it->get<decltype(ManualHeight)>();
}

}  // namespace GameFrame
