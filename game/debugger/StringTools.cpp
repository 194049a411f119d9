/*
 * Splits and joins window paths and shortens long texts without cutting through a UTF-8 character.
 */
#include "game/debugger/StringTools.h"

// One separator is chosen for the whole path: in "a/b\c" the slash wins and "b\c" stays one
// segment.
std::vector<std::string> StringTools::GetPaths(std::string_view path) {
  const char sep = path.find('/') != std::string_view::npos    ? '/'
                   : path.find('\\') != std::string_view::npos ? '\\'
                                                               : '\0';
  std::vector<std::string> out;
  if (!sep) {
    out.emplace_back(path);
    return out;
  }
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == sep) {
      out.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// Joining always uses "/", so a path split on "\" comes back with slashes.
std::string StringTools::GetPath(const std::vector<std::string>& segments) {
  std::string out;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i) out += '/';
    out += segments[i];
  }
  return out;
}

std::string StringTools::GetTextInLimit(std::string_view text, size_t limit) {
  // Fewer bytes than the limit means fewer characters too.
  if (text.size() <= limit) return std::string(text);
  // A character starts at every byte that does not continue a UTF-8 sequence.
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Reached at the first character beyond the limit: with limit 2, "aéb" is cut at byte 3 and
    // gives "aé......".
    if (chars++ == limit) return std::string(text.substr(0, i)) + "......";
  }
  return std::string(text);
}
