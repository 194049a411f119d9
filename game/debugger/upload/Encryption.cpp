#include "game/debugger/upload/Encryption.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>
#include <vector>

#include "framework/storage/Base64.h"
#include "game/debugger/upload/ChatUploadSettings.h"

namespace {

// DES lives in OpenSSL 3's legacy provider: loaded into a context of our own,
// so that nothing else in the process gets the legacy ciphers.
struct DesContext {
  OSSL_LIB_CTX* ctx = nullptr;
  EVP_CIPHER* cipher = nullptr;
  DesContext() {
    ctx = OSSL_LIB_CTX_new();
    if (!ctx) return;
    OSSL_PROVIDER_load(ctx, "legacy");
    OSSL_PROVIDER_load(ctx, "default");
    cipher = EVP_CIPHER_fetch(ctx, "DES-CBC", nullptr);
  }
};

const EVP_CIPHER* Des() {
  static DesContext* c = new DesContext();  // kept for the process: ciphers may run at exit
  return c->cipher;
}

std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  if (key.size() != 8 || iv.size() != 8) return std::nullopt;
  const EVP_CIPHER* des = Des();
  if (!des) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex2(ctx.get(), des, k, v, encrypt ? 1 : 0, nullptr) != 1) return std::nullopt;
  std::vector<unsigned char> out(input.size() + 16);
  int n = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1)
    return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + tail));
}

}  // namespace

std::optional<std::string> Encryption::TryDecrypt(std::string_view base64, std::string_view key, std::string_view iv) {
  auto bytes = GameFrame::Base64::Decode(base64);
  if (!bytes || bytes->empty()) return std::nullopt;
  return Run(false, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), key, iv);
}

std::string Encryption::Decrypt(std::string_view base64) {
  const ChatUploadSettings& s = ChatUploadSettings::Current();
  return TryDecrypt(base64, s.desKey, s.desIv).value_or("");
}

std::optional<std::string> Encryption::Encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  auto cipher = Run(true, plain, key, iv);
  if (!cipher) return std::nullopt;
  return GameFrame::Base64::Encode(*cipher);
}
