/*
 * Recycles objects that wrap an external target. A pool owns its objects: Register adds one, Spawn
 * finds one by name and Unspawn takes it back by target address. Registering, giving back,
 * changing a limit and the timer in Update all lead to Release, which lets a filter choose among
 * idle, unlocked objects, so a pointer to an idle object may not last. The manager owns the pools
 * under type-qualified names and drives them through ObjectPoolBase.
 */
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "framework/boot/GameFrameException.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

using PoolTime = std::chrono::system_clock::time_point;

// The pools' clock (local time); replaceable for tests.
struct ObjectPoolClock {
  static PoolTime Now();
  static void Set(std::function<PoolTime()> clock);
};

// A pooled object around a target that is spawned (handed out) and unspawned (given back).
class ObjectBase {
 public:
  ObjectBase(std::string name, const void* target) : ObjectBase(std::move(name), target, false, 0) {}
  ObjectBase(std::string name, const void* target, bool locked, int32_t priority)
      : Name(std::move(name)), Target(target), Locked(locked), Priority(priority), LastUseTime(ObjectPoolClock::Now()) {
    if (!target) throw GameFrameException("Target '" + Name + "' is invalid.");
  }
  virtual ~ObjectBase() = default;
  virtual void OnSpawn() {}
  virtual void OnUnspawn() {}
  // Destroys the target.
  virtual void Release() = 0;

  std::string Name;
  const void* Target;
  // Keeps the object from being released while idle; Spawn still hands it out and Shutdown still
  // releases it.
  bool Locked;
  int32_t Priority;
  PoolTime LastUseTime;
};

class ObjectPoolBase {
 public:
  explicit ObjectPoolBase(std::string name) : name_(std::move(name)) {}
  virtual ~ObjectPoolBase() = default;
  virtual const std::string& Name() const { return name_; }
  virtual void SetAutoReleaseInterval(float seconds) = 0;
  virtual void SetCapacity(int32_t capacity) = 0;
  virtual float ExpireTime() const = 0;
  virtual void SetExpireTime(float seconds) = 0;
  virtual void SetPriority(int32_t priority) = 0;
  virtual void Release() = 0;
  virtual void Update(float elapsed, float realElapsed) = 0;
  virtual void Shutdown() = 0;

 private:
  std::string name_;
};

template <class T>
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  virtual void SetAutoReleaseInterval(float seconds) = 0;
  virtual void SetCapacity(int32_t capacity) = 0;
  virtual void SetExpireTime(float seconds) = 0;
  virtual void SetPriority(int32_t priority) = 0;
  // The pool owns what it is given.
  virtual void Register(std::unique_ptr<T> obj, bool spawned) = 0;
  virtual T* Spawn(const std::string& name) = 0;
  virtual void Unspawn(const void* target) = 0;
};

// Picks from the candidates the objects to release.
template <class T>
using ReleaseObjectFilterCallback =
    std::function<std::list<T*>(std::list<T*>& candidates, int toReleaseCount, PoolTime expireTime)>;

// Declared apart from CLog, so the templates below log without including its header.
void PoolLog(const std::string& text);

template <class T>
class ObjectPool : public ObjectPoolBase, public IObjectPool<T> {
 public:
  static constexpr float kNever = std::numeric_limits<float>::max();

  ObjectPool(std::string name, bool allowMultiSpawn, int32_t capacity, float expireTime, int32_t priority)
      : ObjectPoolBase(std::move(name)), allowMultiSpawn_(allowMultiSpawn), priority_(priority) {
    autoReleaseInterval_ = expireTime;
    // capacity_ and expireTime_ start at -1, which no caller may set, so these first calls are not
    // skipped as unchanged; the Release they trigger finds an empty list. The expiry time also
    // serves as the first auto-release interval.
    SetCapacity(capacity);
    SetExpireTime(expireTime);
    autoReleaseTime_ = 0;
  }

