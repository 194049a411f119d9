#pragma once
#include <string>
#include <string_view>
#include <vector>

// The console's text helpers: window paths and the length limit of shown texts.
struct StringTools {
  // Split on "/" when the path holds one, else on "\" when it holds one, else
  // the whole path as one segment; empty segments stay ("a//b" gives "a", "", "b").
  static std::vector<std::string> GetPaths(std::string_view path);
  // The segments joined with "/".
  static std::string GetPath(const std::vector<std::string>& segments);

  static constexpr size_t kTextLimit = 16000;
  // A text longer than 16000 characters (code points) is cut to its first
  // 16000 followed by "......"; a shorter one comes back unchanged.
  static std::string GetTextInLimit(std::string_view text) { return GetTextInLimit(text, kTextLimit); }
  // The same with another limit of characters.
  static std::string GetTextInLimit(std::string_view text, size_t limit);
};
