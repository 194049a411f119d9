/*
 * Supplies the package with its readers for the encrypted bundle layouts and with answers about
 * where a bundle comes from. The readers mirror LayBundleOut, and a mismatch in offset or key
 * makes bundles unreadable.
 */
#include "framework/resources/PackageServices.h"

#include <stdexcept>

#include "framework/boot/CLog.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/Utf8.h"

namespace GameFrame {

uint64_t BundleDecryptionServices::LoadFromFileOffset(const engine::DecryptFileInfo& info) {
  // The name must be the one the bundle was packed under: "ui/a" gives 4 + 128 = 132. A character
  // outside the basic plane counts as two units.
  return Utf8::ToUtf16(info.bundleName).size() + 128;
}

std::optional<std::string> BundleDecryptionServices::LoadFromMemory(const engine::DecryptFileInfo& info) {
  auto plain = LocalDataFile::ReadDecryptedFile(info.fileLoadPath);
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

std::unique_ptr<engine::BundleReadStream> BundleDecryptionServices::LoadFromStream(const engine::DecryptFileInfo& info) {
  auto stream = std::make_unique<BundleStream>(info.fileLoadPath, CipherKeys::BundleScrambleKey());
  if (!stream->IsOpen()) return nullptr;
  return stream;
}

BundleStream::BundleStream(const std::string& path, uint8_t key) : file_(path, std::ios::binary), key_(key) {}

// `offset` is a place in the buffer, not in the file, which is read on from where the last call
// stopped. With a 1024-byte buffer, offset 1000 and count 100, at most 24 bytes are read. Returns
// 0 at the end of the file.
int64_t BundleStream::Read(std::span<uint8_t> buffer, size_t offset, size_t count) {
  if (offset > buffer.size()) return -1;
  count = std::min(count, buffer.size() - offset);
  if (count == 0) return 0;
  file_.read(reinterpret_cast<char*>(buffer.data() + offset), static_cast<std::streamsize>(count));
  const auto n = static_cast<size_t>(file_.gcount());
  // Running out of data also fails the stream, so only bad() separates a real read error from the
  // end.
  if (n == 0 && file_.bad()) return -1;
  // Only what this read delivered: the caller's bytes around it are its own.
  for (size_t i = offset; i < offset + n; ++i) buffer[i] ^= key_;
  return static_cast<int64_t>(n);
}

bool GameQueryServices::QueryStreamingAssets(const std::string&, const std::string& fileName,
                                             const std::string& bundleName) {
  // The package name passed in is ignored; the answer concerns the package given at construction.
  if (!package_) return false;
  CLog::Log("包内总文件大小==" + std::to_string(package_->ShippedBundleCount()));
  return package_->IsInPackageBuild(fileName, bundleName);
}

engine::DeliveryFileInfo DefaultDeliveryQueryServices::GetDeliveryFileInfo(const std::string&, const std::string&) {
  throw std::logic_error("GetDeliveryFileInfo is not implemented");
}

}  // namespace GameFrame
