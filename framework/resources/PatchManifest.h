#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace GameFrame {

// One line of the patch manifest: a content name and the file that holds it.
struct PatchElement {
  std::string EName;
  std::string ObfuscatorName;
  std::string MD5;
  uint64_t Size = 0;
  int32_t Version = 0;
};

// The text file list "ABFiles.txt": a header "version|label[|x|seed]" and one
// "name|file|md5|size[|version]" line per content file.
class PatchManifest {
 public:
  explicit PatchManifest(std::string_view text);

  bool TryGetValue(const std::string& name, PatchElement& element) const;
  const std::map<std::string, PatchElement>& Elements() const { return elements_; }

  bool IsEncrypAB = false;
  int32_t ResourceVersion = 0;
  std::string ResourceVersionData;
  const std::optional<std::string>& RandomSeed() const { return randomSeed_; }

  // False when the header cannot be read; Error() says why. Bad element lines
  // are skipped with a warning and leave the manifest usable.
  bool IsValid() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // A stored file name that stays inside the content folder: relative, no
  // "..", "." or empty pieces, no drive or backslash.
  static bool IsSafeRelativeName(std::string_view name);

 private:
  std::map<std::string, PatchElement> elements_;
  std::optional<std::string> randomSeed_;
  std::string error_;
};

struct BundleAssetInfo {
  // The short form for a bundle the manifest does not list.
  BundleAssetInfo(std::string bundleName, std::string localPath);
  BundleAssetInfo(std::string bundleName, std::string localPath, std::string remoteURL, int version,
                  bool isEncrypted, std::optional<std::string> obfuscatorName,
                  std::optional<std::string> randomSeed, bool isInApp);

  std::string BundleName;
  std::optional<std::string> ObfuscatorName;
  std::string LocalPath;  // empty: not listed
  std::string RemoteURL;
  int Version = 0;
  bool IsEncrypAB = false;
  std::optional<std::string> RandomSeed;  // a key: never logged
  bool IsInAPP = true;
};

struct RawAssetInfo {
  RawAssetInfo(std::string assetName, std::string localPath);
  RawAssetInfo(std::string assetName, std::string localPath, std::string remoteURL, int version, bool isInApp);

  std::string AssetName;
  std::string LocalPath;  // empty: not listed
  std::string RemoteURL;
  int Version = 0;
  bool IsInAPP = true;
};

// Where the bundles and raw files of the running game are.
class IBundleServices {
 public:
  virtual ~IBundleServices() = default;
  virtual BundleAssetInfo GetAssetBundleInfo(const std::string& bundleName) = 0;
  virtual RawAssetInfo GetRawAssetInfo(const std::string& assetName) = 0;
};

// Shared lookups of both readers over one manifest and one folder.
class PatchManifestReaderBase : public IBundleServices {
 public:
  const PatchManifest* Manifest() const { return manifest_.get(); }

 protected:
  BundleAssetInfo Bundle(const std::string& name, const std::string& folder, bool inApp) const;
  RawAssetInfo Raw(const std::string& name, const std::string& folder, bool inApp) const;
  std::unique_ptr<PatchManifest> manifest_;
};

// The file list shipped inside the application: files under the bundle
// folder of the streaming assets.
class StreamingPatchManifestReader : public PatchManifestReaderBase {
 public:
  void ReadStreamingPatchManifest(std::string_view text);
  BundleAssetInfo GetAssetBundleInfo(const std::string& bundleName) override;
  RawAssetInfo GetRawAssetInfo(const std::string& assetName) override;
};

// The file list of a store-delivered asset pack: files under the pack's folder.
class RemotePatchManifestReader : public PatchManifestReaderBase {
 public:
  RemotePatchManifestReader(std::string_view text, const std::string& packFolder, int packType);
  BundleAssetInfo GetAssetBundleInfo(const std::string& bundleName) override;
  RawAssetInfo GetRawAssetInfo(const std::string& assetName) override;
  const std::string& BasePath() const { return basePath_; }
  int PackType() const { return packType_; }

 private:
  std::string basePath_;
  int packType_;
};

}  // namespace GameFrame
