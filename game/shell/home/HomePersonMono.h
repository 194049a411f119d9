#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine
struct HomePersonConfig;

// One townsperson of the home diorama: stands, sits or walks between its way
// points, in a passenger colour drawn at random.
class HomePersonMono : public engine::Behaviour {
 public:
  static constexpr float kMoveSpeed = 3.0f;
  static constexpr float kArriveDistance = 0.2f;
  // Animator parameter set to the type, by type 1 to 7.
  static constexpr std::array<std::string_view, 7> kTypeParameters = {"Idle", "Seat", "", "Walk", "Idle", "Idle", "Seat"};
  static constexpr int32_t kWalkType = 4;

  // "x;y;z" as three decimal numbers; none when it is not of that form.
  static std::optional<engine::Vector3> ParsePosition(std::string_view text);

  // Places the person from its row; a row whose positions do not read is
  // logged and leaves the person as it was.
  void InitData(std::shared_ptr<const HomePersonConfig> config);
  void ChangeSkin(int32_t colorId);

  void OnEnable() override;
  void Update() override;

  bool initialised() const { return initialised_; }
  int32_t type() const { return type_; }
  int32_t wayPointIndex() const { return wayPointIndex_; }
  engine::Vector3 target() const { return target_; }
  const std::vector<engine::Vector3>& wayPoints() const { return wayPoints_; }
  engine::Animator* animator() const { return animator_.Get(); }

 private:
  void ApplyTypeAndColour();

  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Renderer> role_;
  std::shared_ptr<const HomePersonConfig> config_;
  std::vector<engine::Vector3> wayPoints_;
  engine::Vector3 target_;
  int32_t wayPointIndex_ = 0;
  int32_t type_ = 0;
  bool initialised_ = false;
};
