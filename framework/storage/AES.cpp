/*
 * Turns text into server cipher form and back, and unscrambles message keys. Encrypt, Decrypt and
 * the two byte methods share the one cipher routine Run, which throws on failure. The byte methods
 * let that exception pass to the caller, while the text methods catch it, report it and return
 * nothing. Decode uses no cipher, just Base64 and arithmetic on code points, and logs its failures
 * instead of reporting them.
 */
#include "framework/storage/AES.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "framework/storage/Base64.h"
#include "framework/boot/CLog.h"
#include "framework/Services.h"
#include "framework/storage/Utf8.h"

namespace GameFrame {

namespace {

constexpr size_t kKeyChars = 16;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs AES-128-CBC over `in`; throws with a short reason on failure. The key
// never enters a message.
std::vector<uint8_t> Run(bool encrypt, std::string_view key, const uint8_t* in, size_t len) {
  std::string normal = AES::NormalizeKey(key);
  // Normalising counts characters but this test counts UTF-8 bytes: 16 characters with one
  // two-byte character among them make 17 bytes and are refused.
  if (normal.size() != kKeyChars) throw std::runtime_error("Specified key is not a valid size for this algorithm.");
  auto* k = reinterpret_cast<const unsigned char*>(normal.data());
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cipher context unavailable");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, k, encrypt ? 1 : 0) != 1)
    throw std::runtime_error("cipher initialisation failed");
  // Padding adds at most one 16-byte block, so 16 plain bytes become 32; the extra 32 bytes leave
  // room for that in both directions.
  std::vector<uint8_t> out(len + 32);
  int n1 = 0, n2 = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in, static_cast<int>(len)) != 1)
    throw std::runtime_error("cipher update failed");
  // Writes behind the n1 bytes already produced. When decrypting, the padding is checked here, so
  // a wrong key mostly shows up at this step.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
    throw std::runtime_error(encrypt ? "cipher final block failed" : "Padding is invalid and cannot be removed.");
  // Five plain bytes encrypt to n1 = 0 and n2 = 16; decrypting that block gives n1 = 0 and n2 = 5.
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

void ReportFailure(int id, const std::string& message) {
  engine::Log::Error(message);
  if (auto* r = Services::Report()) r->Reportclient_error(id, message);
}

// The % operator keeps the sign of v, so a negative seed needs the second step: -3 with d = 10
// gives -3, then 7.
int64_t PositiveMod(int64_t v, int64_t d) { return ((v % d) + d) % d; }

}  // namespace

std::vector<uint8_t> AES::EncryptBytes(std::span<const uint8_t> plain, std::string_view key) {
  return Run(true, key, plain.data(), plain.size());
}

std::vector<uint8_t> AES::DecryptBytes(std::span<const uint8_t> cipher, std::string_view key) {
  return Run(false, key, cipher.data(), cipher.size());
}

// Works on code points so that the cut cannot split a multi-byte character. "abc" gets 13 zeros
// appended.
std::string AES::NormalizeKey(std::string_view key) {
  std::u32string points = Utf8::ToCodePoints(key);
  if (points.size() < kKeyChars)
    points.append(kKeyChars - points.size(), U'0');
  else if (points.size() > kKeyChars)
    points.resize(kKeyChars);
  std::string out;
  Utf8::FromCodePoints(points, out);
  return out;
}

std::optional<std::string> AES::Encrypt(std::string_view plain, std::string_view key) {
  try {
    std::string input;
    input.reserve(kBom.size() + plain.size());
    input += kBom;
    input += plain;
    auto bytes = Run(true, key, reinterpret_cast<const uint8_t*>(input.data()), input.size());
    return Base64::Encode(bytes);
  } catch (const std::exception& e) {
    ReportFailure(1008, e.what());
  }
  return std::nullopt;
}

std::optional<std::string> AES::Decrypt(std::string_view base64, std::string_view key) {
  try {
    auto data = Base64::Decode(base64);
    if (!data) throw std::runtime_error("The input is not a valid Base-64 string.");
    auto bytes = Run(false, key, data->data(), data->size());
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The text is a view into the local bytes, so it must be copied before they go away.
    return std::string(Utf8::StripBom(text));
  } catch (const std::exception& e) {
    ReportFailure(1007, e.what());
  }
  return std::nullopt;
}

std::string AES::Decode(std::string_view encoded, int64_t seed) {
  try {
    auto bytes = Base64::Decode(encoded);
    if (!bytes) throw std::runtime_error("The input is not a valid Base-64 string.");
    std::u32string chars =
        Utf8::ToCodePoints(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Undoes the server's steps last to first. With seed 23 the shifts are 3 and 2: "`a/-" is
    // raised to "cd20", reversed to "02dc", and its body "dc" is lowered to "ba" and reversed to
    // "ab".
    const auto first = static_cast<char32_t>(PositiveMod(seed, kDecodeFirstDivisor));
    for (auto& c : chars) c += first;
    std::reverse(chars.begin(), chars.end());

    int length = -1;
    bool parsed = false;
    if (chars.size() >= 2 && chars[0] >= U'0' && chars[0] <= U'9' && chars[1] >= U'0' && chars[1] <= U'9') {
      length = static_cast<int>(chars[0] - U'0') * 10 + static_cast<int>(chars[1] - U'0');
      parsed = true;
    }
    if (!parsed) throw std::runtime_error("The original length cannot be parsed.");

    std::u32string body = chars.substr(2);
    const auto second = static_cast<char32_t>(PositiveMod(seed, kDecodeSecondDivisor));
    for (auto& c : body) c -= second;
    std::reverse(body.begin(), body.end());
    // Must come before the resize, which would otherwise lengthen a short body with zero
    // characters. Characters beyond the stated length are dropped.
    if (static_cast<size_t>(length) > body.size()) throw std::runtime_error("The original length is out of range.");
    body.resize(static_cast<size_t>(length));
    std::string out;
    if (!Utf8::FromCodePoints(body, out)) throw std::runtime_error("The decoded text is not valid.");
    return out;
  } catch (const std::exception& e) {
    CLog::NetLog(std::string("Decoding error: ") + e.what());
  }
  return {};
}

}  // namespace GameFrame
