#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace GameFrame {

// XXTEA (corrected block TEA) over byte arrays. Encryption appends a word
// holding the data's byte length; decryption trusts that word only when the
// data can hold that many bytes.
class XXTEAHelper {
 public:
  using Bytes = std::vector<uint8_t>;

  static Bytes Encrypt(std::span<const uint8_t> data, std::span<const uint8_t> key);
  // A text key counts by its UTF-16 little-endian bytes (the first 8 characters).
  static Bytes Encrypt(std::span<const uint8_t> data, std::u16string_view key);
  static Bytes Encrypt(std::span<const uint8_t> data, std::string_view utf8Key);

  // Nothing when the data is no cipher text of this form: fewer than two
  // words, or a length word beyond the data words. Empty data stays empty.
  static std::optional<Bytes> Decrypt(std::span<const uint8_t> data, std::span<const uint8_t> key);
  static std::optional<Bytes> Decrypt(std::span<const uint8_t> data, std::u16string_view key);
  static std::optional<Bytes> Decrypt(std::span<const uint8_t> data, std::string_view utf8Key);

  // Little-endian words, the last one zero-filled; with `includeLength` one
  // more word holding the byte count.
  static std::vector<uint32_t> ToUInt32Array(std::span<const uint8_t> data, bool includeLength);
  static Bytes KeyBytes(std::u16string_view key);

  static std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
  }
};

}  // namespace GameFrame
