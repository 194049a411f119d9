// The shipped levels: every layout file keeps the layout rules, the levels
// together show every board feature, and each one can be won under each
// queue setting and seed the game can give it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/play/level/LevelLayout.h"
#include "tests/support/ContentPack.h"
#include "tests/support/LevelLint.h"
#include "app/autoplay/LevelSolver.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempDir.h"

using namespace testsupport;
using namespace autoplay;

namespace {

// Checks the levels the game ships, and then the solver and lint tools that judge them. The first
// tests take files and tables from ReadShippedLevels, lint each layout, collect the board
// features, and turn each level into a SolverBoard to solve it and measure its difficulty. The
// later tests run the solver on small boards made with Fixture and give the lint functions broken
// input. These seeds are shared by the winning and the difficulty test, so both judge the same
// colour sequences. Results are also written to artefact files for reading.
const uint32_t kSeeds[] = {1, 2, 3};
using L = GameFrame::BaseConfig::ListArrayInt;

std::map<std::string, CarBox> Boxes(const ConfigMgr& t) {
  return CarBoxesFromTemplates(ShippedContentDir(), t.dicSceneModel);
}

// Drops the read error and the duplicate ids; a layout that does not read is reported by the lint
// test instead.
std::vector<LevelGenerateRuleBConfig> Records(const LayoutFile& f) { return ReadLayoutB(f.text).records; }

// The player's level for a row: a C row is played at its base level.
int32_t PlayerLevel(int32_t row) { return row > 10000 ? row - 10000 : row; }

TEST(ShippedLevels, EveryLayoutKeepsTheLayoutRules) {
  const ShippedLevels& s = ReadShippedLevels();
  // The lint rules look things up in the tables, so errors from loading those are ruled out first.
  EXPECT_EQ(s.bootErrors, std::vector<std::string>{});
  int32_t base = 0, variants = 0;
  for (const LayoutFile& f : s.files) {
    (f.folder == "LevelsCConfig" ? variants : base) += 1;
    EXPECT_EQ(LintLayout(f, s.tables, Boxes(s.tables), ShippedBoardArea()), std::vector<std::string>{})
        << f.folder << " " << f.number;
  }
  EXPECT_GE(base, 20);
  // With 20 base levels there must be 10 variants, for levels 11 to 20.
  EXPECT_EQ(variants, base - 10) << "a C variant of each level from 11 on";
}

TEST(ShippedLevels, TogetherTheyShowEveryBoardFeature) {
  const ShippedLevels& s = ReadShippedLevels();
  // Maps a feature to the rows that show it. The sets are ordered, so begin() is the first row
  // with the feature, and C rows above 10000 sort after the base levels.
  std::map<std::string, std::set<int32_t>> features;
  for (const LayoutFile& f : s.files) {
    auto row = FindRow(s.tables.dicLevel, f.levelRow);
    ASSERT_TRUE(row);
    for (const auto& r : Records(f)) {
      auto m = FindRow(s.tables.dicSceneModel, r.model_id);
      // A record with an unknown model is passed over here because the lint test names it.
      if (!m) continue;
      if (m->model_tp == 0) features["car of size " + std::to_string(m->car_size)].insert(f.levelRow);
      if (m->model_tp == 0 && r.isShowColor != 1) features["hidden colour"].insert(f.levelRow);
      if (m->model_tp == 0 && r.freezeUnlockCount > 0) features["frozen car"].insert(f.levelRow);
      if (m->model_tp == 1) features["car port with a stack"].insert(f.levelRow);
      if (m->model_tp == 2 || m->model_tp == 3) features["rail barrier"].insert(f.levelRow);
    }
    // The number of entries is the number of belts; the counts inside do not matter here.
    if (row->ConveyorBeltCarCount.size() == 1) features["one conveyor"].insert(f.levelRow);
    if (row->ConveyorBeltCarCount.size() == 2) features["two conveyors"].insert(f.levelRow);
    if (row->doubleQueue) features["double queue"].insert(f.levelRow);
  }
  for (const auto& [id, spot] : s.tables.dicParkingCar) {
    // VIP and ad spots hang on no level, so they are filed under 0, which only keeps the set from
    // being empty.
    if (spot->unlockType == 3) features["VIP spot"].insert(0);
    if (spot->unlockType == 2) features["ad-unlock spot"].insert(0);
    // Such a spot counts for each file whose player level has reached unlock_condition; row 10011
    // is compared as level 11.
    if (spot->unlockType == 1)
      for (const LayoutFile& f : s.files)
        if (PlayerLevel(f.levelRow) >= spot->unlock_condition) features["level-pass spot"].insert(f.levelRow);
  }
  std::ofstream table(ArtefactPath("level-features.txt"));
  const char* expected[] = {"car of size 1", "car of size 2", "car of size 3", "car of size 4", "car of size 5",
                            "hidden colour", "frozen car", "car port with a stack", "rail barrier", "one conveyor",
                            "two conveyors", "double queue", "VIP spot", "ad-unlock spot", "level-pass spot"};
  for (const char* name : expected) {
    // A feature nobody recorded gets an empty set from operator[] and fails by name instead of
    // throwing.
    EXPECT_FALSE(features[name].empty()) << name;
    table << name << ":";
    for (int32_t l : features[name]) table << " " << l;
    table << "\n";
  }
  // The feature levels the home screen announces are the first to bring each feature.
  const auto& unlock = s.tables.settingConfig->UnlockNewsOnLevel;
  ASSERT_EQ(unlock.size(), 3u);
  EXPECT_EQ(*features["car port with a stack"].begin(), unlock[0]);
  EXPECT_EQ(*features["one conveyor"].begin(), unlock[1]);
  // The third announcement covers two features, so the earlier of their first rows has to match
  // it.
  EXPECT_EQ(std::min(*features["hidden colour"].begin(), *features["frozen car"].begin()), unlock[2]);
}

TEST(ShippedLevels, EachLevelIsWonUnderEachQueueAndSeed) {
  const ShippedLevels& s = ReadShippedLevels();
  std::ofstream summary(ArtefactPath("level-solutions.jsonl"));
  for (const LayoutFile& f : s.files) {
    auto row = FindRow(s.tables.dicLevel, f.levelRow);
    ASSERT_TRUE(row);
    // Built once per level and only pointed to by each SolverInput, so it must outlive the solves
    // below.
    const SolverBoard board = BuildSolverBoard(Records(f), *row, s.tables.dicSceneModel, Boxes(s.tables));
    ASSERT_EQ(board.error, "") << f.levelRow;
    // The single queue is solved for each level; the double queue is added only where the row
    // allows it.
    std::vector<bool> queues{false};
    if (row->doubleQueue) queues.push_back(true);
    for (bool doubleQueue : queues)
      for (uint32_t seed : kSeeds) {
        SolverInput in;
        in.board = &board;
        // Spots follow the player's level: row 10011 gets the spots open at level 11.
        in.spots = SpotsAtLevel(s.tables.dicParkingCar, PlayerLevel(f.levelRow));
        in.doubleQueue = doubleQueue;
        in.colours = SolverColourSequence(board, *row, seed);
        const SolverResult r = SolveLevel(in);
        const std::string json = r.ToJson(f.levelRow, VariantOfRow(f.levelRow), doubleQueue, seed);
        // Written before the check, so a level that is not won appears in the artefact as well.
        summary << json << "\n";
        EXPECT_EQ(r.verdict, SolverVerdict::Win) << json;
      }
  }
}

// The difficulty each level declares (written by scripts/make-levels from its
// plans): the band its share of winning random orders lies in, and whether
// playing without a plan loses it.
struct DeclaredCurve {
  // The defaults accept any share of wins, so a row that declares no band is not held to one.
  float low = 0, high = 1;
  std::string greedy;  // "loses", "wins" or empty for either
};

std::map<int32_t, DeclaredCurve> ReadDeclaredCurves() {
  std::map<int32_t, DeclaredCurve> out;
  std::ifstream in(std::filesystem::path(ShippedContentDir()).parent_path() / "tests/game/play/level/LevelCurve.json");
  // Without the file the map is empty, and the difficulty test then fails at the first row for
  // declaring nothing.
  if (!in) return out;
  // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object()
  // test below and ends in an empty map too.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return out;
  for (const auto& [row, v] : j.items()) {
    DeclaredCurve c;
    c.low = v.value("randomWinsAtLeast", 0.0f);
    c.high = v.value("randomWinsAtMost", 1.0f);
    c.greedy = v.value("greedy", "");
    // The JSON keys are row numbers written as text, C rows included.
    out[std::stoi(row)] = c;
  }
  return out;
}

TEST(ShippedLevels, EachLevelKeepsTheDifficultyItDeclares) {
  const ShippedLevels& s = ReadShippedLevels();
  const std::map<int32_t, DeclaredCurve> curves = ReadDeclaredCurves();
  std::ofstream table(ArtefactPath("level-curve.txt"));
  table << "row  random-wins  greedy  declared\n";
  int fromFive = 0, greedyLoses = 0, someOrderLoses = 0;
  for (const LayoutFile& f : s.files) {
    auto row = FindRow(s.tables.dicLevel, f.levelRow);
    ASSERT_TRUE(row);
    const SolverBoard board = BuildSolverBoard(Records(f), *row, s.tables.dicSceneModel, Boxes(s.tables));
    ASSERT_EQ(board.error, "") << f.levelRow;
    // Over the seeds the game may give: the mean share, and whether the greedy order lost on any.
    float share = 0;
    // One lost seed is enough: once set, the flag stays set and the greedy order is not played for
    // the remaining seeds.
    bool lost = false;
    for (uint32_t seed : kSeeds) {
      SolverInput in;
      in.board = &board;
      in.spots = SpotsAtLevel(s.tables.dicParkingCar, PlayerLevel(f.levelRow));
      in.colours = SolverColourSequence(board, *row, seed);
      // Adds a third of each seed's share, so shares of 0.9, 0.6 and 0.3 end as a mean of 0.6.
      share += RandomWinShare(in, 300, seed) / float(std::size(kSeeds));
      lost = lost || !PlayGreedy(in).won;
    }
    const auto declared = curves.find(f.levelRow);
    char line[160];
    // The joined string is a temporary that lives until the end of this statement, so its c_str()
    // holds for the snprintf call but must not be kept. Cutting to four characters turns 0.350000
    // into 0.35.
    std::snprintf(line, sizeof line, "%5d  %10.2f  %6s  %s", f.levelRow, share, lost ? "loses" : "wins",
                  declared == curves.end() ? "-"
                                           : (std::to_string(declared->second.low).substr(0, 4) + ".." +
                                              std::to_string(declared->second.high).substr(0, 4) + " " +
                                              declared->second.greedy).c_str());
    // The line is written before the assertions, so a row that fails them is still in the table.
    table << line << "\n";
    std::printf("%s\n", line);
    // Only levels from 5 on count towards the totals checked at the end, so earlier levels may be
    // unlosable.
    if (PlayerLevel(f.levelRow) >= 5) {
      ++fromFive;
      greedyLoses += lost ? 1 : 0;
      // The margin below 1 keeps the rounding of three added thirds from counting as a lost order.
      someOrderLoses += share < 0.999f ? 1 : 0;
    }
    ASSERT_NE(declared, curves.end()) << "row " << f.levelRow << " declares no difficulty";
    EXPECT_GE(share, declared->second.low) << "row " << f.levelRow << " is harder than it declares";
    EXPECT_LE(share, declared->second.high) << "row " << f.levelRow << " is easier than it declares";
    if (!declared->second.greedy.empty()) {
      EXPECT_EQ(lost ? "loses" : "wins", declared->second.greedy) << "row " << f.levelRow << ": the greedy order";
    }
  }
  // From level 5 on most levels have an order that loses, and the greedy order loses a third of them.
  EXPECT_GT(someOrderLoses * 2, fromFive);
  EXPECT_GE(greedyLoses * 3, fromFive);
}

// A small board for the search: cars of four seats facing +z unless turned.
struct Fixture {
  // A copy for each fixture, so a test can change its tables without touching the shared ones.
  ConfigMgr tables = ReadShippedLevels().tables;
  std::vector<LevelGenerateRuleBConfig> records;
  LevelConfig row;

