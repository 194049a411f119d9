#include "game/shell/OnlineParams.h"

#include <charconv>

std::vector<std::optional<int32_t>> SplitOnlineParam(std::string_view value) {
  std::vector<std::optional<int32_t>> parts;
  if (value.empty()) return parts;
  for (;;) {
    const size_t cut = value.find('_');
    const std::string_view part = value.substr(0, cut);
    int32_t v = 0;
    const char* end = part.data() + part.size();
    auto [p, ec] = std::from_chars(part.data(), end, v);
    if (!part.empty() && ec == std::errc() && p == end) parts.emplace_back(v);
    else parts.emplace_back(std::nullopt);
    if (cut == std::string_view::npos) break;
    value = value.substr(cut + 1);
  }
  return parts;
}
