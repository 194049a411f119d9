// Level layout files: the three record forms, and the board plan of the B form
// over a small scene-model table (positions, rotations, layers, models).
#include "game/play/level/BoardPlan.h"
#include "game/play/level/LevelLayout.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const ConfigTable<SceneModelConfig>& Models() {
  static const ConfigTable<SceneModelConfig> table = [] {
    ConfigTable<SceneModelConfig> t;
    auto add = [&](int32_t id, int32_t tp, const char* name, int32_t size) {
      auto r = std::make_shared<SceneModelConfig>();
      r->model_id = id;
      r->model_tp = tp;
      r->model_name = name;
      r->car_size = size;
      t.try_emplace(GameFrame::ConfigKey{int64_t{id}}, r);
    };
    add(1, 0, "Car_1", 1);
    add(2, 0, "Car_2", 2);
    add(3, 1, "CarPort", 0);
    add(4, 2, "RailBarrier", 0);
    add(5, 5, "Tree", 0);
    return t;
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::optional<std::string> text{std::string(fuzz::Text(data, size))};
  auto b = ReadLayoutB(text);
  (void)ReadLayoutA(text);
  (void)ReadLayoutWbj(text);
  std::vector<PlacedRecord> plan;
  (void)PlanBRecords(b.records, Models(), plan);
  for (const auto& r : b.records) (void)ParseLayoutPos(r.pos);
  return 0;
}
