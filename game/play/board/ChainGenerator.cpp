/*
 * Builds a chain of link objects between two posts and rebuilds it when the end post moves. Start
 * first measures the collider size, then generates the links and turns the posts to face each
 * other; Update repeats the last two steps. Each rebuild first returns the current links to a
 * pool, from which the new chain takes its links before it instantiates more. The collider size
 * must be known before the first link is made, because it is applied only at instantiation.
 */
#include "game/play/board/ChainGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/RandomHelper.h"
#include "game/play/board/BoardHelpers.h"

using engine::Quaternion;
using engine::Vector3;

Quaternion ChainOrientation::CalculateBaseRotation(Vector3 direction) const {
  // The offset is multiplied on the right, so it turns the link about its own axes after it has
  // been aimed along the direction.
  return Quaternion::LookRotation(direction) * Quaternion::Euler(rotationOffset);
}

void ChainGenerator::Start() {
  SizeCollider();
  if (chainLinkPrefab && endPoint) {
    lastEnd_ = endPoint->Position();
    GenerateChain();
  } else {
    GameFrame::CLog::Error(BoardLine("Missing required components!"));
  }
  OrientPosts();
}

void ChainGenerator::Update() {
  if (!autoGenerate || !endPoint) return;
  Vector3 now = endPoint->Position();
  // Movement is measured from one frame to the next, as lastEnd_ is renewed even when nothing is
  // rebuilt. Only the end post is watched.
  bool moved = Vector3::Distance(now, lastEnd_) > 0.01f;
  lastEnd_ = now;
  if (!moved) return;
  GenerateChain();
  OrientPosts();
}

// Measured on a probe copy: the template is an asset and has no scene object to measure.
void ChainGenerator::SizeCollider() {
  if (!autoResizeCollider || !chainLinkPrefab) return;
  engine::GameObject* probe = chainLinkPrefab->Instantiate(transform());
  if (!probe) return;
  auto renderers = probe->GetComponentsInChildren<engine::Renderer>(true);
  if (!renderers.empty()) {
    Vector3 origin = probe->transform()->Position();
    // The box starts with zero size at the probe's origin, so it always contains that point as
    // well as every renderer. The padding is added to the full size, which widens each side by
    // half of it.
    engine::Bounds box(origin, Vector3());
    for (engine::Renderer* r : renderers) box.Encapsulate(r->GetBounds());
    colliderCenter_ = box.center - origin;
    colliderSize_ = box.size() + Vector3(colliderPadding, colliderPadding, colliderPadding);
    hasCollider_ = true;
    GameFrame::CLog::Log(BoardLine("自动调整碰撞体尺寸：", colliderSize_.x, ",", colliderSize_.y, ",", colliderSize_.z));
  } else if (auto* box = probe->GetComponent<engine::BoxCollider>()) {
    colliderCenter_ = box->Center();
    colliderSize_ = box->Size();
    hasCollider_ = true;
  }
  // Removed at once, since the chain is generated right after this and the probe must not stand
  // among its links.
  engine::Object::DestroyImmediate(probe);
}

// Returns an odd count, so the first and last links, both at even indices, get the same
// alternating turn. For a length of 10 and a spacing of 1 the count of 10 is even; 10 / 9 is about
// 0.11 over the spacing, so an allowed offset of 0.2 gives 9 links and one of 0.1 gives 11. An
// even count is at least 2, so the division is never by zero.
int ChainGenerator::LinkCount(float d) const {
  // Written as a negation so that a NaN spacing is refused too.
  if (!(chainLinkSpacing > 0)) return 0;
  int n = std::max(1, int(std::ceil(d / chainLinkSpacing)));
  if (n % 2 == 1) return n;
  return std::fabs(d / float(n - 1) - chainLinkSpacing) <= maxAllowedOffset ? n - 1 : n + 1;
}

void ChainGenerator::ClearChain() {
  for (engine::GameObject* link : links_) {
    // Links beyond the pool's limit are destroyed; the others are only switched off and keep their
    // components.
    if (int(pool_.size()) < maxPoolSize) {
      link->SetActive(false);
      pool_.emplace_back(link);
    } else {
      engine::Object::Destroy(link);
    }
  }
  links_.clear();
}

