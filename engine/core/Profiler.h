#pragma once
#include <cstdint>

namespace engine {

// The process's memory as the allocator sees it, for diagnostic lines.
class Profiler {
 public:
  // Bytes handed out by the allocator and not yet freed.
  static int64_t GetTotalAllocatedMemoryLong();
  // Bytes the allocator holds from the system, in use or not.
  static int64_t GetTotalReservedMemoryLong();
};

}  // namespace engine
