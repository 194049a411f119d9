#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrame {

// AES-128-CBC with PKCS#7 padding in the form the game server speaks: the
// normalised key is also the IV, the plain bytes start with a UTF-8
// byte-order mark and the cipher bytes travel as Base64.
class AES {
 public:
  // Shorter keys are padded with '0' to 16 characters, longer ones cut to 16.
  static std::string NormalizeKey(std::string_view key);

  // Base64 cipher text, or nothing on failure (reported as client error 1008).
  static std::optional<std::string> Encrypt(std::string_view plain, std::string_view key);
  // Plain text without its byte-order mark, or nothing on failure (client error 1007).
  static std::optional<std::string> Decrypt(std::string_view base64, std::string_view key);

  // The byte form under Encrypt and Decrypt: no byte-order mark, no Base64.
  // Encryption fails (throws std::runtime_error) when the normalised key is
  // not 16 UTF-8 bytes; decryption also on a bad block length or padding.
  static std::vector<uint8_t> EncryptBytes(std::span<const uint8_t> plain, std::string_view key);
  static std::vector<uint8_t> DecryptBytes(std::span<const uint8_t> cipher, std::string_view key);

  // Unscrambles a message key sent by the server with its time stamp as the
  // seed; the empty text on failure. The divisors are shared with the server,
  // which scrambles a key K of n characters (n < 100) as: body = reverse(K)
  // with every character raised by seed mod kDecodeSecondDivisor; text = the
  // two decimal digits of n + body; reverse it, lower every character by
  // seed mod kDecodeFirstDivisor, and send the Base64 of its UTF-8 bytes.
  static std::string Decode(std::string_view encoded, int64_t seed);
  static constexpr int64_t kDecodeFirstDivisor = 10;
  static constexpr int64_t kDecodeSecondDivisor = 7;
};

}  // namespace GameFrame
