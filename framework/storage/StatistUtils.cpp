/*
 * Packs text as GZip data inside Base64 and unpacks it again. The string methods wrap the byte
 * methods: compressing runs Compress, then Base64::Encode, and decompressing runs Base64::Decode,
 * then Decompress. Decompress reports failure as nullopt plus a reason, which GZipDecompressString
 * turns into a warning and the unchanged input.
 */
#include "framework/storage/StatistUtils.h"

#include <zlib.h>

#include "framework/boot/CLog.h"
#include "framework/storage/Base64.h"

namespace GameFrame {

namespace {
// windowBits 15 + 16: a GZip header and trailer rather than a zlib one.
constexpr int kGzipWindow = 15 + 16;
// Output grows in blocks of this size while decompressing.
constexpr size_t kBlock = 1024;
// A record is small; a member that inflates past this is refused rather than
// allowed to take the memory of the device.
constexpr size_t kMaxInflated = 64u << 20;
}  // namespace

std::vector<uint8_t> StatistUtils::Compress(std::span<const uint8_t> bytes) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // Sized from deflateBound so that the single Z_FINISH call below can complete without growing
  // the buffer.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
  zs.next_in = const_cast<Bytef*>(bytes.data());
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  // Trims to the bytes written; any result other than Z_STREAM_END yields an empty vector.
  out.resize(rc == Z_STREAM_END ? zs.total_out : 0);
  deflateEnd(&zs);
  return out;
}

std::optional<std::vector<uint8_t>> StatistUtils::Decompress(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = why;
    return std::nullopt;
  };
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) return fail("inflateInit2");
  zs.next_in = const_cast<Bytef*>(bytes.data());
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::vector<uint8_t> out;
  uint8_t block[kBlock];
  int rc = Z_OK;
  // Ends at the first GZip member's trailer, so bytes after it are ignored. Cut-off input runs
  // dry, and the next inflate call returns Z_BUF_ERROR, which ends the loop as a failure.
  while (rc != Z_STREAM_END) {
    zs.next_out = block;
    zs.avail_out = kBlock;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      const std::string why = zs.msg ? zs.msg : (rc == Z_BUF_ERROR ? "truncated data" : "inflate error " + std::to_string(rc));
      inflateEnd(&zs);
      return fail(why);
    }
    // Appends just the filled part: 1500 bytes arrive as 1024, then 476.
    out.insert(out.end(), block, block + (kBlock - zs.avail_out));
    // Tested after each block, so the output passes the limit by at most one block before it is
    // refused.
    if (out.size() > kMaxInflated) {
      inflateEnd(&zs);
      return fail("data too large");
    }
  }
  inflateEnd(&zs);
  return out;
}

std::string StatistUtils::GZipCompressString(std::string_view text) {
  if (text.empty()) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return Base64::Encode(Compress(std::span<const uint8_t>(p, text.size())));
}

std::string StatistUtils::GZipDecompressString(const std::string& text) {
  if (text.empty()) return {};
  auto bytes = Base64::Decode(text);
  if (!bytes) {
    CLog::Warning(std::string("解压缩出错: ") + "invalid Base64");
    return text;
  }
  std::string why;
  auto plain = Decompress(*bytes, &why);
  if (!plain) {
    CLog::Warning("解压缩出错: " + why);
    return text;
  }
  return std::string(plain->begin(), plain->end());
}

}  // namespace GameFrame
