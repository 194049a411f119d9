/*
 * Keeps a first-in, first-out queue of free objects for each runtime class, created the first time
 * the class is asked for. Release clears an object and queues it, and Take hands the oldest one
 * out. Each queue is paired with a set of the queued addresses, and both change under the same
 * lock so that they stay in step.
 */
#include "framework/runtime/ReferencePool.h"

#include <unordered_map>

namespace GameFrame {

ReferencePool::ReferenceCollection& ReferencePool::Collection(const std::type_info& type) {
  // Collections are never removed, so a reference to one stays valid outside the table lock.
  static std::mutex tableLock;
  static std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollection>> table;
  std::lock_guard<std::mutex> guard(tableLock);
  auto& slot = table[std::type_index(type)];
  if (!slot) slot = std::make_unique<ReferenceCollection>();
  return *slot;
}

std::shared_ptr<IReference> ReferencePool::ReferenceCollection::Take() {
  std::lock_guard<std::mutex> guard(lock_);
  if (queue_.empty()) return {};
  std::shared_ptr<IReference> r = std::move(queue_.front());
  queue_.pop_front();
  // Leaving the set is what allows this object to be released again later.
  queued_.erase(r.get());
  return r;
}

bool ReferencePool::ReferenceCollection::Put(std::shared_ptr<IReference> reference) {
  std::lock_guard<std::mutex> guard(lock_);
  // The insert is test and entry in one: it fails when the address is already queued, and the
  // queue is then left alone.
  if (!queued_.insert(reference.get()).second) return false;
  queue_.push_back(std::move(reference));
  return true;
}

bool ReferencePool::ReferenceCollection::Contains(const IReference* reference) {
  std::lock_guard<std::mutex> guard(lock_);
  return queued_.count(reference) != 0;
}

size_t ReferencePool::ReferenceCollection::Count() {
  std::lock_guard<std::mutex> guard(lock_);
  return queue_.size();
}

void ReferencePool::Release(std::shared_ptr<IReference> reference) {
  if (!reference) throw GameFrameException("Reference is invalid.");
  // typeid on a reference to a polymorphic object gives its runtime class, so an object released
  // through a base pointer goes back to its own queue.
  const IReference& object = *reference;
  ReferenceCollection& c = Collection(typeid(object));
  // Checked before Clear() so that a refused second release leaves the queued object untouched.
  if (c.Contains(reference.get())) throw GameFrameException("Reference is already released.");
  reference->Clear();
  // Another thread may have queued the same object since the check above, as the lock is not held
  // in between; Put decides under the lock.
  if (!c.Put(std::move(reference))) throw GameFrameException("Reference is already released.");
}

}  // namespace GameFrame
