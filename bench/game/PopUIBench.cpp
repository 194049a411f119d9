// One home-ready check of the pop-up queue with its 14 rules, none of them due.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/shell/popup/PopUIManger.h"

namespace {

// A rule that answers false whenever it is asked, so a check over a queue of these finds none due
// and the benchmark times the check alone, without a window opening.
class NotDue : public RegisterEventBase {
 public:
  NotDue(int32_t order, std::string name)
      : RegisterEventBase(PopUIRegisterType::OnLevelReady, order, PopUIRegisterDefine::NameSpace_MainMenu, std::move(name)) {}
  bool NeedToPop() override { return false; }
};

void BM_CheckEventNoneDue(benchmark::State& state) {
  // Disposed before and after, because the library may call this function several times while it
  // settles the iteration count, and each call registers its 14 rules on the shared instance.
  PopUIManger::OnDispose();
  PopUIManger& pop = PopUIManger::Instance();
  // Unsorted and with repeats (2 three times, 8 twice); the names Rule0 to Rule13 keep the rules
  // distinct.
  const int orders[] = {1, 2, 2, 3, 2, 4, 5, 8, 6, 7, 8, 9, 10, 11};
  int i = 0;
  for (int order : orders) pop.RegisterEvent(std::make_shared<NotDue>(order, "Rule" + std::to_string(i++)));
  for (auto _ : state) benchmark::DoNotOptimize(pop.CheckEvent(PopUIRegisterType::OnLevelReady, {}));
  PopUIManger::OnDispose();
}
BENCHMARK(BM_CheckEventNoneDue);

}  // namespace
