#include "game/debugger/log/LogRedaction.h"

#include <cctype>

#include "sdk/SdkCall.h"

namespace {

constexpr std::string_view kMask = "****";

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

size_t FindNoCase(std::string_view text, std::string_view word, size_t from) {
  if (word.empty() || text.size() < word.size()) return std::string_view::npos;
  for (size_t i = from; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && Lower(text[i + k]) == word[k]) ++k;
    if (k == word.size()) return i;
  }
  return std::string_view::npos;
}

bool TokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '~' || c == '+' ||
         c == '/' || c == '=';
}

// "Bearer <value>" keeps the word and masks the value.
std::string MaskBearers(std::string_view text) {
  std::string out;
  size_t from = 0;
  for (size_t at; (at = FindNoCase(text, "bearer", from)) != std::string_view::npos;) {
    size_t v = at + 6;
    while (v < text.size() && (text[v] == ' ' || text[v] == '\t')) ++v;
    size_t e = v;
    while (e < text.size() && TokenChar(text[e])) ++e;
    out.append(text.substr(from, v - from));
    if (e > v && v > at + 6) out.append(kMask);
    else out.append(text.substr(v, e - v));
    from = e;
  }
  out.append(text.substr(from));
  return out;
}

// Within a quoted key (plain or escaped quotes) that names a token or a
// secret, the quoted value after the colon is masked.
std::string MaskFields(std::string_view text) {
  std::string out;
  size_t from = 0, scan = 0;
  while (scan < text.size()) {
    size_t a = FindNoCase(text, "token", scan), b = FindNoCase(text, "secret", scan);
    size_t at = std::min(a, b);
    if (at == std::string_view::npos) break;
    size_t after = at + (at == a ? 5 : 6);
    scan = after;
    // The rest of the key up to its closing quote (a backslash before it when escaped).
    size_t q = after;
    while (q < text.size() && (std::isalnum(static_cast<unsigned char>(text[q])) || text[q] == '_')) ++q;
    const bool escaped = q + 1 < text.size() && text[q] == '\\' && text[q + 1] == '"';
    if (!(q < text.size() && (text[q] == '"' || escaped))) continue;
    size_t p = q + (escaped ? 2 : 1);
    while (p < text.size() && text[p] == ' ') ++p;
    if (p >= text.size() || text[p] != ':') continue;
    ++p;
    while (p < text.size() && text[p] == ' ') ++p;
    size_t v = p;
    if (escaped) {
      if (!(v + 1 < text.size() && text[v] == '\\' && text[v + 1] == '"')) continue;
      v += 2;
    } else {
      if (v >= text.size() || text[v] != '"') continue;
      v += 1;
    }
    size_t e = v;
    // The value ends at its closing quote; inside an escaped string an escaped quote is \" and a plain one cannot occur.
    while (e < text.size()) {
      if (!escaped && text[e] == '\\') {
        e += 2;
        continue;
      }
      if (escaped && text[e] == '\\' && e + 1 < text.size() && text[e + 1] == '"') break;
      if (!escaped && text[e] == '"') break;
      ++e;
    }
    if (e > text.size()) e = text.size();
    out.append(text.substr(from, v - from));
    out.append(kMask);
    from = scan = e;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace

std::string RedactLogLine(std::string_view text, const std::vector<std::string>& held) {
  std::string out = MaskFields(MaskBearers(text));
  for (const std::string& secret : held) {
    if (secret.size() < 6) continue;
    const std::string shown = SdkCall::Shortened(secret);
    for (size_t at = 0; (at = out.find(secret, at)) != std::string::npos; at += shown.size())
      out.replace(at, secret.size(), shown);
  }
  return out;
}
