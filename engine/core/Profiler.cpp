/*
 * Reads glibc's mallinfo2 counters, adding directly mapped blocks (hblkhd) to both totals because
 * the arena figures leave them out.
 */
#include "engine/core/Profiler.h"

#include <malloc.h>

namespace engine {

int64_t Profiler::GetTotalAllocatedMemoryLong() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<int64_t>(m.uordblks + m.hblkhd);
}

int64_t Profiler::GetTotalReservedMemoryLong() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<int64_t>(m.arena + m.hblkhd);
}

}  // namespace engine
