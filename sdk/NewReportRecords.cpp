/*
 * Turns a record into one flat JSON text, or empties it, by sending a visitor through its members.
 * ToJson clears a shared string, lets a JsonWriter append each member that holds something, and
 * returns a copy. ClearProperties sends a Clearer along the same path.
 */
#include "sdk/NewReportRecords.h"

namespace NUVSDK::NewReport::JsonProperties {

namespace {

// One builder for every record: ToJson is called on the main thread only.
std::string& Builder() {
  // Allocated once and never freed, so it outlasts static destruction and keeps its capacity
  // between calls.
  static std::string* b = [] {
    auto* s = new std::string();
    s->reserve(512);
    return s;
  }();
  return *b;
}

void AppendEscaped(std::string& out, const std::string& v) {
  static const char* hex = "0123456789abcdef";
  for (char ch : v) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;
        }
    }
  }
}

struct JsonWriter : NewReportJsonPropertiesBase::Visitor {
  std::string& out;
  bool any = false;
  explicit JsonWriter(std::string& o) : out(o) {}
  void Name(const char* name) {
    out += any ? ",\"" : "{\"";
    any = true;
    out += name;
    out += "\":";
  }
  void Text(const char* name, std::optional<std::string>& v) override {
    // An empty string counts as unset, while Int does write a zero.
    if (!v || v->empty()) return;
    Name(name);
    out += '"';
    AppendEscaped(out, *v);
    out += '"';
  }
  void Int(const char* name, std::optional<int32_t>& v) override {
    if (!v) return;
    Name(name);
    out += std::to_string(*v);
  }
};

struct Clearer : NewReportJsonPropertiesBase::Visitor {
  void Text(const char* name, std::optional<std::string>& v) override {
    // Leaves an empty string, not nullopt; Text skips both.
    if (std::string_view(name) != "game_name") v = std::string();
  }
  void Int(const char*, std::optional<int32_t>& v) override { v.reset(); }
};

}  // namespace

std::string NewReportJsonPropertiesBase::ToJson() {
  std::string& b = Builder();
  b.clear();
  JsonWriter w(b);
  VisitMembers(w);
  if (!w.any) return {};
  b += '}';
  return b;
}

void NewReportJsonPropertiesBase::ClearProperties() {
  Clearer c;
  VisitMembers(c);
}

}  // namespace NUVSDK::NewReport::JsonProperties