  // Adds one record, with the turn written three times over in the form a layout uses: rot carries
  // the yaw, dir its axis and inverse its sense. Yaw 0 is up, 180 up inverted, 90 right and -90
  // right inverted.
  void Car(int32_t id, float x, float z, int32_t colour, int32_t yaw = 0, int32_t freeze = 0) {
    LevelGenerateRuleBConfig r;
    r.id = id;
    r.level_id = 1;
    r.model_id = 101;
    r.pos = std::to_string(x) + ";" + std::to_string(z);
    r.dir = yaw == 0 || yaw == 180 ? "up" : "right";
    r.inverse = yaw == 180 || yaw == -90 ? 1 : 0;
    r.rot = "0;" + std::to_string(yaw) + ";0";
    r.colorID = colour;
    r.isShowColor = 1;
    r.freezeUnlockCount = freeze;
    records.push_back(r);
  }
  SolverResult Solve(const std::vector<int32_t>& colours, int usableSpots) {
    // Kept in a member because the SolverInput only points at it.
    board = BuildSolverBoard(records, row, tables.dicSceneModel, {});
    SolverInput in;
    in.board = &board;
    // Each board gets one VIP spot with id 1, the usable spots from id 2 up and a locked spot with
    // id 9. More than seven usable spots would reach id 9 and repeat it.
    in.spots.push_back({1, SpotUse::Vip});
    for (int i = 0; i < usableSpots; ++i) in.spots.push_back({2 + i, SpotUse::Usable});
    in.spots.push_back({9, SpotUse::Locked});
    in.colours = colours;
    return SolveLevel(in);
  }
  SolverBoard board;
};

// Four passengers per entry fill one car of the fixture: Runs({1, 2}) gives 1, 1, 1, 1, 2, 2, 2,
// 2.
std::vector<int32_t> Runs(std::initializer_list<int32_t> colours) {
  std::vector<int32_t> out;
  for (int32_t c : colours) out.insert(out.end(), 4, c);
  return out;
}

TEST(LevelSolver, FindsTheOrderOrNamesWhyThereIsNone) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> board;
    std::vector<int32_t> colours;
    int spots;
    SolverVerdict verdict;
    std::vector<int32_t> taps;  // the winning order, or the deepest one explored
  };
  const Case cases[] = {
      {"two cars facing each other: no order wins",
       [](Fixture& f) {
         // Car 1 drives towards +z and car 2 towards -z in the same column, so each stands in the
         // other's way and no first tap exists; the expected list is empty.
         f.Car(1, 0, -20, 1);
         f.Car(2, 0, -10, 2, 180);
       },
       Runs({1, 2}), 2, SolverVerdict::NoWin, {}},
      {"the greedy first tap loses, the other colour-1 car first wins",
       [](Fixture& f) {
         // With one spot, tapping car 1 first uses up the first four passengers of colour 1.
         // Colour 2 is next, but car 3 is still behind car 2, and car 2 would block the only spot.
         // Tapping car 2 first frees car 3 in time, and car 1 takes the last four.
         f.Car(1, -4, -10, 1);  // free
         f.Car(2, 0, -10, 1);   // free, and in front of car 3
         f.Car(3, 0, -20, 2);
       },
       Runs({1, 2, 1}), 1, SolverVerdict::Win, {2, 3, 1}},
      {"only a frozen car is left: a dead end",
       [](Fixture& f) {
         f.Car(1, -4, -10, 1);
         // Frozen until five cars have left, but only one other car exists, so the deepest path
         // ends after car 1.
         f.Car(2, 4, -10, 2, 0, 5);
       },
       Runs({1, 2}), 2, SolverVerdict::NoWin, {1}},
      {"a frozen car thaws as others leave",
       [](Fixture& f) {
         f.Car(1, -4, -10, 1);
         f.Car(2, 0, -10, 1);
         // Needs two cars gone: it can be tapped only after cars 1 and 2 have left.
         f.Car(3, 4, -10, 2, 0, 2);
       },
       Runs({1, 1, 2}), 2, SolverVerdict::Win, {1, 2, 3}},
      {"a car beside another's way out does not block it",
       [](Fixture& f) {
         f.Car(1, 0, -20, 1);
         // Offset by 1.6 in x, which is enough to clear the lane of car 1.
         f.Car(2, 1.6f, -10, 2);
       },
       Runs({1, 2}), 1, SolverVerdict::Win, {1, 2}},
      {"a horizontal car blocks the column it crosses",
       [](Fixture& f) {
         f.Car(1, 0, -20, 1);
         // Turned to face -x, car 2 lies across the column x = 0. It must leave first although its
         // colour comes second, so it waits on one spot while car 1 fills on the other; this needs
         // the two spots.
         f.Car(2, 2, -12, 2, -90);
       },
       Runs({1, 2}), 2, SolverVerdict::Win, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, as Car only ever adds records.
    Fixture f;
    c.board(f);
    const SolverResult r = f.Solve(c.colours, c.spots);
    EXPECT_EQ(r.verdict, c.verdict) << r.ToJson(1, 1, false, 0);
    std::vector<int32_t> ids;
    // A win is compared by its taps, any other verdict by the deepest path the search reached.
    for (const SolverTap& t : r.verdict == SolverVerdict::Win ? r.taps : r.deepest) ids.push_back(t.carId);
    EXPECT_EQ(ids, c.taps);
  }
}

