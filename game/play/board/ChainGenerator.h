/*
 * Declares a behaviour whose public fields tune spacing, joints, rotation and collider, and whose
 * private state keeps the links in use apart from the pooled ones.
 */
#pragma once
// A chain of links laid between two posts, rebuilt when the end post moves.
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace engine

struct ChainOrientation {
  bool useUniformRotation = true;
  engine::Vector3 rotationOffset;
  engine::Quaternion CalculateBaseRotation(engine::Vector3 direction) const;
};

class ChainGenerator : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::ObjectTemplate> chainLinkPrefab;
  engine::Ref<engine::Transform> startPoint, endPoint;
  bool autoGenerate = true;
  float chainLinkSpacing = 1;
  float maxAllowedOffset = 0.1f;
  float endOffset = 0.5f;
  bool addPhysics = true;
  float jointBreakForce = 100;
  ChainOrientation orientationSettings;
  engine::Vector3 minRotationOffset{-5, -5, -5}, maxRotationOffset{5, 5, 5};
  int maxPoolSize = 20;
  bool autoResizeCollider = true;
  float colliderPadding = 0.1f;

  void Start() override;
  void Update() override;
  void GenerateChain();
  void ClearChain();

  // The odd link count for a chain of length `d`; 0 without a positive spacing.
  int LinkCount(float d) const;
  // Hands out the live list by reference, so a caller walking it must not change the chain
  // meanwhile.
  const std::vector<engine::GameObject*>& links() const { return links_; }
  size_t PoolSize() const { return pool_.size(); }

 private:
  engine::GameObject* TakeLink(engine::Vector3 position);
  void OrientLink(engine::GameObject* link, int i);
  void OrientPosts();
  void SizeCollider();
  // Bare pointers that cannot tell whether a link still exists; the pool below holds Refs instead,
  // so each entry has to be resolved before use.
  std::vector<engine::GameObject*> links_;
  std::deque<engine::Ref<engine::GameObject>> pool_;
  // Along with lastEnd_, this is state kept between calls rather than a setting, which is why both
  // are private.
  engine::Vector3 direction_;
  engine::Vector3 lastEnd_;
  bool hasCollider_ = false;
  engine::Vector3 colliderCenter_, colliderSize_;
};
