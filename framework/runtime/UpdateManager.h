#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace GameFrame {

// A parameterless per-frame callback. Two handles are equal when they name the
// same receiver and operation (made with Of), or when one is a copy of the
// other (made from a plain callable, which gets an identity of its own).
class UpdateHandle {
 public:
  UpdateHandle() = default;
  explicit UpdateHandle(std::function<void()> fn);
  template <class R>
  static UpdateHandle Of(R* receiver, void (R::*op)()) {
    static_assert(std::is_trivially_copyable_v<decltype(op)>);
    UpdateHandle h;
    h.fn_ = [receiver, op] { (receiver->*op)(); };
    h.receiver_ = receiver;
    h.operation_.resize(sizeof(op));
    std::memcpy(h.operation_.data(), &op, sizeof(op));
    return h;
  }

  void operator()() const { fn_(); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const UpdateHandle& o) const {
    return receiver_ == o.receiver_ && operation_ == o.operation_ && identity_ == o.identity_;
  }

 private:
  std::function<void()> fn_;
  const void* receiver_ = nullptr;
  std::string operation_;  // bytes of the member pointer; empty for plain callables
  uint64_t identity_ = 0;  // plain callables only
};

// A description of the handler registered under an id.
struct UpdateData {
  std::string actionName;
  std::string handle;
};

// Per-frame, forced per-frame and fixed-step calls for code that is no
// module, and the host of routines of plain objects (StartRoutine). One
// component on the persistent scene object "UpdateManager". Removals are
// queued and carried out at the start of the next frame, so a handler may
// remove itself or others while the lists run. Main thread only.
class UpdateManager : public engine::Behaviour {
 public:
  static UpdateManager* Instance();

  static int AddHandle(UpdateHandle h);
  static int AddForceHandle(UpdateHandle h);
  static int AddFixedHandle(UpdateHandle h);
  // Queued unless already queued; carried out at the next frame.
  static void RemoveHandle(const UpdateHandle& h);
  static void RemoveHandleById(int id);
  // A duplicate id is refused with an error line; the old record stays.
  static void AddUpdateData(int id, const std::string& actionName, const std::string& handle);

  static int TimePreFrame();
  static void SetTimePreFrame(int v);
  // While set, no handler runs and queued removals wait.
  static bool IsPause();
  static void SetPause(bool pause);

  void Update() override;
  void FixedUpdate() override;

  // Read access for checks and the debug console.
  size_t HandleCount() const { return HandleList.size(); }
  size_t ForceHandleCount() const { return ForceHandleList.size(); }
  size_t FixedHandleCount() const { return FixedUpdateHandle.size(); }
  size_t RegisteredCount() const { return IndexDict.size(); }
  const UpdateData* FindUpdateData(int id) const;

 private:
  int NextId();
  int Register(std::deque<UpdateHandle>& list, UpdateHandle h);
  void CarryOutRemovals();
  void RemoveByValue(const UpdateHandle& h);
  void RemoveFromLists(const UpdateHandle& h);
  static void RunList(const std::deque<UpdateHandle>& list);

  // Deques keep the running entry in place while a handler adds another.
  std::deque<UpdateHandle> HandleList;
  std::deque<UpdateHandle> ForceHandleList;
  std::deque<UpdateHandle> FixedUpdateHandle;
  std::map<int, UpdateHandle> IndexDict;
  std::vector<int> queuedIds_;
  std::vector<UpdateHandle> queuedHandles_;
  std::map<int, UpdateData> updateData_;
  int counter_ = 0;  // the last id handed out
  int timePreFrame_ = 16;  // read by nothing; kept as a setting
  bool isPause_ = false;
};

}  // namespace GameFrame
