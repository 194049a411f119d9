#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// An online parameter of numbers joined by '_' ("1_4_2"): one entry per
// part, empty parts kept ("1__2" has three), each the part's whole 32-bit
// integer or none when it is not one. An empty text has no parts.
std::vector<std::optional<int32_t>> SplitOnlineParam(std::string_view value);

// The part's number when the parameter has it, else `fallback`.
inline int32_t OnlineParamPart(const std::vector<std::optional<int32_t>>& parts, size_t index, int32_t fallback) {
  return index < parts.size() && parts[index] ? *parts[index] : fallback;
}
