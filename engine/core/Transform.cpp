/*
 * Turns local position, rotation and scale into cached world values, and changes the hierarchy
 * through the engine. A local setter marks this transform and the clean ones below it stale, and
 * the next world read works the values out again. World setters convert into the parent's space
 * and then use the local setters, so the marking happens on one path.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/GameObject.h"

namespace engine {

// The same arithmetic the uncached reads did, so cached and fresh values agree to the bit.
void Transform::UpdateWorld() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (const Transform* p = Parent()) {
    // World() refreshes a stale parent first, so one read here brings the whole stale chain above
    // up to date.
    const WorldValues& up = p->World();
    world_.matrix = up.matrix * local;
    world_.position = up.matrix.MultiplyPoint3x4(localPosition_);
    world_.rotation = up.rotation * localRotation_;
    // Multiplied axis by axis, so the shear of a turned child under an unevenly scaled parent
    // shows in the matrix but not here.
    world_.scale = Vector3::Scale(up.scale, localScale_);
  } else {
    world_.matrix = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldDirty_ = false;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
  const WorldValues& w = World();
  // The inverse has its own flag because many reads need only the world values; it is worked out
  // on the first request after a change.
  if (inverseDirty_) {
    inverse_ = w.matrix.Inverse();
    inverseDirty_ = false;
  }
  return inverse_;
}

// A clean transform's parent is clean (a world is worked out from its
// parent's), so a dirty one has only dirty transforms below it: the walk
// stops there.
void Transform::WorldChanged() {
  if (!worldDirty_) MarkWorldStale(*this);
}

void Transform::MarkWorldStale(Transform& t) {
  t.worldDirty_ = true;
  t.inverseDirty_ = true;
  // Every marked transform takes its own number: a parent with two clean, childless children moves
  // the count on by three.
  t.worldStamp_ = ++worldChanges_;
  if (t.watchers_ > 0) ++watchedChanges_;
  if (GameObject* g = t.gameObject())
    for (GameObject* c : g->Children())
      if (Transform* ct = c->transform(); ct && !ct->worldDirty_) MarkWorldStale(*ct);
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = Parent();
  SetLocalRotation(p ? Quaternion::Inverse(p->Rotation()) * world : world);
}

void Transform::Translate(Vector3 delta, bool inWorldSpace) {
  // A local delta is turned but not scaled, so the distance moved in the world is the delta's
  // length.
  SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 e, bool inWorldSpace) {
  Quaternion q = Quaternion::Euler(e);
  // Order matters: a world turn multiplies on the left of the world rotation, a local one on the
  // right of the local rotation.
  if (inWorldSpace)
    SetRotation(q * Rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 f = target - Position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation is left alone.
  if (f.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(f, up));
}

Transform* Transform::Parent() const {
  GameObject* g = gameObject();
  return g && g->Parent() ? g->Parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* newParent = parent ? parent->gameObject() : nullptr;
  if (!self || self->Parent() == newParent) return;
  for (GameObject* g = newParent; g; g = g->Parent())
    if (g == self) return;  // would make a cycle
  // Read before the move: afterwards these would be worked out from the new parent.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();
  SceneChanges::Note();
  Engine::Current()->Reparent(self, newParent);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent ? parent->LossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
    // is 0, the world scale is used undivided.
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  // Needed when the world pose is not kept: no setter has run then, yet the new parent changes the
  // world values.
  Changed();
}

int Transform::ChildCount() const { return gameObject() ? static_cast<int>(gameObject()->Children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->Children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skips empty parts, so "a//b" and "/a/b" find the same as "a/b".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first live match is taken without turning back: if two children are named "a" and only
    // the second holds "b", "a/b" gives null.
    for (GameObject* c : cur->gameObject()->Children())
      if (!c->IsDestroying() && c->Name() == part) {
        next = c->transform();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* parent) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* t = this; t; t = t->Parent())
    if (t == parent) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  GameObject* g = gameObject();
  if (!g->Parent()) return Engine::Current()->RootSiblingIndex(g);
  auto& ch = g->Parent()->Children();
  return static_cast<int>(std::find(ch.begin(), ch.end(), g) - ch.begin());
}

void Transform::SetSiblingIndex(int index) { Engine::Current()->SetSiblingIndex(gameObject(), index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  // A copy of the list, since each SetParent takes a child out of the original.
  auto children = gameObject()->Children();
  for (GameObject* c : children) c->transform()->SetParent(nullptr, true);
}

}  // namespace engine
