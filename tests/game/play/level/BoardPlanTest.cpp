// What the builder places for a level's records and table row.
#include <gtest/gtest.h>

#include "game/play/level/BoardPlan.h"
#include "tests/support/EngineHarness.h"

namespace {

// A small model table for the planners. As the tests below show, model_tp 0 is planned as a car, 1
// as a car port and 2 as a rail barrier, while 5 is passed over.
ConfigTable<SceneModelConfig> Models() {
  ConfigTable<SceneModelConfig> t;
  auto add = [&](int32_t id, int32_t tp, const char* name, int32_t size, int32_t seats) {
    auto r = std::make_shared<SceneModelConfig>();
    r->model_id = id;
    r->model_tp = tp;
    r->model_name = name;
    r->car_size = size;
    r->seatCount = seats;
    t.try_emplace(GameFrame::ConfigKey{int64_t{id}}, r);
  };
  add(201, 1, "CarPort", 0, 0);
  add(101, 0, "Car_1", 1, 4);
  add(102, 0, "Car_2", 2, 6);
  add(111, 0, "Car_1b", 1, 4);  // a second size-1 row: the first in table order wins
  add(301, 2, "Barrier_1", 0, 0);
  add(501, 5, "Tree", 0, 0);
  return t;
}

// Positions and rotations stay text parted by semicolons, as the planner itself parses them; that
// lets the tests hand it malformed ones.
LevelGenerateRuleBConfig Rec(int32_t id, int32_t model, const char* pos, const char* rot, int32_t layer = 0) {
  LevelGenerateRuleBConfig r;
  r.id = id;
  r.model_id = model;
  r.pos = pos;
  r.rot = rot;
  r.layer = layer;
  return r;
}

// Wraps a plain list in the config's nested list type, so that a row can be written with one L per
// port or belt.
GameFrame::BaseConfig::ListArrayInt L(std::vector<int32_t> v) { return {std::move(v)}; }

TEST(BoardPlan, RecordsBecomeKeyedPlacementsAndOtherTypesAreSkipped) {
  const auto models = Models();
  const std::vector<LevelGenerateRuleBConfig> records = {
      Rec(7, 101, "1.5;-2", "0;90;0"), Rec(8, 501, "0;0", ""),   Rec(9, 201, "3;4", ""),
      Rec(10, 201, "1;2;3", "0;0;0"),  Rec(11, 301, "2;2", ""),
  };
  std::vector<PlacedRecord> out;
  ASSERT_EQ(PlanBRecords(records, models, out), "");
  ASSERT_EQ(out.size(), 4u);
  // The number in a key is the record's index in the list, not its id: record 7 stands first and
  // becomes Car0.
  EXPECT_EQ(out[0].key, "Car0");
  EXPECT_EQ(out[0].templatePath, "Cars/Car_1");
  // The two parts of "1.5;-2" are x and z; the height is set to 0.
  EXPECT_EQ(out[0].position, engine::Vector3(1.5f, 0, -2));
  EXPECT_EQ(out[0].rotation, engine::Vector3(0, 90, 0));
  EXPECT_EQ(out[1].key, "CarPort2");  // keys keep the record's place, the skipped record included
  // An empty rot is allowed for a port and leaves the rotation unset. For a car it is an error, as
  // the next test shows.
  EXPECT_FALSE(out[1].rotation.has_value());
  // "1;2;3" is not refused: a pos without exactly two parts puts the object at the origin.
  EXPECT_EQ(out[2].position, engine::Vector3(0, 0, 0));  // three parts in pos
  EXPECT_EQ(out[2].rotation, engine::Vector3(0, 0, 0));
  EXPECT_EQ(out[3].key, "RailBarrier4");
  EXPECT_EQ(out[3].templatePath, "Scene/Barrier_1");
}

TEST(BoardPlan, BadRecordsStopTheBuildNamingTheRecord) {
  const auto models = Models();
  const struct {
    LevelGenerateRuleBConfig record;
    const char* names;
  } cases[] = {
      {Rec(21, 101, "0;0", ""), "record 21: rot"},
      {Rec(22, 101, "x;0", "0;0;0"), "record 22: pos"},
      {Rec(23, 201, "0;0", "0;a;0"), "record 23: rot"},
      {Rec(24, 999, "0;0", "0;0;0"), "record 24: no scene model"},
  };
  for (const auto& c : cases) {
    std::vector<PlacedRecord> out;
    const std::string error = PlanBRecords({c.record}, models, out);
    // rfind from position 0 matches only at the start, so the message must open with the record
    // and the field, and its remaining words are free.
    EXPECT_EQ(error.rfind(c.names, 0), 0u) << error;
  }
}

TEST(BoardPlan, PortStacksNumberTheirCarsAcrossTheBoard) {
  // The planner logs a faulty row, and this harness keeps the log that the last check reads.
  testsupport::EngineHarness h;
  const auto models = Models();
  LevelConfig row;
  row.id = 12;
  row.carCount = {3, 2};
  row.carColors = {L({1, 2, 3}), L({4, 5})};
  row.carSizes = {L({1, 2, 1}), L({2, 2})};
  // Passed by reference and carried from port to port, so ids never repeat on the board. The first
  // port's three cars get -999 to -997, the second port's two get -996 and -995.
  int32_t index = 0;
  std::vector<StackCar> first, second;
  ASSERT_EQ(PlanCarPortStack(row, 0, 5, models, index, first), "");
  ASSERT_EQ(PlanCarPortStack(row, 1, 0, models, index, second), "");
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(first[0].carId, -999);
  EXPECT_EQ(first[2].carId, -997);
  EXPECT_EQ(second[1].carId, -995);
  EXPECT_EQ(second[1].key, "Car-995");
  // The layer is the port's own layer plus the car's place in the stack: 5 + 2 for the third car
  // here, 0 + 1 for the second car of the other port.
  EXPECT_EQ(first[2].layer, 7);
  EXPECT_EQ(second[1].layer, 1);
  EXPECT_EQ(first[0].model->model_name, "Car_1");
  EXPECT_EQ(first[1].colorId, 2);
  EXPECT_EQ(ReusedPortCarId(12, 2), 2002);

  std::vector<StackCar> none;
  // The planner returns an error text, empty on success. The row has ports 0 and 1 only, so port 2
  // is refused.
  EXPECT_NE(PlanCarPortStack(row, 2, 0, models, index, none), "");  // a port beyond carCount
  LevelConfig empty;
  EXPECT_NE(PlanCarPortStack(empty, 0, 0, models, index, none), "");

  // Lists shorter than the count: logged, and only the cars both lists hold.
  LevelConfig shortRow;
  shortRow.carCount = {3};
  shortRow.carColors = {L({1, 2})};
  shortRow.carSizes = {L({1, 1, 1})};
  std::vector<StackCar> shortStack;
  // Three cars are asked for but only two have a colour, so two are planned and the call still
  // succeeds.
  ASSERT_EQ(PlanCarPortStack(shortRow, 0, 0, models, index, shortStack), "");
  EXPECT_EQ(shortStack.size(), 2u);
  EXPECT_TRUE(h.Log().Contains("车库配置存在问题"));
}

TEST(BoardPlan, ConveyorsStandInTheirPlacesWithCarsFromMinus9999) {
  testsupport::EngineHarness h;
  const auto models = Models();
  LevelConfig row;
  row.id = 3;
  row.ConveyorBeltCarCount = {2, 1};
  row.ConveyorBelt_carColors = {L({1, 2}), L({3})};
  row.ConveyorBelt_carSizes = {L({1, 2}), L({2})};
  // Counts on over the belts as it does over ports: -9999 and -9998 on the first belt, -9997 on
  // the second.
  int32_t index = 0;
  std::vector<ConveyorPlan> belts;
  ASSERT_EQ(PlanConveyors(row, models, index, belts), "");
  ASSERT_EQ(belts.size(), 2u);
  // The place depends on the belt's index, and the two belts differ only in z.
  EXPECT_EQ(belts[0].localPosition, engine::Vector3(0, 0, -8.67f));
  EXPECT_EQ(belts[1].localPosition, engine::Vector3(0, 0, -1.52f));
  EXPECT_EQ(belts[1].key, "Conveyor1");
  EXPECT_EQ(belts[0].cars[0].carId, -9999);
  EXPECT_EQ(belts[1].cars[0].carId, -9997);
  EXPECT_EQ(belts[1].cars[0].key, "ConveyorBeltCar-9997");
  EXPECT_EQ(belts[0].cars[1].layer, 100);

  LevelConfig three = row;
  three.ConveyorBeltCarCount = {0, 0, 0};
  three.ConveyorBelt_carColors = {L({}), L({}), L({})};
  three.ConveyorBelt_carSizes = {L({}), L({}), L({})};
  belts.clear();
  // There are places for two belts, so a third is an error even though none of the belts asks for
  // a car.
  EXPECT_NE(PlanConveyors(three, models, index, belts), "");

  // Mismatched lists: the belt stands empty and no further belt is built.
  LevelConfig bad = row;
  // Two belts but a single list of sizes: the outer lists disagree, which ends the planning after
  // one empty belt.
  bad.ConveyorBelt_carSizes = {L({1, 2})};
  belts.clear();
  ASSERT_EQ(PlanConveyors(bad, models, index, belts), "");
  ASSERT_EQ(belts.size(), 1u);
  EXPECT_TRUE(belts[0].cars.empty());
  LevelConfig badCount = row;
  // Here the outer lists agree and only the second belt's colours are lacking, so both belts are
  // planned and just that one stays empty. The index is not reset between these cases, which is
  // harmless as no ids are checked.
  badCount.ConveyorBelt_carColors = {L({1, 2}), L({})};
  belts.clear();
  ASSERT_EQ(PlanConveyors(badCount, models, index, belts), "");
  ASSERT_EQ(belts.size(), 2u);
  EXPECT_TRUE(belts[1].cars.empty());
  EXPECT_TRUE(h.Log().Contains("传送带配置的车辆数存在问题"));
}

}  // namespace
