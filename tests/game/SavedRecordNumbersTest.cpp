// Saved records from disk or a cloud save: a number that does not fit its
// field makes the whole record unreadable, never a wrapped, cut or cast value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/SavedRecordKinds.h"

namespace {

using testsupport::SavedRecordKind;
using testsupport::SavedRecordKinds;

const SavedRecordKind& Kind(const std::string& name) { return testsupport::SavedRecordKindNamed(name); }

// The new record's text with one top-level field's number written as `literal`.
std::string WithNumber(const std::string& fresh, const std::string& field, const std::string& literal) {
  const std::string marker = "\"@@number@@\"";
  nlohmann::json j = nlohmann::json::parse(fresh);
  j[field] = "@@number@@";
  std::string text = j.dump();
  text.replace(text.find(marker), marker.size(), literal);
  return text;
}

// No whole-number field of any width takes these, nor a float field the last two.
const char* const kNoWholeNumber[] = {"5.7", "1e20", "-1e20", "18446744073709551616", "1e39", "-1e39"};

TEST(SavedRecordNumbers, EveryRecordRefusesANumberNoFieldOfItsKindHolds) {
  ASSERT_GE(SavedRecordKinds().size(), 35u);
  for (const SavedRecordKind& kind : SavedRecordKinds()) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(kind.read(kind.fresh)) << kind.fresh;
    const nlohmann::json fresh = nlohmann::json::parse(kind.fresh);
    int numbers = 0;
    for (const auto& [field, value] : fresh.items()) {
      if (!value.is_number()) continue;
      ++numbers;
      // A fitting number is read: the field is really the record's.
      EXPECT_TRUE(kind.read(WithNumber(kind.fresh, field, "7"))) << field;
      for (const char* literal : kNoWholeNumber) {
        if (value.is_number_float() && std::string(literal).find("39") == std::string::npos) continue;
        EXPECT_FALSE(kind.read(WithNumber(kind.fresh, field, literal))) << field << " = " << literal;
      }
    }
    // Records of lists only hold their numbers deeper; the rows below reach those.
    if (numbers == 0) {
      EXPECT_NE(kind.fresh.find('['), std::string::npos) << kind.fresh;
    }
  }
}

TEST(SavedRecordNumbers, ThirtyTwoBitFieldsAndNestedNumbers) {
  struct Case {
    const char* kind;
    std::string text;
    bool reads;
  };
  const Case cases[] = {
      {"CurrentLevels", R"({"currentid":1e10})", false},
      {"CurrentLevels", R"({"currentid":2147483648})", false},
      {"CurrentLevels", R"({"currentid":4294967297})", false},
      {"CurrentLevels", R"({"currentid":5.7})", false},
      {"CurrentLevels", R"({"currentid":2147483647})", true},
      {"CurrentLevels", R"({"collectionDatas":[{"collectinID":4294967297,"getStatus":0}]})", false},
      {"LuckyDrawData", R"({"freeTimes":4294967297})", false},
      {"RankData", R"({"PlayerWeeklyRank":-2147483649})", false},
      {"RankData", R"({"entries":[{"weeklyPassNum":1e10}]})", false},
      {"RankData", R"({"NextRefreshWeeklyTimeStamp":4294967297})", true},
      {"LevelDuelData", R"({"ai":{"DuelExp":2147483648}})", false},
      {"RaceData", R"({"racers":[{"raceExp":5.5}]})", false},
      {"ActData", R"({"passLevelCounts":[[4294967297,1]]})", false},
      {"ActData", R"({"passLevelCounts":[[3,2147483648]]})", false},
      {"ActData", R"({"passLevelCounts":[[3,4]],"claimedPassRows":[[3,[1,2]]]})", true},
      {"DailyChallengeData", R"({"passedDays":[1,2,1e10]})", false},
      {"TaskRecords", R"({"children":[[1,{"tasks":[{"progress":1e300}]}]]})", false},
      {"ItemManager", R"({"items":{"1000":1e10}})", true},
      {"ItemManager", R"({"items":{"1000":1e20}})", false},
      {"ItemManager", R"({"items":{"4294967297":1}})", false},
      {"ItemManager", R"({"products":[{"uid":2147483647}]})", false},
      {"UserData", R"({"exitGame_AddMoney":2147483648})", false},
      {"UserData", R"({"parkings":[0,1,4294967297]})", false},
      {"GameStatisticsJsonData", R"({"datas":[{"StatisticsEvent":1e10,"count":1}]})", false},
      {"GameStatisticsJsonData", R"({"datas":[{"StatisticsEvent":1,"items":[{"eventId":1,"count":1e19}]}]})", false},
      {"TimerData", R"({"SDSClaimed":[1,2.5]})", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kind(c.kind).read(c.text).has_value(), c.reads) << c.kind << " " << c.text;
  }
}

}  // namespace
