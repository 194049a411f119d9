#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/storage/XXTEAHelper.h"

using GameFrame::XXTEAHelper;
using Bytes = std::vector<uint8_t>;

namespace {

// Reference XXTEA, written from Wheeler and Needham's corrected block TEA:
// n > 1 encrypts n words, n < -1 decrypts -n words.
void Btea(uint32_t* v, int n, const uint32_t key[4]) {
  const uint32_t delta = 0x9e3779b9;
  uint32_t y, z, sum;
  unsigned p, rounds, e;
#define MX ((((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))
  if (n > 1) {
    rounds = 6 + 52 / n;
    sum = 0;
    z = v[n - 1];
    do {
      sum += delta;
      e = (sum >> 2) & 3;
      for (p = 0; p < static_cast<unsigned>(n - 1); p++) y = v[p + 1], z = v[p] += MX;
      y = v[0];
      z = v[n - 1] += MX;
    } while (--rounds);
  } else if (n < -1) {
    n = -n;
    rounds = 6 + 52 / n;
    sum = rounds * delta;
    y = v[0];
    do {
      e = (sum >> 2) & 3;
      for (p = n - 1; p > 0; p--) z = v[p - 1], y = v[p] -= MX;
      z = v[n - 1];
      y = v[0] -= MX;
      sum -= delta;
    } while (--rounds);
  }
#undef MX
}

// The file layout: little-endian data words (last one zero-filled), then the
// byte length; the key from the UTF-16LE bytes of the key text.
Bytes ReferenceEncrypt(const Bytes& data, const std::u16string& keyText) {
  if (data.empty()) return {};
  size_t words = (data.size() + 3) / 4 + 1;
  std::vector<uint32_t> v(words, 0);
  for (size_t i = 0; i < data.size(); ++i) v[i / 4] |= uint32_t(data[i]) << (8 * (i % 4));
  v[words - 1] = static_cast<uint32_t>(data.size());
  uint32_t key[4] = {0, 0, 0, 0};
  for (size_t c = 0; c < keyText.size() && c < 8; ++c) key[c / 2] |= uint32_t(keyText[c]) << (16 * (c % 2));
  Btea(v.data(), static_cast<int>(words), key);
  Bytes out(words * 4);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(v[i / 4] >> (8 * (i % 4)));
  return out;
}

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(XXTEATest, MatchesTheReferenceLayoutForEverySize) {
  struct Case {
    size_t size;
    size_t cipherSize;
  } cases[] = {{0, 0}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 12}, {8, 12}, {9, 16}, {100, 104}};
  for (const auto& c : cases) {
    Bytes data(c.size);
    for (size_t i = 0; i < c.size; ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
    auto enc = XXTEAHelper::Encrypt(data, std::string_view("Kemvar"));
    EXPECT_EQ(enc.size(), c.cipherSize) << c.size << " bytes";
    EXPECT_EQ(enc, ReferenceEncrypt(data, u"Kemvar")) << c.size << " bytes";
    auto dec = XXTEAHelper::Decrypt(enc, std::string_view("Kemvar"));
    ASSERT_TRUE(dec.has_value()) << c.size << " bytes";
    EXPECT_EQ(*dec, data) << c.size << " bytes";
  }
}

std::string Hex(const Bytes& b) {
  static const char* h = "0123456789abcdef";
  std::string s;
  for (uint8_t v : b) s += {h[v >> 4], h[v & 15]};
  return s;
}

TEST(XXTEATest, FixedVectors) {
  // Worked out with the reference above and pinned, so that the two cannot drift together.
  struct Case {
    const char* data;
    const char16_t* key;
    const char* cipher;
  } cases[] = {
      {"hello", u"Kemvar", "20d0f1a075cf3c61482f015b"},
      {"abcdefgh", u"FalRiqun", "f4fa96af17be601de19bc303"},
      {"x", u"PomeKaTrul", "f732c9c34d93145d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(ReferenceEncrypt(B(c.data), c.key)), c.cipher) << c.data;
    EXPECT_EQ(Hex(XXTEAHelper::Encrypt(B(c.data), std::u16string_view(c.key))), c.cipher) << c.data;
    EXPECT_EQ(XXTEAHelper::Decrypt(ReferenceEncrypt(B(c.data), c.key), std::u16string_view(c.key)), B(c.data));
  }
}

TEST(XXTEATest, TextKeysCountByTheirUtf16Bytes) {
  const Bytes data = B("{\"Level\":12}");
  // Six characters equal the same key with two U+0000 characters after it.
  EXPECT_EQ(XXTEAHelper::Encrypt(data, std::u16string_view(u"Kemvar")),
            XXTEAHelper::Encrypt(data, std::u16string_view(u"Kemvar\0\0", 8)));
  // Characters after the eighth have no effect: the default key of ten counts as eight.
  EXPECT_EQ(XXTEAHelper::Encrypt(data, std::string_view("PomeKaTrul")),
            XXTEAHelper::Encrypt(data, std::string_view("PomeKaTr")));
  EXPECT_NE(XXTEAHelper::Encrypt(data, std::string_view("PomeKaTr")),
            XXTEAHelper::Encrypt(data, std::string_view("PomeKaTx")));
  // A text key equals its UTF-16LE byte form, and a non-ASCII character takes two bytes.
  EXPECT_EQ(XXTEAHelper::Encrypt(data, std::string_view("钥a")),
            XXTEAHelper::Encrypt(data, Bytes{0xA5, 0x94, 'a', 0}));
}

TEST(XXTEATest, CorruptInputIsAFailureNotGarbage) {
  const auto enc = XXTEAHelper::Encrypt(B("some record text"), std::string_view("Kemvar"));  // 20 bytes
  // A length word beyond the data: encrypt words whose last word claims too much.
  std::vector<uint32_t> words = {1, 2, 9};  // two data words hold 8 bytes, the length says 9
  uint32_t key[4] = {'K' | ('e' << 16), 'm' | ('v' << 16), 'a' | ('r' << 16), 0};
  Btea(words.data(), 3, key);
  Bytes tooLong(12);
  for (int i = 0; i < 12; ++i) tooLong[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));

  struct Case {
    const char* name;
    Bytes data;
  } cases[] = {
      {"one byte", Bytes{7}},
      {"one word", Bytes{1, 0, 0, 0}},
      {"length word beyond the data words", tooLong},
      {"wrong key", Bytes(enc.begin(), enc.end())},
  };
  for (const auto& c : cases) {
    std::string_view key = std::string_view(c.name) == "wrong key" ? "Other1" : "Kemvar";
    auto dec = XXTEAHelper::Decrypt(c.data, key);
    if (std::string_view(c.name) == "wrong key" && dec) {
      // A wrong key is not detectable in general; it must at least not give the text back.
      EXPECT_NE(*dec, B("some record text")) << c.name;
      continue;
    }
    EXPECT_FALSE(dec.has_value()) << c.name;
  }
  EXPECT_EQ(XXTEAHelper::Decrypt(Bytes{}, std::string_view("Kemvar")), Bytes{});
  // Exactly at capacity is fine: 8 data bytes in two words.
  std::vector<uint32_t> full = {0x64636261, 0x68676665, 8};
  Btea(full.data(), 3, key);
  Bytes atCapacity(12);
  for (int i = 0; i < 12; ++i) atCapacity[i] = static_cast<uint8_t>(full[i / 4] >> (8 * (i % 4)));
  EXPECT_EQ(XXTEAHelper::Decrypt(atCapacity, std::string_view("Kemvar")), B("abcdefgh"));
}

}  // namespace
