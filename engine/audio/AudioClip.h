#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class AudioEncoding { None, Wav, OggVorbis };

// A sound: its length and format, and the encoded bytes that a playing back
// end decodes. Shared between sources through std::shared_ptr.
class AudioClip {
 public:
  // Reads a RIFF/WAVE file (PCM, float or extensible) or an Ogg Vorbis
  // stream; the kind is taken from the bytes. Empty (and logged) when the
  // bytes are not a sound this engine reads.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::span<const uint8_t> bytes);
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);
  static std::shared_ptr<AudioClip> FromOgg(std::string name, std::span<const uint8_t> bytes);
  // A silent clip made in code.
  static std::shared_ptr<AudioClip> Create(std::string name, int64_t lengthSamples, int channels, int frequency);

  const std::string& Name() const { return name_; }
  float Length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f; }
  int64_t Samples() const { return samples_; }  // per channel
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  AudioEncoding Encoding() const { return encoding_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // WAV only: where the sample data sits in Bytes(), and its layout.
  size_t DataOffset() const { return dataOffset_; }
  size_t DataSize() const { return dataSize_; }
  int BitsPerSample() const { return bits_; }
  bool IsFloat() const { return isFloat_; }

 private:
  std::string name_;
  int64_t samples_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
  AudioEncoding encoding_ = AudioEncoding::None;
  std::vector<uint8_t> bytes_;
  size_t dataOffset_ = 0, dataSize_ = 0;
  int bits_ = 0;
  bool isFloat_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