void ChainGenerator::GenerateChain() {
  // Runs before the checks, so a missing post or a bad spacing leaves no chain standing instead of
  // an outdated one.
  ClearChain();
  if (!chainLinkPrefab || !startPoint || !endPoint) return;
  if (!(chainLinkSpacing > 0)) {
    GameFrame::CLog::Error(BoardLine("链条间距必须大于0:", chainLinkSpacing));
    return;
  }
  Vector3 start = startPoint->Position() - direction_ * endOffset;
  Vector3 toEnd = endPoint->Position() - start;
  Vector3 end = endPoint->Position() + toEnd.Normalized() * endOffset;
  Vector3 span = end - start;
  // When the ends coincide the direction becomes zero, and LinkCount still yields one link.
  direction_ = span.Magnitude() < 0.00001f ? Vector3() : span.Normalized();
  const int n = LinkCount(span.Magnitude());
  engine::Rigidbody* previous = nullptr;
  for (int i = 0; i < n; ++i) {
    // A single link stands at the chain start.
    float t = n > 1 ? std::clamp(float(i) / float(n - 1), 0.0f, 1.0f) : 0.0f;
    engine::GameObject* link = TakeLink(start + span * t);
    if (!link) continue;
    OrientLink(link, i);
    // One joint per link after the first, kept across rebuilds.
    auto* joint = link->GetComponent<engine::HingeJoint>();
    if (i > 0 && addPhysics) {
      if (!joint) joint = link->AddComponent<engine::HingeJoint>();
      joint->SetConnectedBody(previous);
      joint->SetBreakForce(jointBreakForce);
    } else if (joint) {
      // A pooled link may return as the first one, or with physics switched off, while still
      // carrying the joint of its former place.
      engine::Object::DestroyImmediate(joint);
    }
    // Remembered for the next turn of the loop, whose joint connects to this body.
    previous = link->GetComponent<engine::Rigidbody>();
    links_.push_back(link);
  }
}

engine::GameObject* ChainGenerator::TakeLink(Vector3 position) {
  while (!pool_.empty()) {
    engine::GameObject* link = pool_.front().Get();
    pool_.pop_front();
    // A pooled object may have been destroyed in the meantime; its entry is dropped and the next
    // one tried.
    if (!link) continue;
    link->transform()->SetPosition(position);
    link->SetActive(true);
    return link;
  }
  engine::GameObject* link = chainLinkPrefab->Instantiate(transform());
  if (!link) return nullptr;
  link->transform()->SetPosition(position);
  link->transform()->SetRotation(Quaternion());
  link->SetActive(true);
  if (autoResizeCollider && hasCollider_) {
    auto* box = link->GetComponent<engine::BoxCollider>();
    if (!box) box = link->AddComponent<engine::BoxCollider>();
    box->SetCenter(colliderCenter_);
    box->SetSize(colliderSize_);
  }
  return link;
}

void ChainGenerator::OrientLink(engine::GameObject* link, int i) {
  if (!orientationSettings.useUniformRotation) return;
  auto draw = [](float lo, float hi) {
    // Maps the random integer linearly onto the range: 5000 lands halfway between lo and hi.
    return lo + (hi - lo) * float(GameFrame::RandomHelper::Random(0, 10000)) / 10000.0f;
  };
  Quaternion r = orientationSettings.CalculateBaseRotation(direction_) *
                 Quaternion::Euler({draw(minRotationOffset.x, maxRotationOffset.x),
                                    draw(minRotationOffset.y, maxRotationOffset.y),
                                    draw(minRotationOffset.z, maxRotationOffset.z)});
  // Odd and even links get different turns, so neighbours interlock.
  r = r * (i % 2 == 1 ? Quaternion::Euler({90, 0, 90}) : Quaternion::Euler({0, 90, 0}));
  link->transform()->SetRotation(r);
}

void ChainGenerator::OrientPosts() {
  auto face = [](engine::Transform* post, engine::Transform* other) {
    if (!post || !other) return;
    Vector3 d = other->Position() - post->Position();
    // Posts at the same place have no direction to face and keep their rotation.
    if (d.Magnitude() < 0.00001f) return;
    Quaternion look = Quaternion::LookRotation(d) * Quaternion::Euler({0, 90, 0});
    // Only the yaw is kept, so posts at different heights still stand upright. The extra quarter
    // turn above sets them side-on to the line between them.
    post->SetEulerAngles({0, look.EulerAngles().y, 0});
  };
  face(startPoint.Get(), endPoint.Get());
  face(endPoint.Get(), startPoint.Get());
}
