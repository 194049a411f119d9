// The physics world's fixed step: the simulation, poses written back, then the
// trigger, collision and joint-break calls.
#include "engine/core/EdgeGuard.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// ---- the fixed step ----

namespace {

// Collects references before calling anything, because a handler may add, remove or destroy
// components while the list is being walked. Each reference is resolved again just before its
// call, so a component destroyed by an earlier handler is skipped.
void SendTo(GameObject* g, const std::function<void(Component&)>& f) {
  if (!g || g->IsDestroying()) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : g->Components())
    if (!c->IsDestroying()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.Get()) GuardedCall("a physics message", [&] { f(*c); }, c);
}

// The collider's object, and its body's object when that is another one.
void SendToSides(Collider* self, const std::function<void(Component&)>& f) {
  GameObject* g = self->gameObject();
  Rigidbody* rb = self->AttachedRigidbody();
  GameObject* rg = rb ? rb->gameObject() : nullptr;
  SendTo(g, f);
  // A collider on the body's own object gets the message once; one on a child object sends it to
  // the child and then to the body's object.
  if (rg && rg != g) SendTo(rg, f);
}

}  // namespace

// Simulation, pose write-back and pair bookkeeping all finish before the first script call.
// Handlers can therefore change the scene without disturbing the loops over bodies, joints and
// manifolds.
void PhysicsWorld::OnFixedStep(float step) {
  Impl& m = *impl_;
  m.SyncAll();
  // Scripted moves of bodies.
  for (auto& [rbc, b] : m.rbBodies) {
    Rigidbody* rb = b->rb;
    if (!rb->movePosition_ && !rb->moveRotation_) continue;
    Transform* t = rb->transform();
    if (rb->movePosition_) t->SetPosition(*rb->movePosition_);
    if (rb->moveRotation_) t->SetRotation(*rb->moveRotation_);
    // Cleared so that a requested move applies to one step only.
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
  }
  // The moves above changed transforms, so a second sync is needed before the bodies are
  // simulated.
  m.SyncAll();
  // Bullet's setGravity also overwrites the gravity of active bodies in the world, so the per-body
  // settings must be applied after it.
  m.world.setGravity(Bt(Physics::Gravity()));
  for (auto& [rbc, b] : m.rbBodies) m.ApplyBodySettings(*b);
  // Zero substeps makes Bullet advance once by exactly the given step instead of accumulating time
  // and interpolating.
  m.world.stepSimulation(step, 0, step);

  for (auto& [rbc, b] : m.rbBodies) {
    // Only dynamic bodies in the world write their pose back; the transforms of the others are
    // left alone.
    if (!b->inWorld || !b->Dynamic()) continue;
    const btTransform& tr = b->object->getWorldTransform();
    Vector3 p = Ev(tr.getOrigin());
    Quaternion q = Eq(tr.getRotation()).Normalized();
    b->rb->transform()->SetPositionAndRotation(p, q);
    // Reads the pose back from the transform instead of storing p and q, so the record holds
    // exactly what the transform reports.
    b->writtenPos = b->rb->transform()->Position();
    b->writtenRot = b->rb->transform()->Rotation();
    b->written = true;
  }
  m.SyncPoses();

  // Broken joints.
  std::vector<Ref<HingeJoint>> broken;
  for (auto& [k, j] : m.joints)
    if (j->constraint && !j->constraint->isEnabled()) {
      m.world.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->joint->broken_ = true;
      broken.push_back(j->ref);
    }

  // Touching pairs of colliders.
  std::map<std::pair<int, int>, PairState> now;
  int manifolds = m.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* man = m.dispatcher.getManifoldByIndexInternal(i);
    auto* b0 = static_cast<Body*>(man->getBody0()->getUserPointer());
    auto* b1 = static_cast<Body*>(man->getBody1()->getUserPointer());
    if (!b0 || !b1) continue;
    for (int k = 0; k < man->getNumContacts(); ++k) {
      const btManifoldPoint& pt = man->getContactPoint(k);
      // Maps a contact's child index to the collider it came from. An index outside the list, such
      // as -1, falls back to the first child, and a body without children yields no collider.
      auto pick = [](Body* b, int index) -> ColliderEntry* {
        if (b->children.empty()) return nullptr;
        if (index >= 0 && index < int(b->children.size())) return b->children[index];
        return b->children[0];
      };
      ColliderEntry* e0 = pick(b0, pt.m_index0);
      ColliderEntry* e1 = pick(b1, pt.m_index1);
      if (!e0 || !e1) continue;
      bool trigger = e0->collider->IsTrigger() || e1->collider->IsTrigger();
      // Bullet keeps contact points for shapes that are near but still apart; a positive distance
      // is a gap and a negative one is penetration. Points beyond the allowed gap do not count as
      // touching.
      if (pt.getDistance() > (trigger ? kTriggerSlop : kCollisionSlop)) continue;
      // Two non-dynamic bodies produce no collision calls, though a trigger between them still
      // reports.
      if (!trigger && !b0->Dynamic() && !b1->Dynamic()) continue;
      // Ordering by instance ID gives a pair the same key whichever body Bullet lists first: IDs
      // 12 and 5 always become (5, 12). Without it a lasting contact could look like an exit plus
      // an enter.
      bool swap = e0->collider->GetInstanceID() > e1->collider->GetInstanceID();
      ColliderEntry* a = swap ? e1 : e0;
      ColliderEntry* b = swap ? e0 : e1;
      auto& ps = now[{a->collider->GetInstanceID(), b->collider->GetInstanceID()}];
      // The first contact point fills in the pair; later ones, even from another manifold, only
      // add contacts. The velocity is a's minus b's after the step, with zero for a side that has
      // no rigid body.
      if (!ps.a) {
        ps.a = a->collider;
        ps.b = b->collider;
        ps.trigger = trigger;
        Body* ba = a->body;
        Body* bb = b->body;
        Vector3 va = ba && ba->Rb() ? Ev(ba->Rb()->getLinearVelocity()) : Vector3::zero();
        Vector3 vb = bb && bb->Rb() ? Ev(bb->Rb()->getLinearVelocity()) : Vector3::zero();
        ps.relativeVelocity = va - vb;
      }
      // Bullet's normal points from body 1 to body 0.
      Vector3 n = Ev(pt.m_normalWorldOnB);
      // Stored from a's side: the point lies on a's surface and the normal points from b towards
      // a, so both are exchanged when the sides were swapped.
      ContactPoint cp{Ev(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA()), swap ? -n : n, float(pt.getDistance())};
      ps.contacts.push_back(cp);
    }
  }

  struct Call {
    PairState pair;
    int phase;  // 0 enter, 1 stay, 2 exit
  };
  std::vector<Call> calls;
  // With old pairs (3, 7) and (3, 9) and new pairs (3, 7) and (4, 8), this queues a stay for (3,
  // 7) and an enter for (4, 8); the next loop adds an exit for (3, 9). Exits carry the contacts of
  // the last step in which the pair touched.
  for (auto& [key, ps] : now) calls.push_back({ps, m.pairs.count(key) ? 1 : 0});
  for (auto& [key, ps] : m.pairs) {
    if (now.count(key)) continue;
    Collider* a = ps.a.Get();
    Collider* b = ps.b.Get();
    // A pair that ended because a side was disabled or destroyed ends silently.
    if (!a || !b || !m.colliders.count(a) || !m.colliders.count(b)) continue;
    calls.push_back({ps, 2});
  }
  m.pairs = std::move(now);

  for (Call& call : calls) {
    Collider* a = call.pair.a.Get();
    Collider* b = call.pair.b.Get();
    if (!a || !b) continue;
    if (call.pair.trigger) {
      auto send = [&](Collider* self, Collider* other) {
        SendToSides(self, [&](Component& c) {
          if (call.phase == 0) c.OnTriggerEnter(other);
          else if (call.phase == 1) c.OnTriggerStay(other);
          else c.OnTriggerExit(other);
        });
      };
      send(a, b);
      // The first send may have destroyed either collider, so both are checked again before the
      // other side is told.
      if (call.pair.b.Get() && call.pair.a.Get()) send(b, a);
      continue;
    }
    auto send = [&](Collider* self, Collider* other, bool flip) {
      Collision col;
      col.collider = other;
      col.rigidbody = other->AttachedRigidbody();
      col.relativeVelocity = flip ? -call.pair.relativeVelocity : call.pair.relativeVelocity;
      // Copies each contact, so turning the normal for b's view leaves the stored pair unchanged.
      for (ContactPoint cp : call.pair.contacts) {
        if (flip) cp.normal = -cp.normal;
        col.contacts.push_back(cp);
      }
      SendToSides(self, [&](Component& c) {
        if (call.phase == 0) c.OnCollisionEnter(col);
        else if (call.phase == 1) c.OnCollisionStay(col);
        else c.OnCollisionExit(col);
      });
    };
    send(a, b, false);
    if (call.pair.b.Get() && call.pair.a.Get()) send(b, a, true);
  }

  for (auto& r : broken) {
    HingeJoint* j = r.Get();
    if (!j) continue;
    // Read before the handlers run, as one of them may destroy the joint; that is also why the
    // reference is resolved again before Destroy.
    float force = j->BreakForce();
    SendTo(j->gameObject(), [&](Component& c) { c.OnJointBreak(force); });
    if (HingeJoint* still = r.Get()) Object::Destroy(still);
  }
}

}  // namespace engine
