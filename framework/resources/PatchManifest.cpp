/*
 * Parses a text manifest into elements keyed by resource name, and lets the streaming and remote
 * readers turn a name into a local path and version. The first line is the header and each later
 * line one element, with fields split by '|'. A bad header stops the parse and sets error_, while
 * a bad element line only drops that line. Both readers share the lookups in
 * PatchManifestReaderBase and differ in folder and in-app flag.
 */
#include "framework/resources/PatchManifest.h"

#include <charconv>
#include <vector>

#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"

namespace GameFrame {

namespace {

// Gives at least one piece, even for empty input, and keeps empty ones: "a||b" becomes "a", "" and
// "b". The pieces are views into `s`, so whatever outlives the text must be copied.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  text = Trim(text);
  // from_chars takes neither leading blanks nor a plus sign, so both are removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text has to be used up: " +12 " gives 12, but "12a" and a number too large for T
  // fail.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Accepts only names that stay below the folder they are appended to. "ui/a.ab" passes; "/a",
// "../a", "a//b", "a/" and "c:a" do not.
bool PatchManifest::IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  for (auto piece : Split(name, '/'))
    if (piece.empty() || piece == "." || piece == "..") return false;
  return true;
}

PatchManifest::PatchManifest(std::string_view text) {
  // Empty text is only logged and leaves error_ alone, unlike a bad header.
  if (text.empty()) {
    CLog::AssetBundlesLog("清单文件为空");
    return;
  }
  auto lines = Split(text, '\n');
  // Files written on other systems end their lines with CR LF.
  for (auto& line : lines)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

  // Split never returns an empty list, so lines[0] exists.
  auto header = Split(lines[0], '|');
  if (header.size() < 2) {
    error_ = "the header needs a version and a label";
    return;
  }
  if (!ParseNumber(header[0], ResourceVersion)) {
    error_ = "the version of the header is not a number";
    return;
  }
  // A fourth header field is what marks the bundles as encrypted, and it is the seed itself:
  // "12|base|x|seed" gives version 12, label "base" and seed "seed". The third field is not read.
  if (header.size() > 3) {
    IsEncrypAB = true;
    randomSeed_ = std::string(header[3]);
  }
  ResourceVersionData = std::string(header[1]);

  for (size_t i = 1; i < lines.size(); ++i) {
    auto f = Split(lines[i], '|');
    // Short lines are dropped without a warning, which also covers the empty piece after a final
    // line break.
    if (f.size() < 4) continue;
    PatchElement e;
    e.EName = std::string(f[0]);
    e.ObfuscatorName = std::string(f[1]);
    e.MD5 = std::string(f[2]);
    // The header's version is the default; a line with exactly five fields brings its own. Under
    // header version 12, "a|b|c|10" gets 12 and "a|b|c|10|7" gets 7.
    e.Version = ResourceVersion;
    if (!ParseNumber(f[3], e.Size)) {
      CLog::Warning("清单行", i, "的大小不是数字，已跳过：", e.EName);
      continue;
    }
    if (f.size() == 5 && !ParseNumber(f[4], e.Version)) {
      CLog::Warning("清单行", i, "的版本不是数字，已跳过：", e.EName);
      continue;
    }
    // The readers append this name to a folder to form a path, so a name that could leave the
    // folder is refused here.
    if (!IsSafeRelativeName(e.ObfuscatorName)) {
      CLog::Warning("清单行", i, "的文件名不在资源目录内，已跳过：", e.EName);
      continue;
    }
    // Checked last, so a dropped line does not claim its name: if the first "a" has a bad size, a
    // valid second "a" is still taken.
    if (elements_.count(e.EName)) {
      CLog::Warning("清单中重复的资源名，保留第一个：", e.EName);
      continue;
    }
    elements_.emplace(e.EName, std::move(e));
  }
}

// Copies the element out; on a miss `element` keeps what it held.
bool PatchManifest::TryGetValue(const std::string& name, PatchElement& element) const {
  auto it = elements_.find(name);
  if (it == elements_.end()) return false;
  element = it->second;
  return true;
}

BundleAssetInfo::BundleAssetInfo(std::string bundleName, std::string localPath)
    : BundleName(std::move(bundleName)), LocalPath(std::move(localPath)) {}

BundleAssetInfo::BundleAssetInfo(std::string bundleName, std::string localPath, std::string remoteURL, int version,
                                 bool isEncrypted, std::optional<std::string> obfuscatorName,
                                 std::optional<std::string> randomSeed, bool isInApp)
    : BundleName(std::move(bundleName)),
      ObfuscatorName(std::move(obfuscatorName)),
      LocalPath(std::move(localPath)),
      RemoteURL(std::move(remoteURL)),
      Version(version),
      IsEncrypAB(isEncrypted),
      RandomSeed(std::move(randomSeed)),
      IsInAPP(isInApp) {
  // Tested first so the long text is not built when logging is off. The message uses the members
  // because the parameters have been moved from.
  if (CLog::IsShowLog)
    CLog::Log(LogTAG::AssetBundlesDetailed, "CreateBundleAssetInfo:[" + BundleName + "] [" + LocalPath + "] [" +
                                                RemoteURL + "] [" + std::to_string(Version) + "] [" +
                                                (IsEncrypAB ? "True" : "False") + "] [" +
                                                ObfuscatorName.value_or("") + "] [" + (IsInAPP ? "True" : "False") +
                                                "]");
}

// The short form stands for version 0, no remote URL and inside the app.
RawAssetInfo::RawAssetInfo(std::string assetName, std::string localPath)
    : RawAssetInfo(std::move(assetName), std::move(localPath), "", 0, true) {}

RawAssetInfo::RawAssetInfo(std::string assetName, std::string localPath, std::string remoteURL, int version,
                           bool isInApp)
    : AssetName(std::move(assetName)),
      LocalPath(std::move(localPath)),
      RemoteURL(std::move(remoteURL)),
      Version(version),
      IsInAPP(isInApp) {
  CLog::AssetBundlesLog("CreateRawAssetInfo:AssetName=[" + AssetName + "] LocalPath=[" + LocalPath + "] RemoteURL=[" +
                        RemoteURL + "] Version=[" + std::to_string(Version) + "]");
}

// The folder and file name are joined as they are, so `folder` must end with its own separator. An
// unknown name, or a reader with no manifest yet, logs a warning and returns an info with an empty
// LocalPath, by which callers can tell a miss.
BundleAssetInfo PatchManifestReaderBase::Bundle(const std::string& name, const std::string& folder,
                                                bool inApp) const {
  PatchElement e;
  if (manifest_ && manifest_->TryGetValue(name, e))
    return BundleAssetInfo(name, folder + e.ObfuscatorName, "", e.Version, manifest_->IsEncrypAB, e.ObfuscatorName,
                           manifest_->RandomSeed(), inApp);
  CLog::Warning("Not found element in patch manifest : " + name);
  return BundleAssetInfo(name, "");
}

RawAssetInfo PatchManifestReaderBase::Raw(const std::string& name, const std::string& folder, bool inApp) const {
  PatchElement e;
  if (manifest_ && manifest_->TryGetValue(name, e)) return RawAssetInfo(name, folder + e.ObfuscatorName, "", e.Version, inApp);
  CLog::Warning("Not found element in patch manifest : " + name);
  return RawAssetInfo(name, "");
}

void StreamingPatchManifestReader::ReadStreamingPatchManifest(std::string_view text) {
  // Replaces any manifest read earlier; until the first call, lookups miss.
  manifest_ = std::make_unique<PatchManifest>(text);
}

BundleAssetInfo StreamingPatchManifestReader::GetAssetBundleInfo(const std::string& bundleName) {
  return Bundle(bundleName, AppSetting::ABStreamingAssetsPath(), true);
}

RawAssetInfo StreamingPatchManifestReader::GetRawAssetInfo(const std::string& assetName) {
  return Raw(assetName, AppSetting::ABStreamingAssetsPath(), true);
}

// Adds the slash that the lookups rely on: "pack" becomes "pack/".
RemotePatchManifestReader::RemotePatchManifestReader(std::string_view text, const std::string& packFolder,
                                                     int packType)
    : basePath_(packFolder + "/"), packType_(packType) {
  manifest_ = std::make_unique<PatchManifest>(text);
}

BundleAssetInfo RemotePatchManifestReader::GetAssetBundleInfo(const std::string& bundleName) {
  // Pack type 1 marks bundles as being in the app; raw assets from this reader never are when
  // found.
  return Bundle(bundleName, basePath_, packType_ == 1);
}

RawAssetInfo RemotePatchManifestReader::GetRawAssetInfo(const std::string& assetName) {
  return Raw(assetName, basePath_, false);
}

}  // namespace GameFrame
