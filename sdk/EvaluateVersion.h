#pragma once
#include <cstdint>

// The rating prompt's layout version, from the online parameter "pingjia2020".
enum class EvaluateVersion : int32_t {
  Close = 0,
  old = 1,
  new2Point4 = 2,
  new2Point5 = 3,
  new2Point51 = 4,
  new3Point4 = 5,
  new3Point5 = 6,
};
// "2.1": the star layout where one star already counts as a good rating; it has no name of its own.
inline constexpr EvaluateVersion kEvaluateOneStar = static_cast<EvaluateVersion>(7);
