// Each shipped level won through the real game, under each queue setting
// and three fixed seeds, by the solver's taps; and a level no order wins is
// named by the checker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/ContentPack.h"
#include "tests/support/LevelChecker.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempDir.h"

using namespace testsupport;

namespace {

const uint32_t kSeeds[] = {1, 2, 3};

// The level rows to check: the one CTest names, or every row.
std::vector<int32_t> RowsToCheck() {
  if (const char* only = std::getenv("CARPARK_CHECK_LEVEL")) return {std::atoi(only)};
  std::vector<int32_t> rows;
  for (const LayoutFile& f : ReadShippedLevels().files) rows.push_back(f.levelRow);
  return rows;
}

TEST(LevelCheck, ShippedLevelIsWonThroughTheRealGame) {
  const ShippedLevels& s = ReadShippedLevels();
  for (int32_t levelRow : RowsToCheck()) {
    auto row = FindRow(s.tables.dicLevel, levelRow);
    ASSERT_TRUE(row) << levelRow;
    std::ofstream summary(ArtefactPath("level-check-" + std::to_string(levelRow) + ".jsonl"));
    std::vector<bool> queues{false};
    if (row->doubleQueue) queues.push_back(true);
    for (bool doubleQueue : queues)
      for (uint32_t seed : kSeeds) {
        CheckCase c;
        c.levelRow = levelRow;
        c.doubleQueue = doubleQueue;
        c.seed = seed;
        c.savePicture = seed == kSeeds[0] && !doubleQueue;
        c.checkColours = c.savePicture;
        const CheckOutcome outcome = CheckLevelInGame(c);
        summary << outcome.ToJson() << "\n";
        EXPECT_TRUE(outcome.won) << outcome.failure;
        for (const std::string& wrong : outcome.wrongColours) ADD_FAILURE() << "level " << levelRow << ": " << wrong;
      }
  }
}

TEST(LevelCheck, ALevelNoOrderWinsIsNamed) {
  // The shipped content with level 1 replaced by two cars facing each other.
  TempDir dir;
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(ShippedContentDir(), content, std::filesystem::copy_options::recursive);
  WriteText(content / "config/LevelsBConfig/Config/LevelGenerateRule1Config.bytes",
            R"({"Datas":[)"
            R"({"id":1,"level_id":1,"model_id":101,"pos":"0;-20","dir":"up","colorID":1,"isShowColor":1,"inverse":0,"rot":"0;0;0","layer":0,"freezeUnlockCount":0},)"
            R"({"id":2,"level_id":1,"model_id":101,"pos":"0;-10","dir":"up","colorID":2,"isShowColor":1,"inverse":1,"rot":"0;180;0","layer":0,"freezeUnlockCount":0}]})");
  CheckCase c;
  c.contentDir = content.string();
  const CheckOutcome outcome = CheckLevelInGame(c);
  EXPECT_FALSE(outcome.won);
  EXPECT_NE(outcome.failure.find("level 1 seed 1 (single queue) after taps [ ]: the solver finds no win"),
            std::string::npos)
      << outcome.failure;
}

}  // namespace
