/*
 * Routes each draw to the installed source, or to a seeded generator when none is installed.
 * ScriptedRandomSource plays back given values first and then falls back to its own fixed-seed
 * generator.
 */
#include "framework/runtime/RandomHelper.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "framework/boot/CLog.h"

namespace GameFrame {

namespace {
uint32_t SecureSeed() {
  // Four bytes of the platform's secure source, read little-endian.
  std::random_device device;
  const uint32_t word = device();
  unsigned char b[4];
  std::memcpy(b, &word, 4);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

SeededRandomSource& Seeded() {
  static SeededRandomSource source(SecureSeed());
  return source;
}

// Returns a reference to the pointer itself, so that Install can overwrite it. Null stands for the
// seeded source.
RandomSource*& Installed() {
  static RandomSource* installed = nullptr;
  return installed;
}

}  // namespace

std::optional<int64_t> ScriptedRandomSource::Take(int64_t min, int64_t max) {
  if (next_ >= script_.size()) {
    // Counted here, while the empty result tells the caller to draw from the fallback generator.
    ++overdrawn_;
    return std::nullopt;
  }
  // The position moves on before the range check, so a value that throws is used up as well.
  const int64_t v = script_[next_++];
  if (v < min || v > max)
    throw std::out_of_range("scripted draw " + std::to_string(v) + " is outside [" + std::to_string(min) + ", " +
                            std::to_string(max) + "]");
  return v;
}

int ScriptedRandomSource::Next(int min, int max) {
  if (auto v = Take(min, max)) return static_cast<int>(*v);
  return fallback_.Next(min, max);
}

int64_t ScriptedRandomSource::Below(int64_t bound) {
  // Take checks a closed range and Below has an open end, hence the minus one: a bound of 10
  // accepts 0 to 9.
  if (auto v = Take(0, bound - 1)) return *v;
  return fallback_.Below(bound);
}

RandomHelper::Engine& RandomHelper::Generator() { return Seeded().Generator(); }

void RandomHelper::Seed(uint32_t seed) { Seeded().Seed(seed); }

RandomSource* RandomHelper::Install(RandomSource* source) {
  RandomSource* previous = Installed();
  Installed() = source;
  return previous;
}

RandomSource& RandomHelper::Source() { return Installed() ? *Installed() : Seeded(); }

int RandomHelper::Random(int min, int max) {
  // Ends given the wrong way round are swapped, so Random(5, 2) draws from 2 to 5.
  if (max < min) std::swap(min, max);
  return Source().Next(min, max);
}

int64_t RandomHelper::Below(int64_t bound) { return Source().Below(bound); }

void RandomHelper::LogEmptyWeightList() { CLog::Error("权重随机集合不能为空"); }

}  // namespace GameFrame
