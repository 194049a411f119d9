#include "engine/core/BlockPool.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

struct Chunks {
  std::mutex lock;
  std::vector<std::unique_ptr<unsigned char[]>> list;
};

// Never destroyed: an object that lives until the program's end (an engine
// held in a static) may end after every other static.
Chunks& TheChunks() {
  alignas(Chunks) static unsigned char storage[sizeof(Chunks)];
  static Chunks* chunks = ::new (storage) Chunks();
  return *chunks;
}

}  // namespace

void* GrowBlockPool(std::size_t size, std::size_t count) {
  // Held here until the program ends, so the blocks stay reachable.
  Chunks& chunks = TheChunks();
  std::lock_guard<std::mutex> hold(chunks.lock);
  chunks.list.push_back(std::make_unique_for_overwrite<unsigned char[]>(size * count));
  return chunks.list.back().get();
}

}  // namespace engine::detail
