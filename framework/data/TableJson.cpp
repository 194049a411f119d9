/*
 * Turns one JSON text into a flat vector of nodes and answers lookups on it. A single recursive
 * pass appends a node for each value and links nodes by index through firstChild and nextSibling,
 * with 0 meaning no node. Keys, number literals and unescaped texts stay views into the caller's
 * text, while texts with escapes are kept in the document's own deque. Lookups then walk the
 * sibling links, and numbers stay unconverted until a reader asks for them.
 */
#include "framework/data/TableJson.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "framework/boot/GameFrameException.h"

namespace GameFrame::tablejson {

namespace {
// Containers recurse on the call stack, so this bounds stack use: 256 open containers pass and the
// 257th throws.
constexpr int kMaxDepth = 256;
}

// Declared outside the unnamed namespace because Document befriends tablejson::Parser; inside it,
// the name would be another class without access to nodes_.
class Parser {
 public:
  Parser(std::string_view s, Document& d) : s_(s), d_(d) {}

  void Run() {
    // A guess of one node per 24 bytes to avoid regrowth: a 2400-byte text reserves 100 + 16 = 116
    // nodes. Denser texts still parse, as the vector grows.
    d_.nodes_.reserve(s_.size() / 24 + 16);
    Value({});
    SkipWhite();
    if (p_ != s_.size()) Fail("unexpected text after the value");
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw GameFrameException(std::string("JSON parse error: ") + what + " at offset " + std::to_string(p_));
  }

