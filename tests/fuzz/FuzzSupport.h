#pragma once
// Shared by the fuzz targets: quiet logs and a few helpers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

// Log lines of refused input are expected by the million: not echoed.
inline void Quiet() {
  static const bool once = [] {
    engine::Log::SetStderrEcho(false);
    return true;
  }();
  (void)once;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A property of the reader that must hold for every input; stops the run like a crash.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzz
