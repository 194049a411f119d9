#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Owns every running routine. Hosts are named by id: a behaviour's instance
// id, or a RoutineHost's own id.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, uint64_t hostId);
  void Stop(const RoutineHandle& handle);
  void StopHost(uint64_t hostId);
  void StopAll();

  // The pass after Update (every wait but end-of-frame) and the one at the
  // end of the frame.
  void RunPass(bool endOfFrame);
  size_t Count() const { return routines_.size(); }

  // The routine whose code runs now, for the promise's await hooks.
  detail::RoutineState* Current() const { return current_; }
  uint64_t PassId() const { return passId_; }

 private:
  void Resume(const std::shared_ptr<detail::RoutineState>& s);
  bool Ready(const detail::RoutineState& s, bool endOfFrame) const;
  void Finish(detail::RoutineState& s);
  void Compact();

  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::unordered_map<uint64_t, std::vector<std::weak_ptr<detail::RoutineState>>> byHost_;
  detail::RoutineState* current_ = nullptr;
  uint64_t lastId_ = 0;
  uint64_t passId_ = 1;
  bool needsCompact_ = false;
};

}  // namespace engine
