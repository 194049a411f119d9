#pragma once
// Aims a side-mode car's path follower at the level's exit and holds it
// behind a car ahead on the road: up to six waits of 0.5 s in a row, then one
// physics step of moving, then counting again.
#include <array>

#include "engine/core/Routine.h"
#include "engine/path/AIDestinationSetter.h"

namespace engine {
class Collider;
}

class Wbj_AIDestinationSetter : public engine::AIDestinationSetter {
 public:
  static constexpr int kMaxWaits = 5;
  static constexpr float kWaitInterval = 0.5f;
  static constexpr float kRoadCentreRadius = 0.25f;

  void OnEnable() override;
  void FixedUpdate() override;

  bool IsWaiting() const { return waiting_; }
  int WaitCount() const { return waitCount_; }
  // A car tagged "Player" with its follower on stands within reach ahead.
  bool CarAhead() const;
  // True with the check off; else the car stands on the road centre's layer.
  bool RoadCentreTest();

 private:
  engine::Routine Wait();

  bool waiting_ = false;
  int waitCount_ = 0;
  std::array<engine::Collider*, 3> centreHits_{};
};
