// Target on this machine: checking 1,000 badges of five types each under 0.2 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/RedDotModule.h"
#include "framework/storage/AppSetting.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// Due for even types only, so every badge asks until its second type.
template <int Type>
struct Trigger : RedDotTriggerBase {
  bool ShowRedDot(RedDotArgsBase*) override { return Type % 2 == 0; }
};
REDDOT_TRIGGER(Trigger<1>, 1, "BadgeBench");
REDDOT_TRIGGER(Trigger<2>, 2, "BadgeBench");
REDDOT_TRIGGER(Trigger<3>, 3, "BadgeBench");
REDDOT_TRIGGER(Trigger<4>, 4, "BadgeBench");
REDDOT_TRIGGER(Trigger<5>, 5, "BadgeBench");

class Badge : public RedDotItemBase {
 public:
  int shown = 0;

 protected:
  // The odd types come first and answer false, so a walk in this order meets its first true at
  // type 4, the fourth entry.
  void SaveRedDotTyoes() override { redDotTypes = {1, 3, 5, 4, 2}; }
  // Adds 1 for true and 0 for false, so refreshes that hide the badge leave the count alone.
  void RefreshRedDot(bool show) override { shown += show; }
};

void BM_CheckAThousandBadges(benchmark::State& state) {
  engine::Log::SetStderrEcho(false);
  testsupport::EngineHarness h;
  RegisterCoreTypes();
  // The same name the five triggers are registered under.
  AppSetting::SetMineGameName("BadgeBench");
  std::vector<Badge*> badges;
  for (int i = 0; i < 1000; ++i) badges.push_back(engine::GameObject::Create("Badge")->AddComponent<Badge>());
  GameFrameEntry::Start();
  for (auto _ : state)
    for (Badge* b : badges) b->CheckRedDot();
  // Reports 1 or 0, not a count: whether the first badge was ever told to show.
  state.counters["shown"] = badges.front()->shown > 0;
  // The library may call this function several times while it settles the iteration count, and
  // each call starts the framework again.
  GameFrameEntry::ResetForTests();
}
BENCHMARK(BM_CheckAThousandBadges)->Unit(benchmark::kMicrosecond);

}  // namespace
