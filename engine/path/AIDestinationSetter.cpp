/*
 * Feeds an AIPath the position of a target transform each frame, looking up either one on enable
 * if it is not set yet.
 */
#include "engine/path/AIDestinationSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"

namespace engine {

void AIDestinationSetter::OnEnable() {
  if (!ai_) ai_ = GetComponent<AIPath>();
  if (!target_ && !targetPath_.path.empty()) target_ = targetPath_.Resolve<Transform>(this);
}

void AIDestinationSetter::SearchPath() {
  AIPath* ai = ai_.Get();
  Transform* t = target_.Get();
  if (!ai || !t) return;
  // The destination goes first: AIPath::SearchPath uses the stored one and does nothing without
  // it.
  ai->SetDestination(t->Position());
  ai->SearchPath();
}

void AIDestinationSetter::OnDisable() {}

void AIDestinationSetter::Update() {
  AIPath* ai = ai_.Get();
  Transform* t = target_.Get();
  if (ai && t) ai->SetDestination(t->Position());
}

}  // namespace engine
