#include "framework/storage/Json.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace GameFrame {

void JsonData::SetValue(const std::string& key, std::unique_ptr<JsonData> node) {
  auto it = members_.find(key);
  if (it != members_.end()) {
    it->second = std::move(node);
    return;
  }
  members_.emplace(key, std::move(node));
  keys_.push_back(key);
}

void JsonData::SetValue(std::vector<std::unique_ptr<JsonData>> elements) {
  type = "array";
  count = static_cast<int>(elements.size());
  members_.clear();
  keys_.clear();
  for (size_t i = 0; i < elements.size(); ++i) SetValue(std::to_string(i), std::move(elements[i]));
}

const JsonData* JsonData::Get(const std::string& key) const {
  auto it = members_.find(key);
  return it == members_.end() ? nullptr : it->second.get();
}

std::string JsonData::ToString() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* d = std::get_if<double>(&value)) return TextFormat::GeneralNumber(*d);
  if (auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  return {};
}

namespace {

struct ParseFailure {};

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Deeper nesting than this does not parse: the reader recurses once per
// level, and an options file is a few levels deep.
constexpr int kMaxDepth = 200;

// The scanner over the cleaned text. `Next` returns the next character ('\0'
// at the end; `ended_` tells the end from a NUL byte in the text); a
// container's closer that ends a word is handed back by stepping back one place.
class Scanner {
 public:
  explicit Scanner(std::string text) : text_(std::move(text)) {}

  char NextRaw() {
    while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
    ended_ = pos_ >= text_.size();
    return ended_ ? '\0' : text_[pos_++];
  }
  char NextSignificant() {
    char c;
    do c = NextRaw();
    while (c == ' ');
    return c;
  }
  void HandBack() { --pos_; }

  std::unique_ptr<JsonData> Root() {
    char c = NextSignificant();
    if (c == '{') return ParseObject();
    if (c == '[') return ParseArray();
    return nullptr;
  }

 private:
  struct Level {
    explicit Level(int& depth) : depth_(depth) {
      if (++depth_ > kMaxDepth) throw ParseFailure{};
    }
    ~Level() { --depth_; }
    int& depth_;
  };

  // Entered with '{' just read.
  std::unique_ptr<JsonData> ParseObject() {
    Level level(depth_);
    auto node = std::make_unique<JsonData>();
    node->type = "object";
    char c = '{';
    while (c != '}' && c != '\0') {
      if (c == ',') {
        c = NextSignificant();
        continue;
      }
      std::string key = ReadKey(c);
      if (key.empty()) break;
      node->SetValue(key, ParseValue());
      c = NextSignificant();
    }
    return node;
  }

  // Raw characters from `c` on up to ':', without '"' and '{'; stops early at '}' or the end.
  std::string ReadKey(char c) {
    std::string key;
    while (c != ':' && c != '\0') {
      if (c == '}') {
        HandBack();
        break;
      }
      if (c != '"' && c != '{') key += c;
      c = NextRaw();
    }
    return Trim(key);
  }

  // Entered with '[' just read.
  std::unique_ptr<JsonData> ParseArray() {
    Level level(depth_);
    std::vector<std::unique_ptr<JsonData>> elements;
    while (true) {
      char c = NextSignificant();
      if (c == ']' || c == '\0') break;
      if (c == '}') {
        // An object's closer ends the array left open inside it; the object
        // (or, at the root, nobody) reads it again.
        HandBack();
        break;
      }
      if (c == ',') continue;
      std::unique_ptr<JsonData> e;
      if (c == '{')
        e = ParseObject();
      else if (c == '[')
        e = ParseArray();
      else
        e = ParseScalar(c);
      if (e) elements.push_back(std::move(e));
    }
    auto node = std::make_unique<JsonData>();
    node->SetValue(std::move(elements));
    return node;
  }

  std::unique_ptr<JsonData> ParseValue() {
    char c = NextSignificant();
    if (c == '{') return ParseObject();
    if (c == '[') return ParseArray();
    return ParseScalar(c);
  }

  // The rest of a word after its first character: up to '"', ',', '}', ']' or the end.
  std::string ReadWord(char first) {
    std::string word(1, first);
    while (true) {
      char c = NextRaw();
      if (c == '\0') break;
      if (c == '}' || c == ']') {
        HandBack();
        break;
      }
      if (c == ',' || c == '"') break;
      word += c;
    }
    return word;
  }

  std::unique_ptr<JsonData> ParseScalar(char c) {
    if (c == '"') {
      std::string text;
      while (true) {
        char ch = NextRaw();
        if (ch == '"' || (ch == '\0' && ended_)) break;
        if (ch == '\\') {
          // Only the writer's two escapes are undone; any other backslash is kept as it is.
          char esc = pos_ < text_.size() ? text_[pos_] : '\0';
          if (esc == '"' || esc == '\\') {
            text += esc;
            ++pos_;
            continue;
          }
        }
        text += ch;
      }
      auto node = std::make_unique<JsonData>();
      node->type = "string";
      node->value = std::move(text);
      return node;
    }
    if (c == '}' || c == ']') {
      HandBack();
      return nullptr;
    }
    if (c == '\0') throw ParseFailure{};
    std::string word = ReadWord(c);
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == 't' || lower == 'f') {
      auto node = std::make_unique<JsonData>();
      node->type = "bool";
      node->value = EqualsNoCase(Trim(word), "true");
      return node;
    }
    if (lower == 'n') return nullptr;
    std::string number = Trim(word);
    if (EqualsNoCase(number, "null")) return nullptr;
    double d;
    if (!Json::ParseDouble(number, d)) throw ParseFailure{};
    auto node = std::make_unique<JsonData>();
    node->type = "number";
    node->value = d;
    return node;
  }

  std::string text_;
  size_t pos_ = 0;
  bool ended_ = false;
  int depth_ = 0;
};

// Removes, in this order, CR+space, LF+space, CR and LF: four passes, each
// like a plain replace (what a pass leaves is not scanned again by it).
std::string Clean(std::string_view text) {
  bool any = false;
  for (char c : text) any |= (c == '\r') | (c == '\n');
  if (!any) return std::string(text);
  auto removePair = [](const std::string& s, char first) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == first && i + 1 < s.size() && s[i + 1] == ' ') {
        ++i;
        continue;
      }
      out += s[i];
    }
    return out;
  };
  std::string s = removePair(removePair(std::string(text), '\r'), '\n');
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace

std::unique_ptr<JsonData> Json::ToObject(std::string_view text) {
  try {
    Scanner scanner(Clean(text));
    return scanner.Root();
  } catch (const ParseFailure&) {
    return nullptr;
  }
}

void Json::WriteText(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

bool Json::ParseInt32(const std::string& text, int32_t& out) {
  int64_t v;
  if (!ParseInt64(text, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool Json::ParseInt64(const std::string& text, int64_t& out) {
  std::string t = Trim(text);
  const char* b = t.data();
  const char* e = b + t.size();
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  auto res = std::from_chars(b, e, out);
  return res.ec == std::errc() && res.ptr == e;
}

bool Json::ParseDouble(const std::string& text, double& out) {
  std::string t = Trim(text);
  const char* b = t.data();
  const char* e = b + t.size();
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  auto res = std::from_chars(b, e, out, std::chars_format::general);
  return res.ec == std::errc() && res.ptr == e;
}

}  // namespace GameFrame
