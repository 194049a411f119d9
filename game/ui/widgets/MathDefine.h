#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Clock texts and the remaining-time rule that every countdown on the
// screens follows, so that they all read and tick the same way.
class MathDefine {
 public:
  // "M:SS": whole minutes (not padded, may pass 59), then the seconds.
  static std::string ToMMSS(int32_t seconds);
  // "H:MM:SS" of a span in milliseconds; hours are not padded.
  static std::string ToHHMMSS(int64_t milliseconds);
};

// The game clock (statistic 10000, Unix milliseconds) that every countdown
// measures against, and the name of its once-a-second message on the common bus.
int64_t GameClockNow();
const std::string& GameClockMessage();
// The remaining-time text (the events' rule, RemainingTimeText) to a stored
// end stamp in Unix milliseconds, measured on the game clock.
std::string RemainingTimeTextTo(int64_t endMilliseconds);
// The same in whole seconds left, or nothing once the end lies a whole
// second or more behind (the caller keeps its text or tells the end its own way).
std::optional<std::string> RemainingTimeTextBefore(int64_t endMilliseconds);
