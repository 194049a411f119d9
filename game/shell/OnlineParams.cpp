/*
 * Splits joined numbers into optional integers, keeping each part's position even when it is not a
 * number.
 */
#include "game/shell/OnlineParams.h"

#include "framework/storage/NumberField.h"

std::vector<std::optional<int32_t>> SplitOnlineParam(std::string_view value) {
  std::vector<std::optional<int32_t>> parts;
  if (value.empty()) return parts;
  for (;;) {
    const size_t cut = value.find('_');
    const std::string_view part = value.substr(0, cut);
    parts.push_back(GameFrame::numberfield::WholeFromText<int32_t>(part));
    // Checked after the push, so "1_" still yields its empty last part.
    if (cut == std::string_view::npos) break;
    value = value.substr(cut + 1);
  }
  return parts;
}