TEST(LevelSolver, AWinListsSpotsCarsAndPassengersLeftAfterEachTap) {
  Fixture f;
  f.Car(1, -4, -10, 1);
  f.Car(2, 4, -10, 2);
  // Colour 2 heads the queue, so car 2 goes first and leaves four passengers. It departs full,
  // which frees spot 2 for car 1; that is why both taps show the same spot.
  const SolverResult r = f.Solve(Runs({2, 1}), 2);
  ASSERT_EQ(r.verdict, SolverVerdict::Win);
  EXPECT_EQ(r.ToJson(7, 1, false, 3),
            R"({"level":7,"queue":"single","result":"win","seed":3,"statesExplored":2,"taps":[)"
            R"({"car":2,"carsLeft":1,"passengersLeft":4,"spot":2},{"car":1,"carsLeft":0,"passengersLeft":0,"spot":2}],)"
            R"("variant":1})");
}

TEST(LevelSolver, TheStateCapEndsTheSearch) {
  Fixture f;
  // Eight free cars in a row at x from -8 to 6, with colours 1 and 2 in turn, give the search many
  // orders to try.
  for (int i = 0; i < 8; ++i) f.Car(i + 1, float(i * 2 - 8), -10, 1 + i % 2);
  f.Car(9, 0, -30, 3);
  // The pair that cannot leave makes the board unwinnable, so the search cannot end early with a
  // win before it meets the cap.
  f.Car(10, 0, -20, 4, 180);  // faces car 9: neither leaves
  f.board = BuildSolverBoard(f.records, f.row, f.tables.dicSceneModel, {});
  SolverInput in;
  in.board = &f.board;
  in.spots = {{1, SpotUse::Vip}, {2, SpotUse::Usable}, {3, SpotUse::Usable}, {4, SpotUse::Usable}};
  in.colours = Runs({1, 2, 1, 2, 1, 2, 1, 2, 3, 4});
  in.stateCap = 50;
  const SolverResult r = SolveLevel(in);
  EXPECT_EQ(r.verdict, SolverVerdict::Capped);
  EXPECT_EQ(r.statesExplored, 50u);
  // A capped search still reports how far it came.
  EXPECT_FALSE(r.deepest.empty());
}

