#pragma once
#include <optional>
#include <string>
#include <string_view>

// DES in CBC mode with PKCS#7 padding, under the deployment's key and vector
// (ChatUploadSettings), over Base64 text: how the console keeps its chat
// secrets and build symbols enciphered.
struct Encryption {
  // The plain text; "" when the text is not Base64, the key or vector is not
  // 8 characters, or the cipher text does not decipher.
  static std::string Decrypt(std::string_view base64);
  static std::optional<std::string> TryDecrypt(std::string_view base64, std::string_view key, std::string_view iv);
  // For tools that make the enciphered settings; empty when the key or vector is not 8 characters.
  static std::optional<std::string> Encrypt(std::string_view plain, std::string_view key, std::string_view iv);
};
