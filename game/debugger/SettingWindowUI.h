#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/debugger/IDebuggerWindowUI.h"

namespace engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine

// The console window "Other/Setting": the console's scale, click-through,
// the engine's multi-touch switch, extra padding around the frame and the
// Mini GM font size, all kept in the stored settings; its exit button
// switches the console off. Children: "Scale/Text", "Scale/Slider",
// "Scale/Reset", "ClickThrough", "MultiTouch", "Padding/Top|Bottom|Left|Right",
// "Padding/Reset", "MiniFont/Text", "MiniFont/Slider", "Exit".
class SettingWindowUI : public engine::Behaviour, public IDebuggerWindowUI {
 public:
  static constexpr const char* kUIScale = "Setting_UIScale";
  static constexpr const char* kClickThrough = "Setting_ClickThrough";
  static constexpr const char* kMultiTouch = "Setting_MultiTouchEnabled";
  static constexpr const char* kMiniGMFontSize = "Setting_MiniGMFontSize";
  static constexpr const char* kUIPadding = "Setting_UIPadding";
  static constexpr float kMinScale = 0.25f, kMaxScale = 1.5f;
  static constexpr int kMinPadding = 2, kMaxPadding = 200;

  // The console's scale; written limited to 0.25..1.5, with the text and slider following.
  float UIScale() const;
  void SetUIScale(float scale);
  // Stores the scale, click-through and multi-touch state.
  void SaveUIScale();
  int MiniGMFontSize() const { return miniGMFontSize_; }
  const std::array<int, 4>& Padding() const { return padding_; }

  // "2,3,4,5" as top, bottom, left, right; none unless four parts. A part
  // that is not a number reads 0; every side is then held to 2..200.
  static std::optional<std::array<int, 4>> ParsePadding(const std::string& text);
  // The scale text: "UIScale：" and the number in its shortest form.
  static std::string ScaleText(float scale);

  engine::RectTransform* Root() const override;
  bool SupportClickThrough() const override { return false; }
  void Initialize(const Args& args) override;
  void OnDebuggerSystemReopen() override {}
  void Shutdown() override { SaveAll(); }
  void OnEnter() override {}
  void OnLeave() override { SaveAll(); }
  void OnUpdate(float elapsed, float realElapsed) override;
  void RefreshSize(engine::Vector2, bool) override {}

  // Control handlers, as the controls call them.
  void OnScaleSlider(float v);
  void OnResetScale();
  void OnPaddingSlider();
  void OnResetPadding();
  void OnFontSizeSlider(float v);

 private:
  void SaveAll();
  void ShowScale(float scale);
  void ShowFontSize();

  engine::Ref<engine::Text> m_ScaleText, m_MiniGMFontSzieValueText;
  engine::Ref<engine::Slider> m_ScaleSlider, m_MiniGMFontSzieSlider;
  std::array<engine::Ref<engine::Slider>, 4> m_PaddingSliders;
  engine::Ref<engine::Button> m_ResetScaleBtn, m_ResetPaddingBtn, m_ExitDebugerSystem;
  engine::Ref<engine::Toggle> m_ToggleClickThrough, m_ToggleMultiTouchEnabled;
  std::array<int, 4> padding_{2, 2, 2, 2};
  int miniGMFontSize_ = 10;
};
