#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/data/ConfigDict.h"
#include "framework/ui/effects/BaseEffect.h"
#include "framework/ui/effects/EffectData.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace GameFrame {

// Shows the effects of "EffectConfig" by id under the world, UI or line
// root and ends them by their duration or by identity. Every shown effect
// answers an identity (from 1); 0 means nothing was shown.
class EffectModule : public GameFrameModule {
 public:
  static constexpr int kUntouchedSorting = -9999;

  int Priority() const override { return 20; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override {}
  void Shutdown() override;

  int Show(int id, engine::Transform* parent = nullptr);
  int Show(int id, engine::Vector3 localPosition, engine::Transform* parent = nullptr, int sortingLayer = -1,
           int sortingOrder = -1);
  int Show(int id, engine::Vector3 localPosition, engine::Vector3 localEulerAngles, engine::Vector3 target,
           float duration = 1.3f, engine::Transform* parent = nullptr, int sortingLayer = -1, int sortingOrder = -1);
  // Ends a live effect without its onComplete; an identity that has ended is ignored.
  void Close(int uid);

  // Builds and starts an effect of the row's kind; empty when the id is not
  // in the table or a line effect has no parent to start from.
  template <class T>
  std::shared_ptr<T> CreateEffect(int id, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
                                  engine::Vector3 target, float duration, engine::Transform* parent, int sortingLayer,
                                  int sortingOrder) {
    auto effect = Create(id, localPosition, localEulerAngles, target, duration, parent, sortingLayer, sortingOrder);
    if (effect) effect->Start();
    return std::dynamic_pointer_cast<T>(effect);
  }

  void ReadEffectData();
  // The row, or null after an error line.
  const EffectData* GetEffectDataById(int id);
  // A world point as a local point of the line root, seen by the UI camera.
  engine::Vector2 WorldToRectLocalPoint(engine::Vector3 world);

  engine::Transform* GetWorldEffectRoot();
  engine::Transform* GetUIEffectRoot();
  engine::Transform* GetLineEffectRoot();

  // The live effect of an identity, or null.
  BaseEffect* Find(int uid) const;
  size_t LiveCount() const { return live_.size(); }
  bool TableRead() const { return tableRead_; }

 private:
  std::shared_ptr<BaseEffect> Create(int id, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
                                     engine::Vector3 target, float duration, engine::Transform* parent,
                                     int sortingLayer, int sortingOrder);
  int Add(std::shared_ptr<BaseEffect> effect);

  std::map<int, std::shared_ptr<BaseEffect>> live_;
  ConfigDict<EffectData> table_;
  bool tableRead_ = false;
  engine::Ref<engine::GameObject> worldRoot_;
  engine::Ref<engine::GameObject> uiRoot_;
  engine::Ref<engine::GameObject> lineRoot_;
  // Replaced at shutdown, so completions of a past run change nothing.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameFrame
