#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Font;
}

// Colours of the console's log window.
struct ConsoleWindowSkin {
  engine::Color bgColor, textColor, textBgColor1, textBgColor2, textBgColorSelected;
  engine::Color logIconColor, warningIconColor, errorIconColor;
};

// What a skin builds on first request: the font every console text uses.
struct SkinRuntimeData {
  std::shared_ptr<engine::Font> font;
};

// A console skin: the font, the on and off colours of toggles and navigation
// buttons, and the log window's colours. Shared by name (DebuggerAssets), so
// the root can tell whether a skin is the one in force.
class DebuggerSystemSkinUI : public std::enable_shared_from_this<DebuggerSystemSkinUI> {
 public:
  // The engine's built-in font (with CJK glyphs), used when a skin has none.
  static constexpr const char* DefaultFontName = "Arial.ttf";

  virtual ~DebuggerSystemSkinUI() = default;

  std::string name;
  // All zero (transparent black) until the asset gives them.
  engine::Color toggleOnColor{0, 0, 0, 0}, toggleOffColor{0, 0, 0, 0};
  ConsoleWindowSkin consoleWindowSkin;

  // Empty before the first request.
  const SkinRuntimeData* RuntimeData() const { return runtime_ ? &*runtime_ : nullptr; }
  // Builds the runtime data when missing (the built-in font when it has none),
  // then calls back at once with this skin.
  virtual void GetSkinRuntimeData(const std::function<void(DebuggerSystemSkinUI&)>& callback);
  // Changes the font (empty: the built-in one); re-applied at once when this
  // is the console's current skin and its frame shows, else when it opens.
  void SetFont(std::shared_ptr<engine::Font> font);

  // A skin asset's JSON ("toggleOnColor", "toggleOffColor", "consoleWindowSkin"
  // with its eight colours); fields that are missing or refused stay zero.
  // Empty (logged) when the text is no JSON object.
  static std::shared_ptr<DebuggerSystemSkinUI> Parse(std::string_view text, std::string name);

 private:
  std::optional<SkinRuntimeData> runtime_;
};

// A console window re-skinned with the frame.
class IDebuggerWindowSkinSlot {
 public:
  virtual ~IDebuggerWindowSkinSlot() = default;
  virtual void ApplySkin(DebuggerSystemSkinUI& skin) = 0;
};

// Marks an input field of the mini-game form; no state, no operations.
class ForXYXInput {};