TEST(LevelSolver, DoubleQueueHeadsBoardFromEvenAndOddPlaces) {
  Fixture f;
  f.Car(1, -4, -10, 1);
  f.Car(2, 4, -10, 2);
  // Even places want colour 1, odd places colour 2: both cars fill at once.
  std::vector<int32_t> colours;
  // Builds 1, 2, 1, 2 and so on: eight passengers, with the four of colour 1 on places 0, 2, 4 and
  // 6.
  for (int i = 0; i < 4; ++i) colours.insert(colours.end(), {1, 2});
  f.board = BuildSolverBoard(f.records, f.row, f.tables.dicSceneModel, {});
  SolverInput in;
  in.board = &f.board;
  in.spots = {{1, SpotUse::Vip}, {2, SpotUse::Usable}, {3, SpotUse::Usable}};
  in.colours = colours;
  in.doubleQueue = true;
  SolverModel model(in);
  SolverState st = model.Start();
  // Cars are tapped by their place in the board's list, 0 and 1 here, not by their ids 1 and 2. A
  // single queue would stop after one passenger, at the first colour 2; two heads let all four of
  // colour 1 board.
  model.Tap(st, 0);
  EXPECT_EQ(model.PassengersLeft(st), 4) << "the even places fill the colour-1 car while the colour-2 head waits";
  model.Tap(st, 1);
  EXPECT_TRUE(model.Won(st));
}

