#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class Material;

enum class RotateMode {
  Fast,           // the short way round, never more than 180 degrees per axis
  FastBeyond360,  // exactly the angles given, so 360 turns once
  WorldAxisAdd,   // the angles are added to the current ones
  LocalAxisAdd,
};

enum class PathType { Linear, CatmullRom };
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

// Makes tweens and finds them again. Every tween made here runs in the
// current engine's TweenSystem (added on first use); without an engine it is
// made but never runs. Transform tweens use the transform as their target
// and die with it.
class Tweens {
 public:
  static TweenSystem* System();

  // Any value through a getter and a setter.
  static TweenerPtr<float> To(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);
  static TweenerPtr<Vector2> To(std::function<Vector2()> get, std::function<void(const Vector2&)> set, Vector2 end, float duration);
  static TweenerPtr<Vector3> To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 end, float duration);
  static TweenerPtr<Vector4> To(std::function<Vector4()> get, std::function<void(const Vector4&)> set, Vector4 end, float duration);
  static TweenerPtr<Color> To(std::function<Color()> get, std::function<void(const Color&)> set, Color end, float duration);

  // Transforms. Positions are world or local; rotations are Euler degrees.
  static TweenerPtr<Vector3> Move(Transform* t, Vector3 end, float duration, bool snapping = false);
  static TweenerPtr<float> MoveX(Transform* t, float end, float duration, bool snapping = false);
  static TweenerPtr<float> MoveY(Transform* t, float end, float duration, bool snapping = false);
  static TweenerPtr<float> MoveZ(Transform* t, float end, float duration, bool snapping = false);
  static TweenerPtr<Vector3> LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
  static TweenerPtr<float> LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
  static TweenerPtr<float> LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
  static TweenerPtr<float> LocalMoveZ(Transform* t, float end, float duration, bool snapping = false);
  static TweenerPtr<Vector3> Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenerPtr<Vector3> LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenerPtr<Quaternion> RotateQuaternion(Transform* t, Quaternion end, float duration);
  static TweenerPtr<Quaternion> LocalRotateQuaternion(Transform* t, Quaternion end, float duration);
  // Turns the transform to face `worldPoint` (the direction is taken when the tween starts).
  static TweenerPtr<Quaternion> LookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up = Vector3::up());
  static TweenerPtr<Vector3> Scale(Transform* t, Vector3 end, float duration);
  static TweenerPtr<Vector3> Scale(Transform* t, float end, float duration);
  static TweenerPtr<float> ScaleX(Transform* t, float end, float duration);
  static TweenerPtr<float> ScaleY(Transform* t, float end, float duration);
  static TweenerPtr<float> ScaleZ(Transform* t, float end, float duration);
  // Swings out by `punch` and back around the start `vibrato` times, each
  // swing smaller; `elasticity` (0..1) is how far the swings go past the start.
  static TweenerPtr<Vector3> PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                           float elasticity = 1.0f, bool snapping = false);
  static TweenerPtr<Vector3> PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                        float elasticity = 1.0f);
  static TweenerPtr<Vector3> PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                           float elasticity = 1.0f);
  // Along waypoints from the current position at an even speed. Catmull-Rom
  // paths are sampled `resolution` times per segment.
  static TweenerPtr<float> Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                                PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);
  static TweenerPtr<float> LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                                     PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                                     int resolution = 10);
  // Moves to `end` while hopping `numJumps` times, each hop rising `power`
  // above the straight line (y up) and landing back on it.
  static TweenerPtr<float> Jump(Transform* t, Vector3 end, float power, int numJumps, float duration,
                                bool snapping = false);
  static TweenerPtr<float> LocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration,
                                     bool snapping = false);

  // UI graphics and canvas groups, and materials.
  static TweenerPtr<float> Fade(ITweenAlpha* target, float endAlpha, float duration);
  static TweenerPtr<float> Fade(ITweenColor* target, float endAlpha, float duration);
  // A graphic offering both: its alpha interface fades it.
  template <typename T>
    requires(std::is_convertible_v<T*, ITweenAlpha*> || std::is_convertible_v<T*, ITweenColor*>)
  static TweenerPtr<float> Fade(T* target, float endAlpha, float duration) {
    if constexpr (std::is_convertible_v<T*, ITweenAlpha*>)
      return Fade(static_cast<ITweenAlpha*>(target), endAlpha, duration);
    else
      return Fade(static_cast<ITweenColor*>(target), endAlpha, duration);
  }
  static TweenerPtr<Color> ColorTo(ITweenColor* target, Color end, float duration);
  static TweenerPtr<Color> MaterialColor(const std::shared_ptr<Material>& m, Color end, float duration,
                                         std::string_view property = "_Color");
  static TweenerPtr<float> MaterialFloat(const std::shared_ptr<Material>& m, std::string_view property, float end,
                                         float duration);

  static SequencePtr NewSequence();
  // Calls `callback` after `delay` seconds (real time unless told otherwise).
  static TweenerPtr<float> DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

  // By target (the object a tween was made for, or SetTarget's key). Only
  // tweens that are not inside a sequence are found. Return how many acted.
  template <typename T>
  static int Kill(const T* target, bool complete = false) {
    return System() ? System()->Kill(Key(target), complete) : 0;
  }
  static int KillById(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);
  template <typename T>
  static int Complete(const T* target) {
    return System() ? System()->Complete(Key(target)) : 0;
  }
  template <typename T>
  static int Pause(const T* target) {
    return System() ? System()->Pause(Key(target)) : 0;
  }
  template <typename T>
  static int Play(const T* target) {
    return System() ? System()->Play(Key(target)) : 0;
  }
  template <typename T>
  static bool IsTweening(const T* target, bool alsoPaused = false) {
    return System() && System()->IsTweening(Key(target), alsoPaused);
  }

  // The address that identifies an object whatever base it is seen through.
  template <typename T>
  static const void* Key(const T* p) {
    if constexpr (std::is_polymorphic_v<T>)
      return p ? dynamic_cast<const void*>(p) : nullptr;
    else
      return p;
  }

  // The offset of a punch at eased progress `t` (0..1), as a part of the punch.
  static float PunchShape(float t, int vibrato, float elasticity);

 private:
  template <typename P>
  // A tween that needs a target but got none is handed back already killed.
  static void Register(const P& tween, const void* key, const Object* watched, bool needsTarget = false);
};

}  // namespace engine
