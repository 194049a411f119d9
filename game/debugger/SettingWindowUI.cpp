/*
 * Links the setting controls to the console, the full window's padding and the input system, and
 * carries their values from run to run in PlayerPrefs. Initialize finds the controls, reads and
 * applies the stored values, and attaches each control's listener only after its start value is
 * known. Afterwards the handlers change the live state and SaveAll stores it. Scale, click-through
 * and multi-touch are read back from the objects that own them, while padding and font size live
 * in this class.
 */
#include "game/debugger/SettingWindowUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/storage/NumberField.h"
#include "framework/storage/TextFormat.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/debugger/DebuggerWindowFull.h"

using engine::PlayerPrefs;
using GameFrame::CLog;

namespace {

constexpr float kDefaultScale = 0.5f;
// The order top, bottom, left, right is shared by the sliders, padding_ and the stored text;
// changing it here alone would swap sides in settings already saved.
constexpr const char* kPaddingSliders[4] = {"Padding/Top", "Padding/Bottom", "Padding/Left", "Padding/Right"};

// Halves go to the even neighbour, as the platform's rounding does.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

void LogMultiTouch() { CLog::Log(GameFrame::TextFormat::Format("multiTouchEnabled={0}", {engine::Input::MultiTouchEnabled()})); }

}  // namespace

engine::RectTransform* SettingWindowUI::Root() const { return dynamic_cast<engine::RectTransform*>(transform()); }

std::string SettingWindowUI::ScaleText(float scale) { return GameFrame::TextFormat::Format("UIScale：{0}", {scale}); }

std::optional<std::array<int, 4>> SettingWindowUI::ParsePadding(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end so that the last part is closed like the others: "2,3,4,5" is cut
  // at 1, 3, 5 and at its size, 7. A trailing comma adds an empty part, which counts towards the
  // four.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == ',') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  if (parts.size() != 4) return std::nullopt;
  std::array<int, 4> out{};
  for (size_t i = 0; i < 4; ++i) {
    std::string_view part = parts[i];
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    const int v = GameFrame::numberfield::FromText<int>(part).value_or(0);
    // Held to the sliders' range: a side beyond it would leave the windows no height.
    out[i] = std::clamp(v, kMinPadding, kMaxPadding);
  }
  return out;
}

float SettingWindowUI::UIScale() const {
  DebuggerSystemUI* root = DebuggerSystemUI::I();
  return root ? root->UIScale() : kDefaultScale;
}

// The limited value goes to the console and to the controls alike, so text and slider show what
// was applied, not what was asked for.
void SettingWindowUI::SetUIScale(float scale) {
  scale = std::clamp(scale, kMinScale, kMaxScale);
  if (DebuggerSystemUI* root = DebuggerSystemUI::I()) root->SetUIScale(scale);
  ShowScale(scale);
}

void SettingWindowUI::ShowScale(float scale) {
  if (engine::Text* t = m_ScaleText.Get()) t->SetText(ScaleText(scale));
  // Maps the scale onto the slider's 0..1, the inverse of OnScaleSlider: 0.5 gives (0.5 - 0.25) /
  // 1.25 = 0.2. Setting it silently keeps the update from coming back through that handler.
  if (engine::Slider* s = m_ScaleSlider.Get()) s->SetValueWithoutNotify((scale - kMinScale) / (kMaxScale - kMinScale));
}

// The sample text is drawn in the very size it names, so it serves as the preview.
void SettingWindowUI::ShowFontSize() {
  if (engine::Text* t = m_MiniGMFontSzieValueText.Get()) {
    t->SetText(GameFrame::TextFormat::Format("Example（{0}）", {miniGMFontSize_}));
    t->SetFontSize(miniGMFontSize_);
  }
}

void SettingWindowUI::SaveUIScale() {
  DebuggerSystemUI* root = DebuggerSystemUI::I();
  const float scale = root ? root->UIScale() : kDefaultScale;
  PlayerPrefs::SetFloat(kUIScale, scale);
  // Off is stored as -1 and only 1 reads back as on; a key that was never written is told apart
  // with HasKey.
  PlayerPrefs::SetInt(kClickThrough, root && root->ClickThrough() ? 1 : -1);
  PlayerPrefs::SetInt(kMultiTouch, engine::Input::MultiTouchEnabled() ? 1 : -1);
  PlayerPrefs::SetFloat(kUIScale, scale);
}

