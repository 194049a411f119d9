/*
 * Builds ready-made tweens for transforms, UI fades, materials, sequences and delayed calls. Each
 * factory wraps its target in a getter and a setter, adds a relative flag, shape or startup hook
 * where the motion needs one, and passes the result to Register, which sets the key and the
 * watched object and hands the tween to the TweenSystem. Nothing is read from the target at
 * creation: start values, paths and look directions are worked out when the tween first runs, so a
 * delayed or sequenced tween begins from wherever its target is by then.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine {

namespace {


// Casts across from the interface to the engine object behind it. An implementer that is no Object
// gives null, so its tween has nothing to watch.
template <typename I>
const Object* ObjectOf(const I* iface) {
  return iface ? dynamic_cast<const Object*>(iface) : nullptr;
}

}  // namespace

TweenSystem* Tweens::System() {
  Engine* e = Engine::Current();
  return e ? e->GetOrAddSystem<TweenSystem>() : nullptr;
}

// A null key is an error only when needsTarget is set; otherwise the tween just stays without a
// key, and killing by target cannot find it until the caller sets one.
template <typename P>
void Tweens::Register(const P& tween, const void* key, const Object* watched, bool needsTarget) {
  if (key) tween->SetTarget(key, watched);
  if (!key && needsTarget) {
    // Made for an empty target: a dead handle, so chained setters stay safe.
    Log::Warning("A tween was made for an empty target; it will not play");
    // Returning before Add matters as well: the getter and setter have captured the null target,
    // and the system must not run them.
    tween->Kill();
    return;
  }
  // Without a system the tween is not killed: the handle stays active, but time moves only if the
  // caller advances it by hand.
  if (TweenSystem* s = System())
    s->Add(tween);
  else
    Log::Warning("A tween was made without a running engine; it will not play");
}

// One body for the value types that To supports. The getter and setter are the caller's own, so
// whatever they capture has to stay valid while the tween runs, unless the caller sets a watched
// target.
#define CARPARK_TWEEN_TO(T)                                                                                 \
  TweenerPtr<T> Tweens::To(std::function<T()> get, std::function<void(const T&)> set, T end, float d) {     \
    auto t = std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, d);                          \
    Register(t, nullptr, nullptr);                                                                          \
    return t;                                                                                               \
  }
CARPARK_TWEEN_TO(float)
CARPARK_TWEEN_TO(Vector2)
CARPARK_TWEEN_TO(Vector3)
CARPARK_TWEEN_TO(Vector4)
CARPARK_TWEEN_TO(Color)
#undef CARPARK_TWEEN_TO

namespace {

// Only builds the tween. The public factories register it, after they have added their settings.
template <typename T>
TweenerPtr<T> Make(typename Tweener<T>::Getter g, typename Tweener<T>::Setter s, T end, float d) {
  return std::make_shared<Tweener<T>>(std::move(g), std::move(s), end, d);
}

// Reads and writes one axis of a transform's vector.
using VecGet = Vector3 (Transform::*)() const;
using VecSet = void (Transform::*)(Vector3);

// Tweens one component and leaves the other two to whoever else moves them.
TweenerPtr<float> Axis(Transform* t, VecGet get, VecSet set, int axis, float end, float d) {
  return Make<float>([t, get, axis] { return (t->*get)()[axis]; },
                     [t, get, set, axis](const float& v) {
                       // The vector is read afresh at each step, so an x tween and a y tween on
                       // the same transform can run together without undoing each other.
                       Vector3 p = (t->*get)();
                       p[axis] = v;
                       (t->*set)(p);
                     },
                     end, d);
}

// In Fast mode each axis takes the short way round: from 350 to 10 the difference is +20, so the
// end becomes 370 and the angle does not run back through 180. Other modes keep the end as given,
// which allows longer turns.
void AdjustRotation(Vector3& start, Vector3& end, RotateMode mode) {
  if (mode == RotateMode::Fast)
    for (int i = 0; i < 3; ++i) end[i] = start[i] + Mathf::DeltaAngle(start[i], end[i]);
}

TweenerPtr<Vector3> RotateTween(Transform* t, Vector3 end, float d, RotateMode mode, bool local) {
  auto tw = Make<Vector3>(
      [t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); },
      [t, local](const Vector3& e) { local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e); }, end, d);
  // The add modes skip the hook and let Startup add the angles to the start. Startup runs the hook
  // after that addition, so the Fast adjustment would shrink an added 360 to no turn at all.
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd)
    tw->SetRelative(true);
  else
    tw->SetStartupHook([mode](Vector3& s, Vector3& e) { AdjustRotation(s, e, mode); });
  return tw;
}

// Arc-length table of a polyline, so the path runs at an even speed.
struct PathData {
  // Both vectors have the same size once BuildPath has run; lengths[i] is the distance along the
  // line up to points[i].
  std::vector<Vector3> points;
  std::vector<float> lengths;  // cumulative, lengths[0] = 0
  // Turns a fraction of the total length into a point. With lengths 0, 3, 10 and f = 0.5, d is 5,
  // the search stops at i = 2, and u = (5 - 3) / 7, about 0.29 of the second segment.
  Vector3 At(float f) const {
    if (points.empty()) return {};
    // A single point, or points that all coincide, leave no length to divide.
    if (points.size() == 1 || lengths.back() <= 0) return points.back();
    // The clamp holds the target at the ends of the path when an ease overshoots.
    float d = Mathf::Clamp01(f) * lengths.back();
    // The index starts at 1 and stops at the last entry, so i - 1 and i are both in range.
    size_t i = 1;
    while (i < lengths.size() - 1 && lengths[i] < d) ++i;
    float seg = lengths[i] - lengths[i - 1];
    // Two equal neighbours make a segment of length 0; taking its end avoids dividing by zero.
    float u = seg > 0 ? (d - lengths[i - 1]) / seg : 1.0f;
    return Vector3::LerpUnclamped(points[i - 1], points[i], u);
  }
};

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve. At t = 1 the p0 and p3
// terms cancel and 2 * p2 remains, which the final half turns into p2.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// Fills the points first and then their running lengths. A curved path through n waypoints gets 1
// + (n - 1) * resolution points: 4 waypoints at resolution 10 give 31.
void BuildPath(PathData& data, const std::vector<Vector3>& wps, PathType type, int resolution) {
  data.points.clear();
  if (type == PathType::Linear || wps.size() < 2) {
    data.points = wps;
  } else {
    // Below 1 the inner loop would add nothing, and the path would shrink to its first point.
    resolution = std::max(1, resolution);
    size_t n = wps.size();
    data.points.push_back(wps[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
      // The ends are mirrored so the curve starts and ends on its points.
      Vector3 p0 = i == 0 ? wps[0] * 2.0f - wps[1] : wps[i - 1];
      Vector3 p3 = i + 2 < n ? wps[i + 2] : wps[n - 1] * 2.0f - wps[n - 2];
      // Counts from 1 because the start of each segment was already added as the first point or as
      // the end of the previous segment.
      for (int s = 1; s <= resolution; ++s)
        data.points.push_back(CatmullRom(p0, wps[i], wps[i + 1], p3, static_cast<float>(s) / resolution));
    }
  }
  data.lengths.assign(data.points.size(), 0.0f);
  for (size_t i = 1; i < data.points.size(); ++i)
    data.lengths[i] = data.lengths[i - 1] + Vector3::Distance(data.points[i - 1], data.points[i]);
}

// A float tween from 0 to 1 whose setter looks the position up in the table. The table is shared
// because the startup hook fills it later and the setter reads it at each step.
TweenerPtr<float> PathTween(Transform* t, std::vector<Vector3> wps, float d, PathType type, PathMode mode,
                            int resolution, bool local) {
  auto data = std::make_shared<PathData>();
  auto tw = Make<float>([] { return 0.0f; },
                        [t, data, local](const float& f) {
                          Vector3 p = data->At(f);
                          local ? t->SetLocalPosition(p) : t->SetPosition(p);
                        },
                        1.0f, d);
  // Startup calls this before anything is written, so the table is ready for the first setter
  // call. The target's position at that moment becomes the first point, ahead of the given
  // waypoints.
  tw->SetStartupHook([t, data, wps = std::move(wps), type, mode, resolution, local](float& s, float& e) {
    std::vector<Vector3> all;
    Vector3 from = local ? t->LocalPosition() : t->Position();
    all.push_back(from);
    for (Vector3 p : wps) {
      // 2D modes keep the axis they do not move on.
      if (mode == PathMode::TopDown2D) p.y = from.y;
      if (mode == PathMode::Sidescroller2D) p.z = from.z;
      all.push_back(p);
    }
    BuildPath(*data, all, type, resolution);
    // Replaces what Startup worked out, so the path runs from 0 to 1 even after From or
    // SetRelative.
    s = 0.0f;
    e = 1.0f;
  });
  return tw;
}

// Progress 0..1 over the straight way, with `jumps` parabolic hops of height `power` on y.
TweenerPtr<float> JumpTween(Transform* t, Vector3 end, float power, int jumps, float d, bool snapping, bool local) {
  // Shared so that the getter, which runs when the tween starts, can leave the starting position
  // for the setter.
  auto from = std::make_shared<Vector3>();
  const int n = std::max(1, jumps);
  auto tw = Make<float>(
      [t, from, local] {
        *from = local ? t->LocalPosition() : t->Position();
        return 0.0f;
      },
      [t, from, end, power, n, snapping, local](const float& f) {
        // Unclamped, so an ease that overshoots carries the target past the end. The end point is
        // captured here: changing the tween's end value alters how far the progress runs, not
        // where this line leads.
        Vector3 p = Vector3::LerpUnclamped(*from, end, f);
        // The whole part of phase is the hop number and the fraction is the place within it. With
        // 2 jumps, f = 0.25 gives hop = 0.5, and 4 * 0.5 * 0.5 = 1 lifts the target by the full
        // power; at f = 0.5 hop is 0 and it is back on the straight way.
        const float phase = f * static_cast<float>(n);
        // From the end onwards there is no hop; an overshoot to f = 1.05 with 2 jumps would
        // otherwise begin a third one.
        const float hop = phase >= static_cast<float>(n) ? 0.0f : phase - std::floor(phase);
        p.y += power * 4.0f * hop * (1.0f - hop);
        if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
      },
      1.0f, d);
  // The progress runs evenly; an ease set on the tween shapes it.
  tw->SetEase(Ease::Linear);
  return tw;
}

}  // namespace

// The transform serves as both key and watched object, so the tween can be killed by target and
// dies with the transform. A null transform gives a dead handle.
#define CARPARK_REGISTER(tw, t) Register(tw, Key(t), t, true)

TweenerPtr<Vector3> Tweens::Move(Transform* t, Vector3 end, float d, bool snapping) {
  auto tw = Make<Vector3>([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end, d);
  tw->SetSnapping(snapping);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<Vector3> Tweens::LocalMove(Transform* t, Vector3 end, float d, bool snapping) {
  auto tw = Make<Vector3>([t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, end, d);
  tw->SetSnapping(snapping);
  CARPARK_REGISTER(tw, t);
  return tw;
}

// Snapping rounds just the driven axis, because the tween's value is that one float. The axis
// argument is the index into the vector, 0 to 2 for x to z.
#define CARPARK_AXIS(Name, get, set, axis)                                        \
  TweenerPtr<float> Tweens::Name(Transform* t, float end, float d, bool snapping) { \
    auto tw = Axis(t, &Transform::get, &Transform::set, axis, end, d);            \
    tw->SetSnapping(snapping);                                                    \
    CARPARK_REGISTER(tw, t);                                                      \
    return tw;                                                                    \
  }
CARPARK_AXIS(MoveX, Position, SetPosition, 0)
CARPARK_AXIS(MoveY, Position, SetPosition, 1)
CARPARK_AXIS(MoveZ, Position, SetPosition, 2)
CARPARK_AXIS(LocalMoveX, LocalPosition, SetLocalPosition, 0)
CARPARK_AXIS(LocalMoveY, LocalPosition, SetLocalPosition, 1)
CARPARK_AXIS(LocalMoveZ, LocalPosition, SetLocalPosition, 2)
#undef CARPARK_AXIS

TweenerPtr<Vector3> Tweens::Rotate(Transform* t, Vector3 end, float d, RotateMode mode) {
  auto tw = RotateTween(t, end, d, mode, false);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<Vector3> Tweens::LocalRotate(Transform* t, Vector3 end, float d, RotateMode mode) {
  auto tw = RotateTween(t, end, d, mode, true);
  CARPARK_REGISTER(tw, t);
  return tw;
}

// Blends by Slerp instead of by Euler axis, so it takes no RotateMode. Tweener leaves quaternions
// out of its incremental step, so an Incremental loop repeats the same turn.
TweenerPtr<Quaternion> Tweens::RotateQuaternion(Transform* t, Quaternion end, float d) {
  auto tw = Make<Quaternion>([t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, end, d);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<Quaternion> Tweens::LocalRotateQuaternion(Transform* t, Quaternion end, float d) {
  auto tw = Make<Quaternion>([t] { return t->LocalRotation(); },
                             [t](const Quaternion& q) { t->SetLocalRotation(q); }, end, d);
  CARPARK_REGISTER(tw, t);
  return tw;
}

// The identity is only a placeholder that the hook replaces. The direction is taken once, when the
// tween first runs, and does not follow the transform if it moves later.
TweenerPtr<Quaternion> Tweens::LookAt(Transform* t, Vector3 point, float d, Vector3 up) {
  auto tw = Make<Quaternion>([t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); },
                             Quaternion::identity(), d);
  tw->SetStartupHook([t, point, up](Quaternion&, Quaternion& e) {
    Vector3 dir = point - t->Position();
    // Closer than about 0.00001 units there is no usable direction, so the current rotation
    // becomes the end.
    e = dir.SqrMagnitude() > 1e-10f ? Quaternion::LookRotation(dir, up) : t->Rotation();
  });
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<Vector3> Tweens::Scale(Transform* t, Vector3 end, float d) {
  auto tw = Make<Vector3>([t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end, d);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<Vector3> Tweens::Scale(Transform* t, float end, float d) { return Scale(t, Vector3(end, end, end), d); }

#define CARPARK_SCALE_AXIS(Name, axis)                                  \
  TweenerPtr<float> Tweens::Name(Transform* t, float end, float d) {    \
    auto tw = Axis(t, &Transform::LocalScale, &Transform::SetLocalScale, axis, end, d); \
    CARPARK_REGISTER(tw, t);                                            \
    return tw;                                                          \
  }
CARPARK_SCALE_AXIS(ScaleX, 0)
CARPARK_SCALE_AXIS(ScaleY, 1)
CARPARK_SCALE_AXIS(ScaleZ, 2)
#undef CARPARK_SCALE_AXIS

float Tweens::PunchShape(float t, int vibrato, float elasticity) {
  vibrato = std::max(1, vibrato);
  // Exactly 0 at and beyond both ends, so a punch finishes on its start value, and an ease that
  // overshoots rests there too.
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  // Half-swings of equal length, their height falling off linearly; the
  // swings back past the start are scaled by the elasticity.
  float x = t * vibrato;
  // With vibrato 4, elasticity 0.5 and t = 0.375, x is 1.5, so k = 1 and phase = 0.5; the height
  // is 0.75, the sine is 1, and the odd half-swing returns -0.75 * 0.5 = -0.375.
  int k = static_cast<int>(x);
  float phase = x - k;
  float height = 1.0f - static_cast<float>(k) / vibrato;
  float s = std::sin(phase * Mathf::PI) * height;
  // Elasticity 0 removes the swings back, leaving the target at its start during each odd
  // half-swing.
  return (k % 2 == 1) ? -s * Mathf::Clamp01(elasticity) : s;
}

namespace {
// The relative flag makes the end start + punch, and the shape replaces the eased progress, so
// each value is start + punch * shape. A punch of 2 on y at shape -0.375 puts y 0.75 below its
// start.
TweenerPtr<Vector3> Punch(Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), Transform* t, Vector3 punch,
                          float d, int vibrato, float elasticity) {
  auto tw = Make<Vector3>([t, get] { return (t->*get)(); }, [t, set](const Vector3& v) { (t->*set)(v); }, punch, d);
  tw->SetRelative(true);
  tw->SetShape([vibrato, elasticity](float e) { return Tweens::PunchShape(e, vibrato, elasticity); });
  return tw;
}
}  // namespace

TweenerPtr<Vector3> Tweens::PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity,
                                          bool snapping) {
  auto tw = Punch(&Transform::LocalPosition, &Transform::SetLocalPosition, t, punch, d, vibrato, elasticity);
  tw->SetSnapping(snapping);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<Vector3> Tweens::PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  auto tw = Punch(&Transform::LocalScale, &Transform::SetLocalScale, t, punch, d, vibrato, elasticity);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<Vector3> Tweens::PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  // Euler angles read back in 0..360; the punch swings around the start as read.
  auto tw = Punch(&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, t, punch, d, vibrato, elasticity);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<float> Tweens::Path(Transform* t, std::vector<Vector3> wps, float d, PathType type, PathMode mode,
                               int resolution) {
  auto tw = PathTween(t, std::move(wps), d, type, mode, resolution, false);
  CARPARK_REGISTER(tw, t);
  return tw;
}

// The waypoints, the starting point and the writes are all in local space here.
TweenerPtr<float> Tweens::LocalPath(Transform* t, std::vector<Vector3> wps, float d, PathType type, PathMode mode,
                                    int resolution) {
  auto tw = PathTween(t, std::move(wps), d, type, mode, resolution, true);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<float> Tweens::Jump(Transform* t, Vector3 end, float power, int numJumps, float d, bool snapping) {
  auto tw = JumpTween(t, end, power, numJumps, d, snapping, false);
  CARPARK_REGISTER(tw, t);
  return tw;
}

TweenerPtr<float> Tweens::LocalJump(Transform* t, Vector3 end, float power, int numJumps, float d, bool snapping) {
  auto tw = JumpTween(t, end, power, numJumps, d, snapping, true);
  CARPARK_REGISTER(tw, t);
  return tw;
}

// The lambdas hold a bare pointer. Tweener checks the watched object before it reads or writes,
// which covers implementers that are engine objects; others have to outlive the tween.
TweenerPtr<float> Tweens::Fade(ITweenAlpha* target, float end, float d) {
  auto tw = Make<float>([target] { return target->GetTweenAlpha(); },
                        [target](const float& a) { target->SetTweenAlpha(a); }, end, d);
  Register(tw, Key(target), ObjectOf(target), true);
  return tw;
}

TweenerPtr<float> Tweens::Fade(ITweenColor* target, float end, float d) {
  auto tw = Make<float>([target] { return target->GetTweenColor().a; },
                        [target](const float& a) {
                          // Reads the current colour at each step and changes only its alpha, so
                          // other code can alter the remaining channels during the fade.
                          Color c = target->GetTweenColor();
                          c.a = a;
                          target->SetTweenColor(c);
                        },
                        end, d);
  Register(tw, Key(target), ObjectOf(target), true);
  return tw;
}

// Writes the whole colour, so a Fade running on the same target at the same time competes with it
// for the alpha.
TweenerPtr<Color> Tweens::ColorTo(ITweenColor* target, Color end, float d) {
  auto tw = Make<Color>([target] { return target->GetTweenColor(); },
                        [target](const Color& c) { target->SetTweenColor(c); }, end, d);
  Register(tw, Key(target), ObjectOf(target), true);
  return tw;
}

TweenerPtr<Color> Tweens::MaterialColor(const std::shared_ptr<Material>& m, Color end, float d, std::string_view property) {
  // A weak pointer keeps the tween from prolonging the material's life. Once the material is gone,
  // the writes stop, but the tween still runs out its time and calls its callbacks.
  std::weak_ptr<Material> weak = m;
  // The name is copied because the view may not outlive this call, while the lambdas need it until
  // the tween ends.
  std::string prop(property);
  auto tw = Make<Color>([weak, prop] { auto p = weak.lock(); return p ? p->GetColor(prop) : Color::white(); },
                        [weak, prop](const Color& c) {
                          if (auto p = weak.lock()) p->SetColor(prop, c);
                        },
                        end, d);
  // The material's address is only a key for matching; nothing is watched, as the weak pointer
  // does that job. An empty pointer gives a dead handle.
  Register(tw, m.get(), nullptr, true);
  return tw;
}

TweenerPtr<float> Tweens::MaterialFloat(const std::shared_ptr<Material>& m, std::string_view property, float end, float d) {
  std::weak_ptr<Material> weak = m;
  std::string prop(property);
  // The 0 only fills in a start value when the material is already gone, and the setter then
  // writes nothing.
  auto tw = Make<float>([weak, prop] { auto p = weak.lock(); return p ? p->GetFloat(prop) : 0.0f; },
                        [weak, prop](const float& v) {
                          if (auto p = weak.lock()) p->SetFloat(prop, v);
                        },
                        end, d);
  Register(tw, m.get(), nullptr, true);
  return tw;
}

// The sequence goes to the system while still empty. Tweens later placed in it were registered by
// their own factories, and the system drops them from its list once they are nested.
SequencePtr Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  Register(s, nullptr, nullptr);
  return s;
}

// The delay is the tween's duration, not its SetDelay time, and the setter discards the value. The
// callback hangs on completion, so a plain Kill cancels it, whereas Kill with complete calls it at
// once.
TweenerPtr<float> Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  auto tw = Make<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, delay);
  tw->SetEase(Ease::Linear);
  tw->SetUpdate(ignoreTimeScale);
  tw->OnComplete(std::move(callback));
  Register(tw, nullptr, nullptr);
  return tw;
}

// Without a current engine there is nothing to kill, and the result is 0.
int Tweens::KillById(std::string_view id, bool complete) { return System() ? System()->KillById(id, complete) : 0; }
int Tweens::KillAll(bool complete) { return System() ? System()->KillAll(complete) : 0; }

}  // namespace engine
