/*
 * Reads and writes the JSON of a package build and of its version file, and computes SHA-256 text.
 * PackageManifest::Parse reads each bundle alone, then checks names, files, dependencies and
 * locations across the whole list, and builds the lookup indexes last, so a caller gets a complete
 * manifest or nullopt. Those indexes hold positions in the public bundles vector: code that
 * changes bundles by hand does not update them, and FindBundle, BundleOfLocation and LoadOrder
 * depend on them.
 */
#include "engine/assets/PackageManifest.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace engine {

namespace {

using nlohmann::json;

// Returns false whatever happens, so a check can record its reason and leave in one statement; a
// null error just drops the text.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Upper-case digits are refused so that an accepted hash is spelled the way Sha256Hex spells it
// and plain string comparison works.
bool IsHash(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

// Looks the text up through BundleLayoutName, so both directions share one spelling. A new layout
// must join this list too, or a manifest that ToJson writes with it fails to parse.
std::optional<BundleLayout> LayoutOf(const std::string& s) {
  for (BundleLayout l : {BundleLayout::Plain, BundleLayout::Offset, BundleLayout::Memory, BundleLayout::Stream})
    if (s == BundleLayoutName(l)) return l;
  return std::nullopt;
}

// A text field; false when it is missing or no text.
bool Text(const json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool TextList(const json& j, const char* key, std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array()) return false;
  for (const auto& v : *it) {
    if (!v.is_string()) return false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

bool ReadBundle(const json& j, PackageBundle& b, std::string* error) {
  if (!j.is_object()) return Fail(error, "a bundle is no object");
  if (!Text(j, "name", b.name) || b.name.empty()) return Fail(error, "a bundle has no name");
  const std::string who = "bundle " + b.name + ": ";
  if (!Text(j, "file", b.file) || !IsPlainFileName(b.file)) return Fail(error, who + "its file is no plain file name");
  auto size = j.find("size");
  // Only a whole number without a sign passes: -1 is parsed as a signed integer and 10.0 as
  // floating point, so both are refused.
  if (size == j.end() || !size->is_number_unsigned()) return Fail(error, who + "no size");
  b.size = size->get<uint64_t>();
  if (!Text(j, "sha256", b.sha256) || !IsHash(b.sha256)) return Fail(error, who + "no SHA-256");
  std::string layout = "plain";
  if (j.contains("layout") && !Text(j, "layout", layout)) return Fail(error, who + "its layout is no text");
  auto l = LayoutOf(layout);
  if (!l) return Fail(error, who + "unknown layout " + layout);
  b.layout = *l;
  if (!TextList(j, "tags", b.tags) || !TextList(j, "deps", b.deps)) return Fail(error, who + "bad tags or deps");
  if (auto a = j.find("assets"); a != j.end()) {
    if (!a->is_object()) return Fail(error, who + "its assets are no object");
    for (const auto& [location, entry] : a->items()) {
      if (!entry.is_string()) return Fail(error, who + "the entry of " + location + " is no text");
      b.assets[location] = entry.get<std::string>();
    }
  }
  return true;
}

}  // namespace

const char* BundleLayoutName(BundleLayout layout) {
  switch (layout) {
    case BundleLayout::Plain: return "plain";
    case BundleLayout::Offset: return "offset";
    case BundleLayout::Memory: return "memory";
    case BundleLayout::Stream: return "stream";
  }
  return "plain";
}

std::optional<PackageManifest> PackageManifest::Parse(std::string_view text, std::string* error) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Fail(error, "the manifest is no JSON object");
    return std::nullopt;
  }
  PackageManifest m;
  if (!Text(root, "package", m.package) || !Text(root, "version", m.version)) {
    Fail(error, "the manifest names no package or version");
    return std::nullopt;
  }
  auto bundles = root.find("bundles");
  if (bundles == root.end() || !bundles->is_array()) {
    Fail(error, "the manifest has no bundle list");
    return std::nullopt;
  }
  std::set<std::string> names, files;
  for (const auto& j : *bundles) {
    PackageBundle b;
    if (!ReadBundle(j, b, error)) return std::nullopt;
    if (!names.insert(b.name).second || !files.insert(b.file).second) {
      Fail(error, "bundle " + b.name + " or its file is listed twice");
      return std::nullopt;
    }
    m.bundles.push_back(std::move(b));
  }
  // A second pass, because a bundle may depend on one listed after it. Cycles pass here; LoadOrder
  // copes with them.
  std::set<std::string> locations;
  for (const auto& b : m.bundles) {
    for (const auto& d : b.deps) {
      if (!names.count(d)) {
        Fail(error, "bundle " + b.name + " needs the unknown bundle " + d);
        return std::nullopt;
      }
    }
    for (const auto& [location, entry] : b.assets) {
      // A bundle's own locations are map keys and cannot repeat, so a failed insert means another
      // bundle has this one.
      if (!locations.insert(location).second) {
        Fail(error, "the location " + location + " is in two bundles");
        return std::nullopt;
      }
    }
  }
  m.Index();
  return m;
}

std::string PackageManifest::ToJson() const {
  // Made an array explicitly, so that no bundles gives [] and not null, which Parse would refuse.
  json bundlesJson = json::array();
  for (const auto& b : bundles) {
    bundlesJson.push_back({{"name", b.name},
                           {"file", b.file},
                           {"size", b.size},
                           {"sha256", b.sha256},
                           {"layout", BundleLayoutName(b.layout)},
                           {"tags", b.tags},
                           {"deps", b.deps},
                           {"assets", b.assets}});
  }
  return json{{"package", package}, {"version", version}, {"bundles", bundlesJson}}.dump(1);
}

// Positions and not pointers are stored, so the indexes still fit after the manifest is copied or
// moved.
void PackageManifest::Index() {
  byName_.clear();
  byLocation_.clear();
  for (size_t i = 0; i < bundles.size(); ++i) {
    byName_[bundles[i].name] = i;
    for (const auto& [location, entry] : bundles[i].assets) byLocation_[location] = {i, entry};
  }
}

const PackageBundle* PackageManifest::FindBundle(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &bundles[it->second];
}

const PackageBundle* PackageManifest::BundleOfLocation(std::string_view location, std::string* entry) const {
  auto it = byLocation_.find(location);
  if (it == byLocation_.end()) return nullptr;
  if (entry) *entry = it->second.second;
  return &bundles[it->second.first];
}

// A bundle is added only when its dependency list is used up. If A needs B and C, and B needs C,
// the stack grows A, B, C and unwinds as C, B; A then finds C already seen, giving C, B, A. The
// argument should be an element of bundles, since seen compares addresses.
std::vector<const PackageBundle*> PackageManifest::LoadOrder(const PackageBundle& bundle) const {
  std::vector<const PackageBundle*> order;
  std::set<const PackageBundle*> seen;
  // Depth first without recursion; a cycle ends where it meets a bundle already seen.
  struct Frame {
    const PackageBundle* b;
    size_t next;
  };
  std::vector<Frame> stack{{&bundle, 0}};
  seen.insert(&bundle);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next < f.b->deps.size()) {
      // The index moves on before the push, because push_back may reallocate the stack and leave f
      // dangling.
      const PackageBundle* d = FindBundle(f.b->deps[f.next++]);
      if (d && seen.insert(d).second) stack.push_back({d, 0});
      continue;
    }
    order.push_back(f.b);
    stack.pop_back();
  }
  return order;
}

