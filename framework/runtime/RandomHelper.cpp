#include "framework/runtime/RandomHelper.h"

#include <cstring>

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
}  // namespace

RandomHelper::Engine& RandomHelper::Generator() {
  static Engine engine(SecureSeed());
  return engine;
}

void RandomHelper::Seed(uint32_t seed) { Generator().seed(seed); }

int RandomHelper::Random(int min, int max) {
  if (max < min) std::swap(min, max);
  return std::uniform_int_distribution<int>(min, max)(Generator());
}

int64_t RandomHelper::Below(int64_t bound) {
  return std::uniform_int_distribution<int64_t>(0, bound - 1)(Generator());
}

void RandomHelper::LogEmptyWeightList() { CLog::Error("权重随机集合不能为空"); }

}  // namespace GameFrame