  void SetAutoReleaseInterval(float seconds) override { autoReleaseInterval_ = seconds; }
  void SetPriority(int32_t priority) override { priority_ = priority; }
  void SetCapacity(int32_t capacity) override {
    if (capacity < 0) throw GameFrameException("Capacity is invalid.");
    if (capacity == capacity_) return;
    capacity_ = capacity;
    Release();
  }
  float ExpireTime() const override { return expireTime_; }
  void SetExpireTime(float seconds) override {
    if (seconds < 0) throw GameFrameException("ExpireTime is invalid.");
    if (seconds == expireTime_) return;
    expireTime_ = seconds;
    Release();
  }
  int32_t Capacity() const { return capacity_; }
  size_t Count() const { return objects_.size(); }

  void Register(std::unique_ptr<T> obj, bool spawned) override {
    if (!obj) throw GameFrameException("Object is invalid.");
    T* raw = obj.get();
    // The count is set before Release runs, which protects an object registered as spawned. An
    // unlocked one registered idle can be released by this very call, for example when the
    // capacity is 0, so the caller's pointer may be dead on return.
    objects_.push_back(PoolObject{std::move(obj), spawned ? 1 : 0});
    if (spawned) raw->OnSpawn();
    Release();
  }

  T* Spawn(const std::string& name) override {
    for (auto& p : objects_) {
      // The first match in registration order wins; an object in use is passed over unless the
      // pool allows multiple spawns. Null means no match could be handed out.
      if (p.object->Name != name || (p.spawnCount > 0 && !allowMultiSpawn_)) continue;
      p.spawnCount++;
      p.object->LastUseTime = ObjectPoolClock::Now();
      p.object->OnSpawn();
      return p.object.get();
    }
    return nullptr;
  }

  void Unspawn(const void* target) override {
    if (!target) throw GameFrameException("Target is invalid.");
    // A target given back after Shutdown has emptied the pool is ignored; in a pool that still
    // holds objects an unknown target throws.
    if (objects_.empty()) return;
    for (auto& p : objects_) {
      if (p.object->Target != target) continue;
      if (p.spawnCount <= 0) {
        // Given back twice: counting below zero would hand it out while in use.
        PoolLog("Object pool '" + Name() + "' unspawn of idle object '" + p.object->Name + "' ignored.");
        return;
      }
      p.object->OnUnspawn();
      p.object->LastUseTime = ObjectPoolClock::Now();
      // Dropped after OnUnspawn, so the object still counts as in use during the hook. The Release
      // below may destroy it, so p must not be touched afterwards.
      p.spawnCount--;
      Release();
      return;
    }
    throw GameFrameException("Can not find target in object pool '" + Name() + "'.");
  }

  bool IsInUse(const void* target) const {
    for (const auto& p : objects_)
      if (p.object->Target == target) return p.spawnCount > 0;
    return false;
  }

  // Objects in use count towards the size: 12 held with capacity 10 asks for 2, though only idle
  // ones can go. A negative result still lets expired objects go.
  void Release() override { Release(static_cast<int>(objects_.size()) - capacity_, DefaultFilter()); }

  void Release(int toReleaseCount, const ReleaseObjectFilterCallback<T>& filter) {
    if (!filter) throw GameFrameException("Release object filter callback is invalid.");
    autoReleaseTime_ = 0;
    // PoolTime::min() stands for no expiry, as kNever seconds would not fit the clock's range.
    // With 60 seconds, the threshold is a minute ago.
    PoolTime threshold = expireTime_ < kNever
                             ? ObjectPoolClock::Now() - std::chrono::duration_cast<PoolTime::duration>(
                                                            std::chrono::duration<double>(expireTime_))
                             : PoolTime::min();
    std::list<T*> candidates;
    for (auto& p : objects_)
      if (p.spawnCount <= 0 && !p.object->Locked) candidates.push_back(p.object.get());
    auto chosen = filter(candidates, toReleaseCount < 0 ? 0 : toReleaseCount, threshold);
    for (T* obj : chosen) {
      // A custom filter may return anything, so each pointer is checked; objects ahead of a bad
      // one are already released by then.
      if (!obj) throw GameFrameException("Can not release null object.");
      auto it = objects_.begin();
      while (it != objects_.end() && it->object.get() != obj) ++it;
      if (it == objects_.end()) throw GameFrameException("Can not release object which is not found.");
      // Taken out of the list before Release, so a target's clean-up that calls back into the pool
      // no longer finds it; owned keeps it alive for the log line.
      std::unique_ptr<T> owned = std::move(it->object);
      objects_.erase(it);
      owned->Release();
      PoolLog("Object pool '" + Name() + "' release '" + owned->Name + "'.");
    }
  }

