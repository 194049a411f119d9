#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <unordered_set>

#include "framework/boot/GameFrameException.h"
#include "framework/runtime/IReference.h"

namespace GameFrame {

// Recycles small plain objects: Acquire<T>() hands out a free object of class T
// (or a new one), Release() clears an object and keeps it for the next Acquire
// of its runtime class. Safe from any thread: the class table and each class's
// queue have their own locks, never held together; Clear() and construction
// run outside both.
class ReferencePool {
 public:
  template <class T>
  static std::shared_ptr<T> Acquire() {
    static_assert(std::is_base_of_v<IReference, T>, "pooled classes implement IReference");
    if (std::shared_ptr<IReference> free = Collection(typeid(T)).Take()) return std::static_pointer_cast<T>(free);
    return std::make_shared<T>();
  }

  // Throws GameFrameException for an empty reference, and for an object that
  // is already waiting in its queue: taking it in twice would hand one object
  // to two callers.
  static void Release(std::shared_ptr<IReference> reference);

  // Free objects of class T now waiting; for tests and diagnostics.
  template <class T>
  static size_t FreeCount() {
    return Collection(typeid(T)).Count();
  }

 private:
  class ReferenceCollection {
   public:
    std::shared_ptr<IReference> Take();
    // False when the object is already queued.
    bool Put(std::shared_ptr<IReference> reference);
    bool Contains(const IReference* reference);
    size_t Count();

   private:
    std::mutex lock_;
    std::deque<std::shared_ptr<IReference>> queue_;
    std::unordered_set<const IReference*> queued_;
  };

  static ReferenceCollection& Collection(const std::type_info& type);
};

}  // namespace GameFrame