std::optional<PackageVersion> PackageVersion::Parse(std::string_view text, std::string* error) {
  json root = json::parse(text, nullptr, false);
  PackageVersion v;
  if (root.is_discarded() || !root.is_object() || !Text(root, "package", v.package) ||
      !Text(root, "version", v.version) || !Text(root, "manifest", v.manifest) || !Text(root, "sha256", v.sha256)) {
    Fail(error, "the version file does not read");
    return std::nullopt;
  }
  if (!IsPlainFileName(v.manifest) || !IsHash(v.sha256)) {
    Fail(error, "the version file names no plain manifest file or hash");
    return std::nullopt;
  }
  return v;
}

std::string PackageVersion::ToJson() const {
  return json{{"package", package}, {"version", version}, {"manifest", manifest}, {"sha256", sha256}}.dump();
}

// Refusing slashes, colons and a leading dot keeps out "../x" and ".."; "a..b" passes. The cast to
// unsigned char is needed because isalnum is undefined for most negative values.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

namespace {

// Owns one OpenSSL digest context, so copying is off: two destructors would free the same context.
// Call Add as often as needed, then Hex once, as finalising ends the digest.
class Sha256 {
 public:
  Sha256() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr); }
  ~Sha256() { EVP_MD_CTX_free(ctx_); }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void Add(const void* data, size_t size) { EVP_DigestUpdate(ctx_, data, size); }
  std::string Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx_, digest, &n);
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
      out.push_back(kHex[digest[i] >> 4]);
      out.push_back(kHex[digest[i] & 15]);
    }
    return out;
  }

 private:
  EVP_MD_CTX* ctx_;
};

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  Sha256 h;
  h.Add(bytes.data(), bytes.size());
  return h.Hex();
}

std::string Sha256OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  Sha256 h;
  char buffer[64 * 1024];
  // The last read may come up short and set the fail state, yet its bytes still count, so gcount
  // decides what is hashed. A file of 100000 bytes is added as 65536 and then 34464. An empty file
  // gives the hash of no bytes, not an empty string.
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0) h.Add(buffer, static_cast<size_t>(in.gcount()));
  }
  return h.Hex();
}

}  // namespace engine
