/*
 * Checks AES text encryption, key normalisation and the unscrambling of a server key. The expected
 * cipher text is built independently from single raw blocks, with BOM, padding and chaining
 * written out by hand, so the class is not merely compared with itself. Scramble likewise produces
 * the input for Decode. Failing calls must return nothing or an empty text and leave a report or a
 * log line.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "framework/storage/AES.h"
#include "framework/storage/Base64.h"
#include "framework/storage/Utf8.h"
#include "tests/framework/ReportSpy.h"
#include "tests/support/LogCapture.h"

using GameFrame::AES;
using GameFrame::Base64;

namespace {

// Reads two digits at a time, so "0a" gives 10; a single digit left at the end is ignored.
std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

std::string ToHex(const std::vector<uint8_t>& b) {
  static const char* h = "0123456789abcdef";
  std::string s;
  for (uint8_t v : b) s += {h[v >> 4], h[v & 15]};
  return s;
}

// One raw AES-128 block, used to build the expected CBC chain by hand.
std::vector<uint8_t> EncryptBlock(const std::string& key, const std::vector<uint8_t>& block) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
  // With padding off, one 16-byte block in gives exactly one block out. ECB does no chaining,
  // which leaves that step to the caller.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  // OpenSSL may write more than the input size during an update, so the buffer has room for a
  // second block and is cut afterwards.
  std::vector<uint8_t> out(32);
  int n = 0;
  EVP_EncryptUpdate(ctx, out.data(), &n, block.data(), 16);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(16);
  return out;
}

// CBC with the key as IV over BOM + text with PKCS#7 padding, spelled out.
std::vector<uint8_t> ExpectedProgramForm(const std::string& text, const std::string& key16) {
  std::vector<uint8_t> plain = {0xEF, 0xBB, 0xBF};
  plain.insert(plain.end(), text.begin(), text.end());
  // The pad is 1 to 16 and never 0. "hi" with the BOM has 5 bytes and gets 11 bytes of value 11;
  // 13 characters with the BOM fill a block and get 16 more.
  size_t pad = 16 - plain.size() % 16;
  plain.insert(plain.end(), pad, static_cast<uint8_t>(pad));
  // chain starts as the key, which serves as the IV, and then holds the previous cipher block.
  std::vector<uint8_t> chain(key16.begin(), key16.end()), out;
  for (size_t i = 0; i < plain.size(); i += 16) {
    std::vector<uint8_t> block(plain.begin() + i, plain.begin() + i + 16);
    for (int k = 0; k < 16; ++k) block[k] ^= chain[k];
    chain = EncryptBlock(key16, block);
    out.insert(out.end(), chain.begin(), chain.end());
  }
  return out;
}

TEST(AESTest, Fips197KnownAnswerThroughTheKeyAsIv) {
  // FIPS-197 appendix C.1: key 00..0f, input 00112233..ff -> 69c4e0d8...
  // The IV equals the key, so feeding input XOR key makes the first block the
  // published cipher block.
  std::string key;
  for (int i = 0; i < 16; ++i) key.push_back(static_cast<char>(i));
  auto input = FromHex("00112233445566778899aabbccddeeff");
  // CBC mixes the IV into the first block, so mixing the key in beforehand cancels it and the
  // cipher sees the published input.
  for (int i = 0; i < 16; ++i) input[i] ^= static_cast<uint8_t>(i);
  auto cipher = AES::EncryptBytes(input, key);
  ASSERT_EQ(cipher.size(), 32u);  // a full block of padding follows
  EXPECT_EQ(ToHex(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
  EXPECT_EQ(AES::DecryptBytes(cipher, key), input);
}

TEST(AESTest, EncryptIsBase64OfCbcOverBomAndText) {
  // The texts cover an empty input, a partly filled block, an exactly full block and characters of
  // several bytes.
  const char* texts[] = {"", "hi", "0123456789abc" /* BOM + 13 bytes = one full block */,
                         "{\"code\":0,\"msg\":\"成功\"}"};
  const std::string key = "qertplonvikashum";
  for (const char* t : texts) {
    auto enc = AES::Encrypt(t, key);
    ASSERT_TRUE(enc.has_value()) << t;
    EXPECT_EQ(*enc, Base64::Encode(ExpectedProgramForm(t, key))) << t;
    auto dec = AES::Decrypt(*enc, key);
    ASSERT_TRUE(dec.has_value()) << t;
    EXPECT_EQ(*dec, t);
  }
}

TEST(AESTest, EmptyTextGivesOneBlock) {
  auto enc = AES::Encrypt("", "key");
  ASSERT_TRUE(enc.has_value());
  // The BOM's 3 bytes and 13 bytes of padding fill one block, and Base64 turns 16 bytes into 24
  // characters.
  EXPECT_EQ(enc->size(), 24u);
  EXPECT_EQ(Base64::Decode(*enc)->size(), 16u);
  EXPECT_EQ(AES::Decrypt(*enc, "key"), std::optional<std::string>(""));
}