  void SkipWhite() {
    while (p_ < s_.size()) {
      char c = s_[p_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
      ++p_;
    }
  }

  // Returns an index, not a reference, because a later append may move the whole vector.
  uint32_t NewNode(std::string_view key) {
    auto idx = uint32_t(d_.nodes_.size());
    d_.nodes_.emplace_back();
    d_.nodes_[idx].key = key;
    return idx;
  }

  uint32_t Value(std::string_view key) {
    SkipWhite();
    if (p_ >= s_.size()) Fail("unexpected end");
    // The node is appended before its children are parsed. That puts the root at index 0 and
    // leaves 0 free to mean "none" in every link.
    const uint32_t idx = NewNode(key);
    switch (s_[p_]) {
      case '{': Container(idx, Kind::Object, '}'); break;
      case '[': Container(idx, Kind::Array, ']'); break;
      case '"': {
        std::string_view t = String();
        d_.nodes_[idx].kind = Kind::String;
        d_.nodes_[idx].text = t;
        break;
      }
      case 't': Literal("true"); d_.nodes_[idx].kind = Kind::Bool; d_.nodes_[idx].boolean = true; break;
      case 'f': Literal("false"); d_.nodes_[idx].kind = Kind::Bool; break;
      // A new node already has Kind::Null, so only the word needs checking.
      case 'n': Literal("null"); break;
      // Any other character lands here, so stray punctuation is reported as "invalid value".
      default: Number(idx); break;
    }
    return idx;
  }

  // Links the children while parsing them. For {"a":[1,2],"b":3} the nodes are 0 root, 1 a, 2 and
  // 3 its elements, 4 b; node 1 gets firstChild 2 and nextSibling 4.
  void Container(uint32_t idx, Kind kind, char close) {
    if (++depth_ > kMaxDepth) Fail("nesting too deep");
    d_.nodes_[idx].kind = kind;
    ++p_;
    SkipWhite();
    if (p_ < s_.size() && s_[p_] == close) {
      ++p_;
      --depth_;
      return;
    }
    // Zero can stand for "no child yet" because index 0 is the root, which is nobody's child.
    uint32_t prev = 0;
    for (;;) {
      std::string_view key;
      if (kind == Kind::Object) {
        SkipWhite();
        if (p_ >= s_.size() || s_[p_] != '"') Fail("expected a member name");
        key = String();
        SkipWhite();
        if (p_ >= s_.size() || s_[p_] != ':') Fail("expected ':'");
        ++p_;
      }
      // This call may reallocate nodes_, so the parent and the previous child are indexed afresh
      // afterwards.
      const uint32_t child = Value(key);
      if (prev) d_.nodes_[prev].nextSibling = child;
      else d_.nodes_[idx].firstChild = child;
      prev = child;
      ++d_.nodes_[idx].count;
      SkipWhite();
      if (p_ >= s_.size()) Fail("unexpected end");
      if (s_[p_] == ',') {
        ++p_;
        // A comma demands another value: "[1,]" goes on to Value, which meets ']' and throws.
        continue;
      }
      if (s_[p_] == close) {
        ++p_;
        break;
      }
      Fail(kind == Kind::Object ? "expected ',' or '}'" : "expected ',' or ']'");
    }
    --depth_;
  }

  // Checks the word's own characters only. In "truex" the x is left over and rejected by the
  // caller, which expects a comma, a closing bracket or the end.
  void Literal(std::string_view word) {
    if (s_.substr(p_, word.size()) != word) Fail("invalid literal");
    p_ += word.size();
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // Checks the grammar and stores the literal without converting it, so no precision is lost here.
  void Number(uint32_t idx) {
    const size_t start = p_;
    bool integral = true;
    if (p_ < s_.size() && s_[p_] == '-') ++p_;
    if (p_ >= s_.size() || !Digit(s_[p_])) Fail("invalid value");
    // A leading zero stands alone: "01" stops after the 0, and the caller then rejects the 1.
    if (s_[p_] == '0') {
      ++p_;
    } else {
      while (p_ < s_.size() && Digit(s_[p_])) ++p_;
    }
    if (p_ < s_.size() && s_[p_] == '.') {
      integral = false;
      ++p_;
      if (p_ >= s_.size() || !Digit(s_[p_])) Fail("invalid number");
      while (p_ < s_.size() && Digit(s_[p_])) ++p_;
    }
    if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
      integral = false;
      ++p_;
      if (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) ++p_;
      if (p_ >= s_.size() || !Digit(s_[p_])) Fail("invalid number");
      while (p_ < s_.size() && Digit(s_[p_])) ++p_;
    }
    Node& n = d_.nodes_[idx];
    n.kind = Kind::Number;
    n.integral = integral;
    n.text = s_.substr(start, p_ - start);
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  uint32_t Hex4() {
    if (p_ + 4 > s_.size()) Fail("invalid escape");
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      int h = Hex(s_[p_ + size_t(i)]);
      if (h < 0) Fail("invalid escape");
      v = v * 16 + uint32_t(h);
    }
    // Advances only once all four digits are valid, so an error reports the offset of the first
    // one.
    p_ += 4;
    return v;
  }

  // Expects a code point that is no surrogate, which String ensures. For E9 the second branch
  // gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }

  // At the opening quote; leaves the position after the closing one.
  std::string_view String() {
    ++p_;
    const size_t start = p_;
    while (p_ < s_.size()) {
      // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fail the control
      // character test below.
      const auto c = static_cast<unsigned char>(s_[p_]);
      if (c == '"') {
        std::string_view t = s_.substr(start, p_ - start);
        ++p_;
        return t;
      }
      // Up to here a text costs no copy. The first backslash ends the fast path with p_ still on
      // it.
      if (c == '\\') break;
      if (c < 0x20) Fail("control character in a text");
      ++p_;
    }
    if (p_ >= s_.size()) Fail("unterminated text");
    // Escapes: the text needs its own storage.
    std::string out(s_.substr(start, p_ - start));
    while (p_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[p_]);
      if (c == '"') {
        ++p_;
        // A deque does not move its elements when it grows at the end, so views handed out earlier
        // stay valid. A vector would move short strings along with their inline characters.
        return d_.unescaped_.emplace_back(std::move(out));
      }
      if (c < 0x20) Fail("control character in a text");
      if (c != '\\') {
        out += char(c);
        ++p_;
        continue;
      }
      if (++p_ >= s_.size()) Fail("unterminated text");
      const char e = s_[p_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = Hex4();
          // A high surrogate must be followed at once by an escaped low one. D83D and DE00 give
          // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (p_ + 2 > s_.size() || s_[p_] != '\\' || s_[p_ + 1] != 'u') Fail("unpaired surrogate");
            p_ += 2;
            const uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("unpaired surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Fail("unpaired surrogate");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: Fail("invalid escape");
      }
    }
    Fail("unterminated text");
  }

  std::string_view s_;
  Document& d_;
  size_t p_ = 0;
  int depth_ = 0;
};

Document::Document(std::string_view text) { Parser(text, *this).Run(); }

// A linear scan in text order. On a miss, or when the node is no object, `out` is left untouched.
bool NodeRef::find(std::string_view name, NodeRef& out) const {
  if (!is_object()) return false;
  for (uint32_t i = node().firstChild; i; i = doc_->At(i).nextSibling) {
    if (doc_->At(i).key == name) {
      out = NodeRef(doc_, i);
      return true;
    }
  }
  return false;
}

// Tries the member after the last match first, so fields asked for in text order cost one
// comparison each after the first. Otherwise it scans the row from its start; a miss leaves next_
// where it was.
bool RowCursor::find(std::string_view name, NodeRef& out) {
  const Document* doc = row_.document();
  if (next_ && doc->At(next_).key == name) {
    out = NodeRef(doc, next_);
    next_ = doc->At(next_).nextSibling;
    return true;
  }
  if (!row_.find(name, out)) return false;
  next_ = out.node().nextSibling;
  return true;
}

nlohmann::json NodeRef::ToJson() const {
  const Node& n = node();
  switch (n.kind) {
    case Kind::Null: return nullptr;
    case Kind::Bool: return n.boolean;
    case Kind::String: return std::string(n.text);
    // The library picks the number type from the literal: 12 becomes an integer, 1.0 a double. A
    // literal beyond double's range, such as 1e999, makes it throw.
    case Kind::Number: return nlohmann::json::parse(n.text);
    case Kind::Array: {
      auto a = nlohmann::json::array();
      for (NodeRef c : *this) a.push_back(c.ToJson());
      return a;
    }
    case Kind::Object: {
      auto o = nlohmann::json::object();
      // emplace keeps the first of two equal keys, in line with find.
      for (NodeRef c : *this) o.emplace(std::string(c.node().key), c.ToJson());
      return o;
    }
  }
  return nullptr;
}

}  // namespace GameFrame::tablejson
