/*
 * Adds up frame time and hands each finished step to a callback in whole seconds; Pause and Stop
 * also flush the part of a step gathered so far.
 */
#include "sdk/ReportTimer.h"

#include "engine/core/Time.h"
#include "framework/boot/CLog.h"

namespace NUVSDK {

void Timer::Start() {
  m_totalTime = 0;
  m_StepTime = 0;
  m_IsPause = false;
  m_IsStart = true;
}

void Timer::Update() { Update(engine::Time::UnscaledDeltaTime()); }

void Timer::Update(float unscaledDelta) {
  if (!m_IsStart || m_IsPause || unscaledDelta > kLongestFrame) return;
  m_totalTime += unscaledDelta;
  m_StepTime += unscaledDelta;
  if (m_StepTime >= kStepSeconds) RunStep();
}

void Timer::RunStep() {
  // With 30.4 s gathered, 30 is sent; the 0.4 s is lost to the next step but stays in the total.
  const auto step = static_cast<int32_t>(m_StepTime);
  m_StepTime = 0;
  if (step == 0) {
    GameFrame::CLog::Warning("上报：计时器步长为0，不触发回调");
    return;
  }
  if (TriggerTimerStep) TriggerTimerStep(step, TotalTime());
}

void Timer::Pause() {
  if (!m_IsStart) return;
  m_IsPause = true;
  RunStep();
}

void Timer::Continue() {
  if (m_IsStart) m_IsPause = false;
}

void Timer::Stop() {
  if (!m_IsStart) return;
  // Has to run before m_totalTime is cleared, because it passes the total to the callback.
  RunStep();
  m_IsPause = false;
  m_IsStart = false;
  m_totalTime = 0;
}

void Timer::Reset() {
  m_totalTime = 0;
  m_StepTime = 0;
}

}  // namespace NUVSDK
