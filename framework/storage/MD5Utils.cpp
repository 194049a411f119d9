/*
 * Hashes a text through OpenSSL's EVP calls and returns the digest as hex, or an empty string
 * after logging when a step fails.
 */
#include "framework/storage/MD5Utils.h"

#include <openssl/evp.h>

#include <memory>

#include "framework/boot/CLog.h"

namespace GameFrame {

std::string MD5Utils::MD5(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // The deleter frees the context on both the failing and the normal return.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) {
    // The text itself stays out of the line: it may be a player record.
    CLog::Error("MD5计算发生异常[" + std::to_string(text.size()) + " bytes] [EVP digest failed]");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first, always two digits: byte 0x0a gives "0a".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

}  // namespace GameFrame