TEST(LevelLint, NamesEachBrokenLayoutRule) {
  const ShippedLevels& s = ReadShippedLevels();
  struct Case {
    const char* name;
    std::string text;
    std::function<void(LevelConfig&)> row;
    std::string message;
  };
  // Writes one record as JSON text. Each default fits file 900, so a case overrides only the part
  // it wants to break.
  auto car = [](int id, const char* pos, int level = 900, int model = 101, const char* rot = "0;0;0") {
    return "{\"id\":" + std::to_string(id) + ",\"level_id\":" + std::to_string(level) +
           ",\"model_id\":" + std::to_string(model) + ",\"pos\":\"" + pos +
           "\",\"dir\":\"up\",\"colorID\":1,\"isShowColor\":1,\"inverse\":0,\"rot\":\"" + rot +
           "\",\"layer\":0,\"freezeUnlockCount\":0}";
  };
  auto file = [](std::initializer_list<std::string> records) {
    std::string t = "{\"Datas\":[";
    // The comma is left out right after the opening bracket, so a list of any length stays valid
    // JSON.
    for (const std::string& r : records) t += (t.back() == '[' ? "" : ",") + r;
    return t + "]}";
  };
  auto none = [](LevelConfig&) {};
  const Case cases[] = {
      {"a port list shorter than carCount", file({car(1, "0;-10"), car(2, "5;-20", 900, 201)}),
       [](LevelConfig& r) {
         // Record 2 with model 201 is the port. It is meant to hold three cars and has three sizes
         // but only two colours.
         r.carCount = {3};
         r.carColors = {L{{1, 2}}};
         r.carSizes = {L{{1, 1, 1}}};
       },
       "LevelsBConfig 900: car port 0 lists 2 colours and 3 sizes for carCount 3"},
      {"fewer ports than carCount entries", file({car(1, "0;-10")}), [](LevelConfig& r) {
         // The row describes one port while the layout holds just a car, so the count is wrong
         // from the other side.
         r.carCount = {1};
         r.carColors = {L{{1}}};
         r.carSizes = {L{{1}}};
       },
       "LevelsBConfig 900: 0 car ports but carCount lists 1"},
      {"a level_id unlike the file number", file({car(1, "0;-10", 901)}), none,
       "LevelsBConfig 900: first level_id 901 is not the file number"},
      {"a missing model row", file({car(1, "0;-10", 900, 109)}), none,
       "LevelsBConfig 900: record 1: no SceneModelConfig row 109"},
      {"overlapping cars", file({car(1, "0;-10"), car(2, "0.5;-11")}), none,
       "LevelsBConfig 900: car 1 overlaps car 2"},
      {"a car before a conveyor", file({car(1, "0;-8")}), [](LevelConfig& r) {
         r.ConveyorBeltCarCount = {1};
         r.ConveyorBelt_carColors = {L{{1}}};
         r.ConveyorBelt_carSizes = {L{{1}}};
       },
       "LevelsBConfig 900: car 1 stands before conveyor 0"},
      {"a car outside the board", file({car(1, "15.5;-10")}), none,
       "LevelsBConfig 900: car 1 reaches outside the board area"},
      {"a rot against its dir", file({car(1, "0;-10", 900, 101, "0;90;0")}), none,
       "LevelsBConfig 900: record 1: rot \"0;90;0\" does not face dir \"up\" with inverse 0"},
      {"a duplicate id", file({car(1, "0;-10"), car(1, "5;-10")}), none,
       "LevelsBConfig 900: record id 1 is used twice"},
      {"an unreadable file", "{\"Datas\":[{\"id\":", none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Row 900 goes into a copy, so the shared tables stay as shipped and no case sees the row of
    // another.
    ConfigMgr tables = s.tables;
    auto row = std::make_shared<LevelConfig>();
    row->id = 900;
    c.row(*row);
    // try_emplace would keep a row 900 already in the tables; the cases rely on there being none.
    tables.dicLevel.try_emplace(GameFrame::ConfigKey{int64_t{900}}, row);
    const std::vector<std::string> found =
        LintLayout({"LevelsBConfig", 900, 900, c.text}, tables, CarBoxesFromTemplates("", tables.dicSceneModel));
    // An empty message marks the unreadable file. Its finding is matched only in part, and it must
    // be the sole one, since no further rule can be tested without records.
    if (c.message.empty()) {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_NE(found[0].find("LevelsBConfig 900: layout text unreadable"), std::string::npos) << found[0];
    } else {
      // Other findings may stand beside the expected one: a single broken rule can upset others
      // too.
      EXPECT_NE(std::find(found.begin(), found.end(), c.message), found.end()) << testing::PrintToString(found);
    }
  }
}

TEST(LevelLint, ShippedTemplatesCarrySeatsPointsAndTheVipSpot) {
  const std::filesystem::path scene = std::filesystem::path(ShippedContentDir()) / "Prefabs/ScenePrefabs";
  // Content without the scene folder skips the test instead of failing it.
  if (!std::filesystem::exists(scene)) GTEST_SKIP() << "no scene templates shipped yet";
  EXPECT_EQ(LintTemplates(ShippedContentDir(), ReadShippedLevels().tables), std::vector<std::string>{});
}

TEST(LevelLint, NamesAMissingIceModelAndOneWithoutItsCount) {
  TempDir dir;
  const std::filesystem::path content = dir / "content";
  // Works on a copy in a temporary folder, because the next lines delete and overwrite templates.
  std::filesystem::copy(ShippedContentDir(), content, std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "ScenePrefabs/Cars/Ice_M.prefab");
  // Ice_L still has its lock, but the lock has no child for the count, which is a different fault
  // from the missing Ice_M.
  WriteText(content / "ScenePrefabs/Cars/Ice_L.prefab", R"({"name": "Ice_L", "children": [{"name": "lock"}]})");
  // The whole list is compared, so the rest of the copied content must give no finding of its own.
  EXPECT_EQ(LintTemplates(content.string(), ReadShippedLevels().tables),
            (std::vector<std::string>{"car size 2: no ice model ScenePrefabs/Cars/Ice_M",
                                      "car size 3: Ice_L has no lock with the count freezeUnlockCount"}));
}

}  // namespace
