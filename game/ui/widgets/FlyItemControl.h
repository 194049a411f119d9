#pragma once
#include <cstdint>
#include <functional>

class SpendCurrencyDisplay;

// The one call with which windows fly a won amount into a coin display.
class FlyItemControl {
 public:
  static constexpr int kFlyAudioId = 1009;
  static FlyItemControl& Instance();
  // Flies `amount` from the screen point (x, y) into the display; `onDone`
  // runs once the coins have landed. Nothing at all (and false) for an amount
  // of 0 or less, or without an active display.
  bool FlyCurrency(SpendCurrencyDisplay* display, float x, float y, int64_t amount, std::function<void()> onDone);
};
