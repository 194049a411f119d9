#pragma once
#include <cstdint>
#include <string>

#include "framework/data/BaseConfig.h"

namespace GameFrame {

enum class EffectType : int32_t { Normal = 0, Fly = 1, Line = 2, Scene = 3 };

// One row of the effect table "EffectConfig".
struct EffectData : BaseConfig {
  static constexpr const char* TableName = "EffectConfig";
  int32_t id = 0;
  int32_t type = 0;  // EffectType; other values load from "Effect/" itself and show as scene effects
  std::string res;   // template name inside the kind's folder
  double duration = 0;  // seconds after play; 0 or less: until closed
  ConfigKey UniqueID() const override { return int64_t{id}; }
};

}  // namespace GameFrame
