/*
 * Walks a pedestrian round a closed list of points and halts it while a short forward ray hits
 * something on the player layer. StartUp must run after aimPoints is filled, since it copies the
 * points into route_ and sets active_, without which Update does nothing. AngerAndStop and StopNPC
 * clear active_, and StartUp sets it again.
 */
#include "game/play/sidemode/NPCControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/play/sidemode/WbjLayConst.h"

void NPCControl::StartUp() {
  if (!role_)
    if (engine::Transform* r = transform()->Find("role_01")) role_ = r;
  if (engine::Transform* r = role_.Get()) animator_ = r->GetComponent<engine::Animator>();
  if (WbjLayConst::npcLay() >= 0) gameObject()->SetLayer(WbjLayConst::npcLay());
  walking_ = active_ = true;
  route_.assign(aimPoints.begin(), aimPoints.end());
  // Appends the inner points in reverse, so wrapping the index walks the way back: p0 p1 p2 p3
  // becomes p0 p1 p2 p3 p2 p1. One or two points add nothing.
  for (int i = int(aimPoints.size()) - 2; i >= 1; --i) route_.push_back(aimPoints[size_t(i)]);
  routeIndex_ = 0;
  if (!route_.empty()) {
    transform()->SetPosition({route_[0].x, 0.2f, route_[0].y});
    SetAimAt(0);
  }
  if (engine::Animator* a = animator_.Get()) {
    a->SetBool("hit_cat", !walking_);
    a->SetBool("walk", walking_);
  }
}

void NPCControl::SetAimAt(size_t index) {
  // Keeps the current height, so walking never changes y.
  aim_ = {route_[index].x, transform()->Position().y, route_[index].y};
}

void NPCControl::AngerAndStop(engine::Transform* car) {
  active_ = false;
  if (car) engine::Tweens::LookAt(transform(), car->Position(), 0.5f);
  if (engine::Animator* a = animator_.Get()) {
    a->SetBool("hit_cat", true);
    a->SetBool("walk", false);
  }
}

void NPCControl::Update() {
  if (!active_ || route_.empty()) return;
  engine::Transform* t = transform();
  if (walking_) t->SetPosition(engine::Vector3::MoveTowards(t->Position(), aim_, kWalkSpeed * engine::Time::DeltaTime()));
  const engine::Vector3 pos = t->Position();
  const engine::Vector2 point = route_[size_t(routeIndex_)];
  // Distance is measured on the ground plane only. After StartUp the pedestrian already stands on
  // point 0, so the first Update moves on to point 1.
  if (std::hypot(point.x - pos.x, point.y - pos.z) < kArriveDistance) {
    routeIndex_ = (routeIndex_ + 1) % int(route_.size());
    SetAimAt(size_t(routeIndex_));
    t->LookAt(aim_);
  }
  const int32_t mask = engine::LayerMask::Bit(WbjLayConst::playerLay());
  const engine::Ray probe(t->Position() + engine::Vector3(0, 0.2f, 0), t->Forward());
  SetWalking(engine::Physics::RaycastNonAlloc(probe, probeHits_, kProbeLength, mask) == 0);
}

void NPCControl::SetWalking(bool walking) {
  if (walking == walking_) return;
  walking_ = walking;
  if (engine::Animator* a = animator_.Get()) a->SetBool("walk", walking_);
}
