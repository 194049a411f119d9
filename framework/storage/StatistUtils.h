#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrame {

// GZip text helpers of the statistics and activity records: text -> UTF-8
// bytes -> GZip -> standard Base64, and back.
class StatistUtils {
 public:
  // "" for ""; else Base64 of the GZip compression of the text's bytes.
  static std::string GZipCompressString(std::string_view text);
  // "" for ""; else the text of the GZip decompression of the Base64-decoded
  // bytes. On any failure it logs the warning "解压缩出错: " + the cause and
  // returns the input unchanged, so a caller can try the text as plain JSON.
  static std::string GZipDecompressString(const std::string& text);
  // The GZip decompression alone; the cause in `error` and nothing on failure.
  static std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // A GZip member of the bytes.
  static std::vector<uint8_t> Compress(std::span<const uint8_t> bytes);
};

}  // namespace GameFrame
