#pragma once
// Storage for the scene objects the engine makes and ends in numbers (game
// objects, transforms): blocks of one size kept on a free list instead of
// going back to the heap, so a level built and torn down again costs no
// allocator work after the first time. Blocks are never returned; a class
// takes them through its own operator new and delete. Under AddressSanitizer
// the heap is used, so a freed object stays detectable.
#include <cstddef>
#include <new>

namespace engine {

namespace detail {
// Takes `count` blocks of `size` bytes from the heap for good.
void* GrowBlockPool(std::size_t size, std::size_t count);
}  // namespace detail

template <std::size_t Size>
class BlockPool {
 public:
  static void* Take() {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(Size);
#else
    if (!free_) Grow();
    Free* b = free_;
    free_ = b->next;
    return b;
#endif
  }
  static void Give(void* p) {
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete(p);
#else
    Free* b = static_cast<Free*>(p);
    b->next = free_;
    free_ = b;
#endif
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kBlock =
      (Size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
  static constexpr std::size_t kGrowth = 256;
  static void Grow() {
    auto* bytes = static_cast<unsigned char*>(detail::GrowBlockPool(kBlock, kGrowth));
    for (std::size_t i = kGrowth; i-- > 0;) Give(bytes + i * kBlock);
  }
  // Per thread, so objects of engines on other threads (tools, tests) never share a list.
  static inline thread_local Free* free_ = nullptr;
};

// Operators for a class whose objects come from a pool; a derived class of
// another size goes to the heap.
#define ENGINE_POOLED(Class)                                                      \
  static void* operator new(std::size_t size) {                                  \
    return size == sizeof(Class) ? ::engine::BlockPool<sizeof(Class)>::Take()     \
                                 : ::operator new(size);                          \
  }                                                                               \
  static void operator delete(void* p, std::size_t size) {                       \
    if (size == sizeof(Class))                                                    \
      ::engine::BlockPool<sizeof(Class)>::Give(p);                                \
    else                                                                          \
      ::operator delete(p);                                                       \
  }

// An allocator for the small lists every scene object has (its components):
// up to `Small` bytes from a pool, more from the heap.
template <typename T, std::size_t Small = 32>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <typename U>
  PooledAllocator(const PooledAllocator<U, Small>&) {}
  template <typename U>
  struct rebind {
    using other = PooledAllocator<U, Small>;
  };
  T* allocate(std::size_t n) {
    return static_cast<T*>(n * sizeof(T) <= Small ? BlockPool<Small>::Take() : ::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) <= Small)
      BlockPool<Small>::Give(p);
    else
      ::operator delete(p);
  }
  template <typename U>
  bool operator==(const PooledAllocator<U, Small>&) const {
    return true;
  }
};

}  // namespace engine