  void Update(float elapsed, float realElapsed) override {
    autoReleaseTime_ += realElapsed;
    if (autoReleaseTime_ < autoReleaseInterval_) return;
    PoolLog("Object pool '" + Name() + "' auto release start.");
    Release();
    PoolLog("Object pool '" + Name() + "' auto release complete.");
  }

  void Shutdown() override {
    // Takes objects in use and locked ones too, so no spawned pointer may be used afterwards.
    while (!objects_.empty()) {
      std::unique_ptr<T> owned = std::move(objects_.front().object);
      objects_.pop_front();
      owned->Release();
      PoolLog("Object pool '" + Name() + "' release '" + owned->Name + "'.");
    }
  }

  // Every expired object goes, beyond the requested number if need be; only what is still missing
  // is filled by priority. Asked for 2 with 3 expired, it returns 3 and skips the second loop;
  // with 1 expired it adds one more.
  static ReleaseObjectFilterCallback<T> DefaultFilter() {
    return [](std::list<T*>& candidates, int toRelease, PoolTime expireTime) {
      std::list<T*> answer;
      if (expireTime > PoolTime::min()) {
        for (auto it = candidates.begin(); it != candidates.end();) {
          if ((*it)->LastUseTime <= expireTime) {
            answer.push_back(*it);
            it = candidates.erase(it);
            --toRelease;
          } else {
            ++it;
          }
        }
      }
      // Lowest priority first, least recently used first among equals.
      while (toRelease > 0 && !candidates.empty()) {
        auto best = candidates.begin();
        for (auto it = std::next(best); it != candidates.end(); ++it) {
          // Strict comparisons leave the earliest registered object first when priority and time
          // are both equal.
          if ((*it)->Priority < (*best)->Priority ||
              ((*it)->Priority == (*best)->Priority && (*it)->LastUseTime < (*best)->LastUseTime))
            best = it;
        }
        answer.push_back(*best);
        candidates.erase(best);
        --toRelease;
      }
      return answer;
    };
  }

 private:
  struct PoolObject {
    std::unique_ptr<T> object;
    int32_t spawnCount = 0;
  };
  std::list<PoolObject> objects_;
  bool allowMultiSpawn_;
  float autoReleaseInterval_ = 0;
  int32_t capacity_ = -1;
  float expireTime_ = -1;
  int32_t priority_;
  float autoReleaseTime_ = 0;
};

// Named pools of reusable objects, updated every frame.
class ObjectPoolManager : public GameFrameModule {
 public:
  int Priority() const override { return 70; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

  template <class T>
  static std::string FullName(const std::string& name) {
    // The type prefix lets pools of different types share a name; an empty name gives the type
    // alone.
    const std::string& type = detail::QualifiedName<T>();
    return name.empty() ? type : type + "." + name;
  }

  template <class T>
  ObjectPool<T>* CreateSingleSpawnObjectPool(const std::string& name) {
    const std::string full = FullName<T>(name);
    if (pools_.count(full)) throw GameFrameException("Already exist object pool '" + full + "'.");
    // With these limits nothing is released on its own until SetCapacity or SetExpireTime lowers
    // them.
    auto pool = std::make_unique<ObjectPool<T>>(full, false, 2147483647, ObjectPool<T>::kNever, 0);
    auto* raw = pool.get();
    pools_.emplace(full, std::move(pool));
    // Borrowed: the pointer dies with DestroyObjectPool or Shutdown.
    return raw;
  }
  template <class T>
  bool HasObjectPool(const std::string& name) const {
    return pools_.count(FullName<T>(name)) > 0;
  }
  // Shuts the pool down (its objects released) and drops it; false when there is none.
  template <class T>
  bool DestroyObjectPool(const std::string& name) {
    auto it = pools_.find(FullName<T>(name));
    if (it == pools_.end()) return false;
    // Must precede the erase: destroying a pool does not call Release on its objects.
    it->second->Shutdown();
    pools_.erase(it);
    return true;
  }
  size_t PoolCount() const { return pools_.size(); }

 private:
  std::map<std::string, std::unique_ptr<ObjectPoolBase>> pools_;
};

}  // namespace GameFrame