// Runs when the window is left or shut down, after a scale reset and on each font size change.
// Padding goes out as four numbers with commas, the form ParsePadding reads.
void SettingWindowUI::SaveAll() {
  SaveUIScale();
  PlayerPrefs::SetInt(kMiniGMFontSize, miniGMFontSize_);
  PlayerPrefs::SetString(kUIPadding, GameFrame::TextFormat::Format(
                                         "{0},{1},{2},{3}", {padding_[0], padding_[1], padding_[2], padding_[3]}));
  PlayerPrefs::Save();
}

// Each control is optional: one that is not found leaves its Ref empty, and its setup is skipped
// while the stored value still takes effect.
void SettingWindowUI::Initialize(const Args&) {
  m_ScaleText = ChildControl::Find<engine::Text>(this, "Scale/Text");
  m_ScaleSlider = ChildControl::Find<engine::Slider>(this, "Scale/Slider");
  m_ResetScaleBtn = ChildControl::Find<engine::Button>(this, "Scale/Reset");
  m_ToggleClickThrough = ChildControl::Find<engine::Toggle>(this, "ClickThrough");
  m_ToggleMultiTouchEnabled = ChildControl::Find<engine::Toggle>(this, "MultiTouch");
  for (size_t i = 0; i < 4; ++i) m_PaddingSliders[i] = ChildControl::Find<engine::Slider>(this, kPaddingSliders[i]);
  m_ResetPaddingBtn = ChildControl::Find<engine::Button>(this, "Padding/Reset");
  m_MiniGMFontSzieValueText = ChildControl::Find<engine::Text>(this, "MiniFont/Text");
  m_MiniGMFontSzieSlider = ChildControl::Find<engine::Slider>(this, "MiniFont/Slider");
  m_ExitDebugerSystem = ChildControl::Find<engine::Button>(this, "Exit");

  // Everything is read before anything is written: the scale saves the other two.
  const float scale = PlayerPrefs::HasKey(kUIScale)
                          ? std::clamp(PlayerPrefs::GetFloat(kUIScale), kMinScale, kMaxScale)
                          : kDefaultScale;
  // With nothing stored, click-through starts on, whereas multi-touch keeps the state the engine
  // already has.
  const bool clickThrough = !PlayerPrefs::HasKey(kClickThrough) || PlayerPrefs::GetInt(kClickThrough) == 1;
  const bool multiTouch =
      PlayerPrefs::HasKey(kMultiTouch) ? PlayerPrefs::GetInt(kMultiTouch) == 1 : engine::Input::MultiTouchEnabled();
  DebuggerSystemUI* root = DebuggerSystemUI::I();
  // Both switches are set before the scale, because setting the scale saves their live state: the
  // other way round, the stored choices would be overwritten with the state from before they were
  // applied.
  if (root) root->SetClickThrough(clickThrough);
  engine::Input::SetMultiTouchEnabled(multiTouch);
  if (root) root->SetUIScale(scale);

  ShowScale(scale);
  // Shows the console's own state; without a console the toggle reads off.
  if (engine::Toggle* t = m_ToggleClickThrough.Get()) t->SetIsOnWithoutNotify(root && root->ClickThrough());
  if (engine::Slider* s = m_ScaleSlider.Get()) s->onValueChanged.Add([this](float v) { OnScaleSlider(v); });
  if (engine::Button* b = m_ResetScaleBtn.Get()) b->onClick.Add([this] { OnResetScale(); });
  GameFrame::UIExtension::AddChange(m_ToggleClickThrough.Get(), [](bool on, engine::Toggle*) {
    if (DebuggerSystemUI* r = DebuggerSystemUI::I()) r->SetClickThrough(on);
  });
  GameFrame::UIExtension::AddClick(m_ExitDebugerSystem.Get(), [] {
    if (DebuggerSystemUI* r = DebuggerSystemUI::I()) r->SetActiveWindow(false);
  });

  // A missing key, or a text that does not have four parts, leaves the padding at 2 on every side.
  if (PlayerPrefs::HasKey(kUIPadding))
    if (auto p = ParsePadding(PlayerPrefs::GetString(kUIPadding))) padding_ = *p;
  if (DebuggerWindowFull* full = DebuggerWindowFull::I()) full->SetPidding({padding_.begin(), padding_.end()});
  for (size_t i = 0; i < 4; ++i)
    if (engine::Slider* s = m_PaddingSliders[i].Get()) {
      // Maps 2..200 onto 0..1: 2 gives 0, 101 gives 99 / 198 = 0.5 and 200 gives 1. The value is
      // set before the listener is added, so opening the window does not count as a change.
      s->SetValueWithoutNotify(static_cast<float>(padding_[i] - kMinPadding) / (kMaxPadding - kMinPadding));
      s->onValueChanged.Add([this](float) { OnPaddingSlider(); });
    }
  if (engine::Button* b = m_ResetPaddingBtn.Get()) b->onClick.Add([this] { OnResetPadding(); });

  if (engine::Toggle* t = m_ToggleMultiTouchEnabled.Get()) {
    t->SetIsOnWithoutNotify(multiTouch);
    LogMultiTouch();
    t->onValueChanged.Add([](bool on) {
      engine::Input::SetMultiTouchEnabled(on);
      LogMultiTouch();
    });
  }

  miniGMFontSize_ = PlayerPrefs::GetInt(kMiniGMFontSize, 10);
  ShowFontSize();
  if (engine::Slider* s = m_MiniGMFontSzieSlider.Get()) {
    s->SetMinValue(5);
    s->SetMaxValue(15);
    // Silent and ahead of the listener, since OnFontSizeSlider would save all settings at once.
    s->SetValueWithoutNotify(static_cast<float>(miniGMFontSize_));
    s->onValueChanged.Add([this](float v) { OnFontSizeSlider(v); });
  }
}

