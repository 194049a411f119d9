#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The console's two-colour toggle over a button: its label (child "Text")
// takes the skin's on colour or off colour. Every toggle made is listed so
// that a new skin recolours them all.
class ToggleBtn {
 public:
  using Callback = std::function<void(bool)>;
  // Creation calls no callback: the start state is set before it is stored.
  ToggleBtn(engine::Button* button, bool isOn, std::string format, Callback callback);
  ~ToggleBtn();
  ToggleBtn(const ToggleBtn&) = delete;
  ToggleBtn& operator=(const ToggleBtn&) = delete;

  bool IsOn() const { return isOn_; }
  // A change calls the callback; the label is recoloured in every case.
  void SetIsOn(bool on);
  // With a label and a format, the label reads the format with `t` as its one argument.
  void SetText(const std::string& t);

  engine::Button* GetButton() const { return button_.Get(); }
  engine::Text* Label() const { return label_.Get(); }

  // Both colours, then every listed toggle recoloured by its state.
  static void SetColor(engine::Color on, engine::Color off);
  static engine::Color OnColor();
  static engine::Color OffColor();
  // Empties the list (the console exits).
  static void Clear();
  // The list and both colours as at the program's start.
  static void Reset();
  static size_t Count();

 private:
  void Recolor();

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Text> label_;  // may be empty
  bool isOn_ = false;
  std::string format_;
  Callback callback_;
  uint64_t clickToken_ = 0;
};
