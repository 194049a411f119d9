#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/resources/PackageResources.h"
#include "framework/ui/effects/EffectData.h"

namespace GameFrame {

// One shown effect: loads its template, places the instance, sorts it, plays
// it and ends it. Made by the effect module, which constructs it and then
// calls Start() (a constructor cannot reach the kinds' overrides).
class BaseEffect : public std::enable_shared_from_this<BaseEffect> {
 public:
  BaseEffect(const EffectData& config, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
             engine::Transform* parent, bool autoSorting);
  // Defaults and the parent only; no identity.
  explicit BaseEffect(engine::Transform* parent);
  virtual ~BaseEffect();
  BaseEffect(const BaseEffect&) = delete;
  BaseEffect& operator=(const BaseEffect&) = delete;

  // Applies the sorting once the instance is placed.
  virtual void SetComponent();
  // Waits, a check a frame, until the load is over or the effect is disposed.
  virtual engine::Routine Await();
  // Destroys the instance and gives the package handle back; no onComplete.
  virtual void Dispose();
  virtual void Play();
  // Loads, waits, plays.
  virtual void Start();

  void Stop() { Dispose(); }
  // Layer and order for every renderer below the instance; canvases get the
  // layer and `order` added to their own order. Kept for later when the
  // instance is not there yet.
  void SetOrder(const std::string& layerName, int order);
  std::string getEffectFolder() const;
  std::string TemplatePath() const { return "Effect/" + getEffectFolder() + Config.res; }

  // The identity the next constructed effect takes.
  static int32_t PeekNextUID();

  int32_t UID = 0;
  EffectData Config;
  engine::Ref<engine::Transform> m_parent;
  engine::Vector3 m_pos;
  engine::Vector3 m_rot;
  engine::Ref<engine::GameObject> gameObject;
  bool m_isActive = true;
  bool m_IsLoad = true;
  bool m_isDispose = false;
  std::function<void(BaseEffect&)> onComplete;

  bool AutoSorting() const { return autoSorting_; }
  int SortingOrder() const { return sortingOrder_; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  bool SortingPending() const { return sortingPending_; }

 protected:
  // Ends the effect by itself: disposed, then onComplete.
  void Finish();
  void Place(engine::GameObject* instance);

 private:
  static engine::Routine Run(std::shared_ptr<BaseEffect> self);
  static engine::Routine EndAfter(std::weak_ptr<BaseEffect> self, float seconds);
  void Load();

  bool autoSorting_ = true;
  PackageHandle handle_;
  int sortingOrder_ = -1;
  std::string sortingLayerName_;
  bool sortingPending_ = false;
};

// A UI effect (the "UI/" folder).
class UIEffect : public BaseEffect {
 public:
  UIEffect(const EffectData& config, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
           engine::Transform* parent, bool autoSorting)
      : BaseEffect(config, localPosition, localEulerAngles, parent, autoSorting) {}
};

// Flies its instance to a world position, then ends; the table's duration is not used.
class FlyEffect : public BaseEffect {
 public:
  FlyEffect(const EffectData& config, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
            engine::Vector3 target, float flightTime, engine::Transform* parent, bool autoSorting)
      : BaseEffect(config, localPosition, localEulerAngles, parent, autoSorting),
        target_(target),
        flightTime_(flightTime) {}
  void Play() override;
  // Stops the flight where it is: a closed effect never completes.
  void Dispose() override;

  engine::Vector3 Target() const { return target_; }
  float FlightTime() const { return flightTime_; }

 private:
  engine::Vector3 target_;
  float flightTime_;
  engine::TweenerPtr<engine::Vector3> flight_;
};

// Stretches its instance from a start to a target in the line root's space:
// one line-root unit of y scale per 256 units of length.
class LineEffect : public BaseEffect {
 public:
  static constexpr float kScalePerUnit = 0.00390625f;

  LineEffect(const EffectData& config, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
             engine::Vector3 start, engine::Vector3 target, engine::Transform* parent, bool autoSorting)
      : BaseEffect(config, localPosition, localEulerAngles, parent, autoSorting), start_(start), target_(target) {}
  void Play() override;

 private:
  engine::Vector3 start_;
  engine::Vector3 target_;
};

}  // namespace GameFrame
