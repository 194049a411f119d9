/*
 * Encrypts and decrypts byte arrays by packing them into little-endian 32-bit words and mixing
 * those under a four-word key. Encrypt adds the length word before mixing, and Decrypt uses it
 * afterwards to cut off the zero fill. The text-key overloads only turn the key into bytes and
 * forward to the byte-key versions. No state is kept between calls.
 */
#include "framework/storage/XXTEAHelper.h"

#include <array>

#include "framework/storage/Utf8.h"

namespace GameFrame {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

// Uses at most 16 key bytes and leaves the rest zero. A 5-byte key fills k[0] and the low byte of
// k[1].
std::array<uint32_t, 4> KeyWords(std::span<const uint8_t> key) {
  std::array<uint32_t, 4> k{};
  for (size_t i = 0; i < key.size() && i < 16; ++i) k[i / 4] |= uint32_t(key[i]) << (8 * (i % 4));
  return k;
}

inline uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const std::array<uint32_t, 4>& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void EncryptWords(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
  const uint32_t n = static_cast<uint32_t>(v.size());
  if (n < 2) return;
  // Short data gets more rounds: 2 words take 32, while 53 or more take 6. DecryptWords must
  // compute the same count.
  uint32_t rounds = 6 + 52 / n;
  uint32_t sum = 0;
  uint32_t z = v[n - 1];
  while (rounds-- > 0) {
    sum += kDelta;
    uint32_t e = (sum >> 2) & 3;
    uint32_t p = 0;
    for (; p < n - 1; ++p) {
      uint32_t y = v[p + 1];
      // z carries the word just changed into the next step, so the words have to be handled in
      // rising order.
      z = v[p] += Mx(sum, y, z, p, e, k);
    }
    uint32_t y = v[0];
    // p has left the loop as n - 1, and Mx picks the key word by it; the last word's next
    // neighbour wraps round to v[0].
    z = v[n - 1] += Mx(sum, y, z, p, e, k);
  }
}

void DecryptWords(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
  const uint32_t n = static_cast<uint32_t>(v.size());
  if (n < 2) return;
  uint32_t rounds = 6 + 52 / n;
  // Starts from the sum that encryption ended with; both wrap modulo 2^32, so they agree.
  uint32_t sum = rounds * kDelta;
  uint32_t y = v[0];
  while (rounds-- > 0) {
    uint32_t e = (sum >> 2) & 3;
    uint32_t p = n - 1;
    // Undoes the words from last to first. Each then sees the neighbours encryption saw: the next
    // word already restored, the previous one still mixed.
    for (; p > 0; --p) {
      uint32_t z = v[p - 1];
      y = v[p] -= Mx(sum, y, z, p, e, k);
    }
    uint32_t z = v[n - 1];
    y = v[0] -= Mx(sum, y, z, p, e, k);
    sum -= kDelta;
  }
}

}  // namespace

std::vector<uint32_t> XXTEAHelper::ToUInt32Array(std::span<const uint8_t> data, bool includeLength) {
  size_t words = (data.size() + 3) / 4;
  std::vector<uint32_t> v(words + (includeLength ? 1 : 0), 0u);
  for (size_t i = 0; i < data.size(); ++i) v[i / 4] |= uint32_t(data[i]) << (8 * (i % 4));
  if (includeLength) v.back() = static_cast<uint32_t>(data.size());
  return v;
}

XXTEAHelper::Bytes XXTEAHelper::KeyBytes(std::u16string_view key) {
  Bytes out;
  out.reserve(key.size() * 2);
  for (char16_t c : key) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

XXTEAHelper::Bytes XXTEAHelper::Encrypt(std::span<const uint8_t> data, std::span<const uint8_t> key) {
  if (data.empty()) return {};
  // The length word guarantees the two words EncryptWords needs, even for one byte. Five bytes
  // become three words, so 12 bytes of output.
  auto v = ToUInt32Array(data, true);
  EncryptWords(v, KeyWords(key));
  Bytes out(v.size() * 4);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(v[i / 4] >> (8 * (i % 4)));
  return out;
}

XXTEAHelper::Bytes XXTEAHelper::Encrypt(std::span<const uint8_t> data, std::u16string_view key) {
  return Encrypt(data, KeyBytes(key));
}

XXTEAHelper::Bytes XXTEAHelper::Encrypt(std::span<const uint8_t> data, std::string_view utf8Key) {
  // Malformed UTF-8 in the key does not fail; it turns into U+FFFD and takes part in the key like
  // any other character.
  return Encrypt(data, KeyBytes(Utf8::ToUtf16(utf8Key)));
}

std::optional<XXTEAHelper::Bytes> XXTEAHelper::Decrypt(std::span<const uint8_t> data, std::span<const uint8_t> key) {
  if (data.empty()) return Bytes{};
  auto v = ToUInt32Array(data, false);
  // A single word cannot be a cipher text (data and length word make two at
  // least); reading it as one would hand back raw bytes as if decrypted.
  if (v.size() < 2) return std::nullopt;
  DecryptWords(v, KeyWords(key));
  const uint64_t length = v.back();
  const uint64_t capacity = uint64_t(v.size() - 1) * 4;  // the length word holds no data
  // Three words leave room for 8 data bytes, so a length of 5 is accepted and 9 is refused.
  if (length > capacity) return std::nullopt;
  Bytes out(static_cast<size_t>(length));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(v[i / 4] >> (8 * (i % 4)));
  return out;
}

std::optional<XXTEAHelper::Bytes> XXTEAHelper::Decrypt(std::span<const uint8_t> data, std::u16string_view key) {
  return Decrypt(data, KeyBytes(key));
}

std::optional<XXTEAHelper::Bytes> XXTEAHelper::Decrypt(std::span<const uint8_t> data, std::string_view utf8Key) {
  return Decrypt(data, KeyBytes(Utf8::ToUtf16(utf8Key)));
}

}  // namespace GameFrame
