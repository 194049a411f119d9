#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/ResourcePackage.h"

namespace GameFrame {

// The services the package resource module hands the asset-bundle package;
// each initialisation makes them afresh.

// Reads the three encrypted bundle layouts: the container after
// (bundle-name length in UTF-16 units + 128) bytes, the whole file in XXTEA
// under the stored-text key, and every byte XORed with the scramble key.
class BundleDecryptionServices : public engine::IDecryptionServices {
 public:
  uint64_t LoadFromFileOffset(const engine::DecryptFileInfo& info) override;
  std::optional<std::string> LoadFromMemory(const engine::DecryptFileInfo& info) override;
  std::unique_ptr<engine::BundleReadStream> LoadFromStream(const engine::DecryptFileInfo& info) override;
  uint32_t GetManagedReadBufferSize() override { return 1024; }
};

// A stream-layout bundle file, opened for reading (others may read it too),
// unscrambled as it is read: only the bytes a read delivers are touched, in
// place, without allocating.
class BundleStream : public engine::BundleReadStream {
 public:
  explicit BundleStream(const std::string& path, uint8_t key);
  bool IsOpen() const { return file_.is_open(); }
  int64_t Read(std::span<uint8_t> buffer, size_t offset, size_t count) override;

 private:
  std::ifstream file_;
  uint8_t key_;
};

// Whether a bundle ships inside the app: the package's shipped build lists it with that file.
class GameQueryServices : public engine::IBuildinQueryServices {
 public:
  explicit GameQueryServices(engine::ResourcePackage* package) : package_(package) {}
  bool QueryStreamingAssets(const std::string& packageName, const std::string& fileName,
                            const std::string& bundleName) override;

 private:
  engine::ResourcePackage* package_;
};

// No bundle comes from a separate delivery source.
class DefaultDeliveryQueryServices : public engine::IDeliveryQueryServices {
 public:
  bool QueryDeliveryFiles(const std::string&, const std::string&) override { return false; }
  // Never called, since the query above is always false.
  engine::DeliveryFileInfo GetDeliveryFileInfo(const std::string& packageName, const std::string& fileName) override;
};

class HostRemoteServices : public engine::IRemoteServices {
 public:
  HostRemoteServices(std::string mainUrl, std::string fallbackUrl)
      : main_(std::move(mainUrl)), fallback_(std::move(fallbackUrl)) {}
  std::string GetRemoteMainURL(const std::string& fileName) override { return main_ + "/" + fileName; }
  std::string GetRemoteFallbackURL(const std::string& fileName) override { return fallback_ + "/" + fileName; }

 private:
  std::string main_, fallback_;
};

}  // namespace GameFrame
