// Time: the frame clocks of the current engine.
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Reads and adjusts the clock held by the current engine. The engine is looked up on each call, so
// nothing here goes stale when another becomes current. Without one, the getters return fixed
// fallbacks and the setters do nothing.
Engine* E() { return Engine::Current(); }
}  // namespace

float Time::DeltaTime() {
  if (!E()) return 0;
  return E()->clock.inFixedStep ? E()->clock.fixedDeltaTime : E()->clock.deltaTime;
}
float Time::UnscaledDeltaTime() { return E() ? E()->clock.unscaledDeltaTime : 0; }
double Time::ScaledTime() { return E() ? E()->clock.time : 0; }
double Time::UnscaledTime() { return E() ? E()->clock.unscaledTime : 0; }
double Time::RealtimeSinceStartup() { return E() ? E()->clock.realtime : 0; }
double Time::TimeSinceLevelLoad() { return E() ? E()->clock.time - E()->clock.levelLoadTime : 0; }
// Falls back to 1 rather than 0, so a product with it keeps its value.
float Time::TimeScale() { return E() ? E()->clock.timeScale : 1; }
// A negative scale is stored as 0: -0.5 reads back as 0.
void Time::SetTimeScale(float s) {
  if (E()) E()->clock.timeScale = s < 0 ? 0 : s;
}
float Time::FixedDeltaTime() { return E() ? E()->clock.fixedDeltaTime : 0.02f; }
// A zero or negative step is ignored and the former one stays.
void Time::SetFixedDeltaTime(float step) {
  if (E() && step > 0) E()->clock.fixedDeltaTime = step;
}
double Time::FixedTime() { return E() ? E()->clock.fixedTime : 0; }
float Time::MaximumDeltaTime() { return E() ? E()->clock.maximumDeltaTime : 1.0f / 3.0f; }
void Time::SetMaximumDeltaTime(float s) {
  if (E() && s > 0) E()->clock.maximumDeltaTime = s;
}
int64_t Time::FrameCount() { return E() ? E()->clock.frameCount : 0; }
bool Time::InFixedStep() { return E() && E()->clock.inFixedStep; }

}  // namespace engine