TEST(AESTest, KeyNormalisation) {
  struct Case {
    const char* name;
    std::string key;
    std::string normal;
  } cases[] = {
      {"3 characters are padded with '0'", "abc", "abc0000000000000"},
      {"16 characters stay", "0123456789abcdef", "0123456789abcdef"},
      {"20 characters are cut to 16", "0123456789abcdefWXYZ", "0123456789abcdef"},
      {"empty key is all '0'", "", "0000000000000000"},
      {"the 21-character message key keeps 16", "qertplonvikashumbrode", "qertplonvikashum"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AES::NormalizeKey(c.key), c.normal) << c.name;
    // Equal results alone would not show that the normalised key is really the one used; the
    // comparison with the hand-built form below does.
    EXPECT_EQ(AES::Encrypt("payload", c.key), AES::Encrypt("payload", c.normal)) << c.name;
    EXPECT_EQ(*AES::Encrypt("payload", c.key), Base64::Encode(ExpectedProgramForm("payload", c.normal))) << c.name;
  }
}

TEST(AESTest, FailuresAreReportedAndGiveNothing) {
  // Both recorders must exist before the table, because the failing calls run while it is being
  // filled. Its entries are evaluated from top to bottom, so error i belongs to case i.
  testsupport::ReportSpy spy;
  testsupport::LogCapture log;
  // The valid text serves two cases: cut to 8 characters it decodes to only 6 bytes, less than a
  // block, and whole it is tried with another key.
  auto good = *AES::Encrypt("secret text", "rightkey");

  struct Case {
    const char* name;
    std::optional<std::string> result;
    int id;
  } cases[] = {
      {"bad Base64", AES::Decrypt("not base64!", "rightkey"), 1007},
      {"cut cipher text", AES::Decrypt(good.substr(0, 8), "rightkey"), 1007},
      {"wrong key", AES::Decrypt(good, "wrongkey"), 1007},
      // two Chinese characters pad to 16 characters but 20 UTF-8 bytes
      {"key of the wrong byte size", AES::Encrypt("x", "密钥"), 1008},
  };
  ASSERT_EQ(spy.errors.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(cases[i].result.has_value()) << cases[i].name;
    EXPECT_EQ(spy.errors[i].first, cases[i].id) << cases[i].name;
  }
  // The reports must not give the key away in the log.
  EXPECT_FALSE(log.Contains("rightkey"));
}

// The server's side of the key scrambling, written from the decoder's steps.
std::string Scramble(const std::u32string& key, int64_t seed) {
  // The remainder of a negative seed is negative in C++, so the divisor is added and the remainder
  // taken again. With a divisor of 5, for instance, -17 gives -2, then 3.
  char32_t first = static_cast<char32_t>(((seed % AES::kDecodeFirstDivisor) + AES::kDecodeFirstDivisor) %
                                         AES::kDecodeFirstDivisor);
  char32_t second = static_cast<char32_t>(((seed % AES::kDecodeSecondDivisor) + AES::kDecodeSecondDivisor) %
                                          AES::kDecodeSecondDivisor);
  // The key is reversed here and the whole text once more below, so it ends up in reading order
  // with the length digits behind it, also reversed. A key of 17 characters ends in "71" before
  // the shift by first.
  std::u32string body(key.rbegin(), key.rend());
  for (auto& c : body) c += second;
  std::u32string all;
  // The length takes exactly two decimal digits, so this form can describe keys of up to 99
  // characters.
  all.push_back(U'0' + static_cast<char32_t>(key.size() / 10));
  all.push_back(U'0' + static_cast<char32_t>(key.size() % 10));
  all += body;
  std::u32string rev(all.rbegin(), all.rend());
  for (auto& c : rev) c -= first;
  std::string utf8;
  GameFrame::Utf8::FromCodePoints(rev, utf8);
  return Base64::Encode(std::string_view(utf8));
}

TEST(AESTest, DecodeUnscramblesTheServerKey) {
  testsupport::LogCapture log;
  // Seed 0 shifts nothing, the long one has the size of a millisecond stamp, and -17 needs the
  // corrected remainder.
  const int64_t seeds[] = {0, 1, 6, 9, 1735545600123LL, -17};
  for (int64_t seed : seeds) {
    EXPECT_EQ(AES::Decode(Scramble(U"nextkey1234567890", seed), seed), "nextkey1234567890") << seed;
    EXPECT_EQ(AES::Decode(Scramble(U"", seed), seed), "") << seed;
  }
  EXPECT_EQ(log.Count("Decoding error"), 0u);
  EXPECT_FALSE(log.Contains("nextkey"));
}

// An empty text is also the right answer for an empty key, so only the log tells a failure from a
// success.
TEST(AESTest, DecodeFailuresGiveTheEmptyText) {
  testsupport::LogCapture log;
  struct Case {
    const char* name;
    std::string encoded;
    const char* message;
  } cases[] = {
      {"no length digits", Base64::Encode(std::string_view("abcdef")), "Decoding error: The original length cannot be parsed."},
      {"not Base64", "%%%", "Decoding error: "},
      // with seed 0 both shifts are 0: "cba99" reads as length 99 over "abc"
      {"length beyond the text", Base64::Encode(std::string_view("cba99")), "Decoding error: "},
  };
  for (const auto& c : cases) {
    // Two of the expected messages are just the common beginning, so a line left from the previous
    // row would satisfy them.
    log.Clear();
    EXPECT_EQ(AES::Decode(c.encoded, 0), "") << c.name;
    EXPECT_TRUE(log.Contains(c.message)) << c.name;
  }
}

}  // namespace
