#pragma once
// What a side-mode model row places (WbjSceneModelConfig.model_tp).
#include <cstdint>

enum class SceneModelType : int32_t {
  Car = 0,
  CarPort = 1,
  railbarrier_Horizontal = 2,
  rail_barrier_Vertical = 3,
  Obstacle = 4,
  Obstacle_Wall_H = 5,
  Obstacle_Wall_V = 6,
  NPC = 7,
};
