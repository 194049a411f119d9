/*
 * Supplies the pools' clock and log, and passes the manager's update and shutdown on to every pool
 * it holds.
 */
#include "framework/runtime/ObjectPoolManager.h"

#include "framework/boot/CLog.h"

namespace GameFrame {

namespace {
// Built on first use, so pools created during static initialisation find it ready.
std::function<PoolTime()>& Clock() {
  static std::function<PoolTime()> clock;
  return clock;
}
}  // namespace

PoolTime ObjectPoolClock::Now() { return Clock() ? Clock()() : std::chrono::system_clock::now(); }
void ObjectPoolClock::Set(std::function<PoolTime()> clock) { Clock() = std::move(clock); }

void PoolLog(const std::string& text) { CLog::Log(text); }

void ObjectPoolManager::Init(const ModuleArgs& args) { FinishInit(); }

void ObjectPoolManager::Update(float elapsed, float realElapsed) {
  for (auto& [name, pool] : pools_) pool->Update(elapsed, realElapsed);
}

void ObjectPoolManager::Shutdown() {
  // Pools release their objects here, since freeing a pool does not.
  for (auto& [name, pool] : pools_) pool->Shutdown();
  pools_.clear();
  IsInitialized = false;
}

}  // namespace GameFrame
