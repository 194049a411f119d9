#pragma once
#include <cstdint>
#include <functional>

namespace NUVSDK {

// A step timer on real frame time: every 30 seconds it reports the whole
// seconds of the step and of the total. Fractions above a whole step are
// dropped, so reported steps never add up to more than was played.
class Timer {
 public:
  using StepHandler = std::function<void(int32_t step, int32_t total)>;
  static constexpr float kStepSeconds = 30.0f;
  // A frame longer than this (a suspended app, a long load) is not counted.
  static constexpr float kLongestFrame = 1.0f;

  explicit Timer(StepHandler onStep) : TriggerTimerStep(std::move(onStep)) {}

  void Start();
  // Counts this frame's unscaled duration.
  void Update();
  void Update(float unscaledDelta);
  void RunStep();
  void Pause();
  void Continue();
  void Stop();
  void Reset();

  int32_t TotalTime() const { return static_cast<int32_t>(m_totalTime); }
  int32_t StepTime() const { return static_cast<int32_t>(m_StepTime); }
  bool IsStarted() const { return m_IsStart; }
  bool IsPaused() const { return m_IsPause; }

 private:
  float m_totalTime = 0;
  float m_StepTime = 0;
  bool m_IsPause = false;
  bool m_IsStart = false;
  StepHandler TriggerTimerStep;
};

}  // namespace NUVSDK
