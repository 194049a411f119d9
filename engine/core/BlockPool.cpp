#include "engine/core/BlockPool.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail {

void* GrowBlockPool(std::size_t size, std::size_t count) {
  // Held here until the program ends, so the blocks stay reachable.
  static std::mutex lock;
  static std::vector<std::unique_ptr<unsigned char[]>> chunks;
  std::lock_guard<std::mutex> hold(lock);
  chunks.push_back(std::make_unique_for_overwrite<unsigned char[]>(size * count));
  return chunks.back().get();
}

}  // namespace engine::detail
