#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ServiceRegistration.h"
#include "game/play/level/LevelServices.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

// One station of the home road with its two level signs. Each text sits
// under its own sign object, which a hidden sign deactivates.
class TableMono : public engine::Behaviour {
 public:
  void Awake() override;
  // Signs are never shown again once hidden.
  void SetLevelText(int32_t first, int32_t second, bool hideFirst, bool hideSecond);

  engine::Text* levelText1() const { return levelText1_.Get(); }
  engine::Text* levelText2() const { return levelText2_.Get(); }
  // Paths of the two texts below the station (template fields "text1", "text2").
  std::string text1Path = "Sign1/Text";
  std::string text2Path = "Sign2/Text";

 private:
  engine::Ref<engine::Text> levelText1_;
  engine::Ref<engine::Text> levelText2_;
};

// The diorama behind the home screen: the road with four stations, the car
// that drives between them, and the after-return pop-up check once the
// return animations have had time to play. The road's places are in the
// diorama's own space, so the diorama can stand anywhere in its scene.
// It shares its scene and its place with the board: its children are hidden
// while a level plays and shown again back home.
class HomeControl : public engine::Behaviour, public ILevelHome {
 public:
  static constexpr int32_t kIdleEffect = 27;
  static constexpr int32_t kDriveEffect = 26;
  static constexpr float kEffectZ = -2.71f;
  static constexpr float kRewardShowWait = 1.6f;

  // The last one created while it lives; empty once its scene is gone.
  static HomeControl* Instance() { return instance_.Get(); }

  void Awake() override;
  void OnDestroy() override;

  // True shows the diorama, starts the back-home routine and lets an open
  // scene-switch window fade in.
  void SetHome(bool isHome) override;
  // Shows the signs around `level` and moves the car there, driving when the
  // level flow asked for it.
  void GoToNextStation(int32_t level);

  engine::Transform* road() const { return road_.Get(); }
  engine::Transform* car() const { return car_.Get(); }
  engine::Animation* carAnimation() const { return carAnimation_.Get(); }
  TableMono* station(size_t i) const { return i < stations_.size() ? stations_[i].Get() : nullptr; }
  int driveEffect() const { return driveEffect_; }
  bool hasArrived() const { return hasArrived_; }

 private:
  void CarArrive();
  void ShowDiorama(bool show);
  // Pass experience won since home last showed it.
  static int32_t PassLevelUpsToShow();
  engine::Routine BackHomeRoutine();

  static inline engine::Ref<HomeControl> instance_;
  engine::Ref<engine::Transform> road_;
  engine::Ref<engine::Transform> car_;
  engine::Ref<engine::Animation> carAnimation_;
  std::array<engine::Ref<TableMono>, 4> stations_;
  int driveEffect_ = -1;
  bool hasArrived_ = false;
  GameFrame::MsgDispatcher::Token levelStartToken_ = 0;
  GameFrame::ServiceRegistration levelHome_;
};
