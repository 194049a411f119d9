/*
 * Parses WAV and Ogg Vorbis headers to learn a sound's channels, rate and length, without decoding
 * samples. FromBytes picks the parser from the leading bytes; each parser checks sizes before it
 * reads, then copies the whole input into the clip. Failures go through Fail, which logs the
 * reason and returns null.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bytes are joined low byte first, whatever the host's byte order or the pointer's alignment: 0x44
// 0xAC gives 0xAC44, or 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32); }
// Reads four bytes unchecked, so callers test the remaining size first.
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::shared_ptr<AudioClip> Fail(const std::string& name, const char* why) {
  Log::Error("AudioClip '" + name + "': " + why);
  return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const uint8_t> b) {
  if (b.size() >= 12 && Tag(b.data(), "RIFF") && Tag(b.data() + 8, "WAVE")) return FromWav(std::move(name), b);
  if (b.size() >= 4 && Tag(b.data(), "OggS")) return FromOgg(std::move(name), b);
  return Fail(name, "not a WAV or Ogg Vorbis sound");
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> b) {
  if (b.size() < 12 || !Tag(b.data(), "RIFF") || !Tag(b.data() + 8, "WAVE")) return Fail(name, "no RIFF/WAVE header");
  size_t pos = 12;
  bool haveFmt = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  size_t dataOffset = 0, dataSize = 0;
  bool haveData = false;
  // Visits chunks until the sample data is found; each needs its 8-byte header of tag and size.
  // Chunks with other tags are stepped over, and a format chunk placed after the data is not seen.
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    // Held in 64 bits so that adding the pad byte to a size of 0xFFFFFFFF cannot wrap to 0.
    uint64_t size = U32(chunk + 4);
    size_t body = pos + 8;
    size_t available = b.size() - body;
    if (Tag(chunk, "fmt ")) {
      if (size < 16 || size > available) return Fail(name, "short format chunk");
      format = U16(b.data() + body);
      channels = U16(b.data() + body + 2);
      rate = U32(b.data() + body + 4);
      blockAlign = U16(b.data() + body + 12);
      bits = U16(b.data() + body + 14);
      if (format == 0xFFFE && size >= 40) format = U16(b.data() + body + 24);  // the sub-format's first two bytes
      haveFmt = true;
    } else if (Tag(chunk, "data")) {
      dataOffset = body;
      // A data chunk longer than the file (a cut download) keeps what is there.
      dataSize = static_cast<size_t>(std::min<uint64_t>(size, available));
      haveData = true;
      break;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 6 bytes. Capping at the
    // available bytes keeps pos within the buffer.
    pos = body + static_cast<size_t>(std::min<uint64_t>(size + (size & 1), available));
    if (size > available) break;
  }
  if (!haveFmt) return Fail(name, "no format chunk");
  if (!haveData) return Fail(name, "no data chunk");
  if (format != 1 && format != 3) return Fail(name, "not PCM or float samples");
  // The rate must fit the clip's int frequency, and samples must fill whole bytes: 24 bits passes,
  // 12 does not.
  if (channels == 0 || rate == 0 || rate > INT32_MAX || bits == 0 || bits % 8 != 0) return Fail(name, "bad sample layout");
  if (blockAlign == 0) {
    // Computed wide: 256 channels of 2048 bits would wrap a 16-bit block size to 0.
    const uint32_t computed = uint32_t{channels} * (uint32_t{bits} / 8);
    if (computed == 0 || computed > UINT16_MAX) return Fail(name, "bad sample layout");
    blockAlign = static_cast<uint16_t>(computed);
  }
  auto c = std::make_shared<AudioClip>();
  c->name_ = std::move(name);
  c->channels_ = channels;
  c->frequency_ = static_cast<int>(rate);
  // A block is one sample for every channel, so 1000 bytes in blocks of 4 make 250 samples per
  // channel; a partial last block is not counted.
  c->samples_ = static_cast<int64_t>(dataSize / blockAlign);
  c->encoding_ = AudioEncoding::Wav;
  c->bytes_.assign(b.begin(), b.end());
  c->dataOffset_ = dataOffset;
  c->dataSize_ = dataSize;
  c->bits_ = bits;
  c->isFloat_ = format == 3;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::string name, std::span<const uint8_t> b) {
  // Walk the pages: the first packet of the Vorbis stream names the channels
  // and rate; the last granule position of that stream is its sample count.
  size_t pos = 0;
  bool found = false;
  uint32_t serial = 0;
  int channels = 0;
  uint32_t rate = 0;
  int64_t lastGranule = -1;
  // A page has 27 fixed header bytes, then a table of segment sizes, then the body.
  while (pos + 27 <= b.size()) {
    const uint8_t* page = b.data() + pos;
    if (!Tag(page, "OggS")) {
      if (pos == 0) return Fail(name, "no Ogg page");
      break;  // trailing bytes after the last page
    }
    if (page[4] != 0) return Fail(name, "unknown Ogg version");
    uint8_t headerType = page[5];
    int64_t granule = static_cast<int64_t>(U64(page + 6));
    uint32_t pageSerial = U32(page + 14);
    uint8_t segments = page[26];
    if (pos + 27 + segments > b.size()) break;
    size_t bodySize = 0;
    // The body size is the sum of the table's bytes: entries 255, 255 and 10 make 520 bytes.
    for (int i = 0; i < segments; ++i) bodySize += page[27 + i];
    size_t body = pos + 27 + segments;
    if (body + bodySize > b.size()) break;  // a cut last page
    if (!found) {
      // The identification packet sits on a page flagged as the beginning of a stream and is 30
      // bytes long. Its serial number is kept so that pages of other streams in the same file are
      // not counted.
      bool bos = (headerType & 0x02) != 0;
      const uint8_t* pkt = b.data() + body;
      if (bos && bodySize >= 30 && pkt[0] == 1 && std::memcmp(pkt + 1, "vorbis", 6) == 0) {
        found = true;
        serial = pageSerial;
        channels = pkt[11];
        rate = U32(pkt + 12);
      }
    } else if (pageSerial == serial && granule >= 0) {
      // A granule of -1 marks a page on which no packet ends, so it must not replace the last good
      // position. When the file is cut, the length comes from the last whole page.
      lastGranule = granule;
    }
    pos = body + bodySize;
  }
  if (!found) return Fail(name, "no Vorbis stream");
  if (channels == 0 || rate == 0 || rate > INT32_MAX) return Fail(name, "bad Vorbis identification header");
  auto c = std::make_shared<AudioClip>();
  c->name_ = std::move(name);
  c->channels_ = channels;
  c->frequency_ = static_cast<int>(rate);
  // With no later page carrying a position, lastGranule is still -1 and the clip's length is 0.
  c->samples_ = lastGranule > 0 ? lastGranule : 0;
  c->encoding_ = AudioEncoding::OggVorbis;
  c->bytes_.assign(b.begin(), b.end());
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int64_t lengthSamples, int channels, int frequency) {
  auto c = std::make_shared<AudioClip>();
  c->name_ = std::move(name);
  // Out-of-range arguments are raised to the nearest usable value; a frequency of at least 1 keeps
  // Length's division valid.
  c->samples_ = std::max<int64_t>(0, lengthSamples);
  c->channels_ = std::max(1, channels);
  c->frequency_ = std::max(1, frequency);
  return c;
}

}  // namespace engine
