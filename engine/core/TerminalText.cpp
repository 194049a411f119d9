#include "engine/core/TerminalText.h"

#include <cctype>
#include <vector>

namespace engine {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "#RRGGBB" or "#RRGGBBAA" as a 24-bit foreground colour; empty for anything else.
std::string ColourCode(std::string_view value) {
  if (value.size() != 7 && value.size() != 9) return {};
  if (value[0] != '#') return {};
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = Hex(value[1 + 2 * i]), lo = Hex(value[2 + 2 * i]);
    if (hi < 0 || lo < 0) return {};
    rgb[i] = hi * 16 + lo;
  }
  return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]) + "m";
}

}  // namespace

std::string TerminalText(std::string_view text, bool colours) {
  std::string out;
  out.reserve(text.size());
  std::vector<std::string> shown;  // the colours open now, innermost last
  int bold = 0;
  size_t i = 0;
  while (i < text.size()) {
    const size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += text[i++];
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    std::string code;
    bool known = true;
    if (tag.rfind("color=", 0) == 0) {
      code = ColourCode(tag.substr(6));
      known = !code.empty();
      if (known) shown.push_back(code);
    } else if (tag == "/color") {
      if (!shown.empty()) shown.pop_back();
      code = shown.empty() ? "\x1b[39m" : shown.back();
    } else if (tag == "b") {
      code = ++bold == 1 ? "\x1b[1m" : "";
    } else if (tag == "/b") {
      code = bold > 0 && --bold == 0 ? "\x1b[22m" : "";
    } else if (tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 || tag == "/size") {
      // Italics and sizes have no terminal form worth having: dropped.
    } else {
      known = false;
    }
    if (!known) {
      // Not a tag of the log's: the text as written.
      out += text[i++];
      continue;
    }
    if (colours) out += code;
    i = close + 1;
  }
  if (colours && (!shown.empty() || bold > 0)) out += "\x1b[0m";
  return out;
}

}  // namespace engine
