#pragma once
#include <cstdint>
#include <string>

#include "framework/data/BaseConfig.h"

namespace GameFrame {

// Which player setting scales a sound.
enum class VoiceType : int32_t { Music = 1, Sound = 2 };
// Where a sound's source sits: flat, or placed in the world.
enum class AudioMode : int32_t { A2D = 1, A3D = 2 };
// How one sound plays.
enum class AudioActionType : int32_t { Once = 1, Loop = 2, Fade = 3, LoopFade = 4 };
// How a node relates the sounds it is asked to play.
enum class AudioCompositeType : int32_t { Parallel = 1, Sequence = 2, Single = 3 };

// One row of the sound table "AudioConfig".
struct AudioData : BaseConfig {
  int32_t id = 0;
  int32_t VoiceType = static_cast<int32_t>(GameFrame::VoiceType::Sound);
  int32_t Atype = 0;        // AudioMode
  int32_t Ptype = 0;        // AudioActionType
  int32_t StartTime = 0;    // seconds into the clip
  int32_t EndTime = 0;      // seconds; 0 or less: the clip's own end
  float Vol = 0;            // 0 or less counts as 1
  std::string ResPath;      // the clip; its last "/" separates folder and file
  ConfigKey UniqueID() const override { return int64_t{id}; }
};

// Sounds whose path holds this (lower-cased) play on the platform's sound pool.
inline constexpr const char* kOnceAudioFolder = "audio/once";

}  // namespace GameFrame