// The slider's 0..1 becomes 0.25..1.5: 0.2 gives 0.25 + 1.25 * 0.2 = 0.5, the default scale.
void SettingWindowUI::OnScaleSlider(float v) { SetUIScale(kMinScale + (kMaxScale - kMinScale) * engine::Mathf::Clamp01(v)); }

void SettingWindowUI::OnResetScale() {
  SetUIScale(kDefaultScale);
  SaveAll();
}

// One handler serves all four sliders and reads each of them again; a side without a slider keeps
// its number. A slider at 0.5 gives 2 + 198 * 0.5 = 101. Nothing is stored here: the new padding
// is saved when the window is left or shut down.
void SettingWindowUI::OnPaddingSlider() {
  for (size_t i = 0; i < 4; ++i)
    if (engine::Slider* s = m_PaddingSliders[i].Get())
      padding_[i] = RoundHalfEven(kMinPadding + (kMaxPadding - kMinPadding) * engine::Mathf::Clamp01(s->Value()));
  if (DebuggerWindowFull* full = DebuggerWindowFull::I()) full->SetPidding({padding_.begin(), padding_.end()});
}

// Uses the setter that notifies, so padding_ and the full window follow through OnPaddingSlider;
// slider value 0 stands for the smallest padding, 2.
void SettingWindowUI::OnResetPadding() {
  for (auto& r : m_PaddingSliders)
    if (engine::Slider* s = r.Get()) s->SetValue(0);
}

void SettingWindowUI::OnFontSizeSlider(float v) {
  miniGMFontSize_ = RoundHalfEven(v);
  ShowFontSize();
  SaveAll();
}

// Code elsewhere may change multi-touch, so the toggle follows the engine. SetIsOn runs the
// toggle's listener, which writes the same value back and logs it; the two then agree and the next
// frame does nothing.
void SettingWindowUI::OnUpdate(float, float) {
  engine::Toggle* t = m_ToggleMultiTouchEnabled.Get();
  if (t && t->IsOn() != engine::Input::MultiTouchEnabled()) t->SetIsOn(engine::Input::MultiTouchEnabled());
}
