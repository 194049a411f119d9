#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Event.h"

namespace engine {

class AIPath;
class Transform;

// Keeps a path follower aimed at a target transform: each frame the
// follower's destination becomes the target's position. Game types derive
// from it to hold a follower back (the move-state event reports that) or to
// aim it elsewhere.
class AIDestinationSetter : public Behaviour {
 public:
  Transform* Target() const { return target_.Get(); }
  void SetTarget(Transform* t) { target_ = t; }
  // The target named by a template's path, found when the setter is enabled.
  void SetTargetPath(std::string path) { targetPath_.path = std::move(path); }
  // The follower on this object, found when the setter is enabled.
  AIPath* AI() const { return ai_.Get(); }
  void SetAI(AIPath* ai) { ai_ = ai; }

  // Raised by derived setters when they let the follower move or hold it.
  Event<bool> OnAStarMoveStateChange;
  bool CheckIsInnerRoadCenter() const { return checkIsInnerRoadCenter_; }
  void SetCheckIsInnerRoadCenter(bool on) { checkIsInnerRoadCenter_ = on; }
  float MaxHitDistance() const { return maxHitDistance_; }

  void OnEnable() override;
  // Asks the follower for a path to the target now.
  virtual void SearchPath();
  void OnDisable() override;
  virtual void SetMaxHitDistance(float distance) { maxHitDistance_ = distance; }
  void Update() override;

 protected:
  Ref<Transform> target_;
  ObjectPath targetPath_;
  Ref<AIPath> ai_;
  bool checkIsInnerRoadCenter_ = true;
  float maxHitDistance_ = 0;
};

}  // namespace engine
