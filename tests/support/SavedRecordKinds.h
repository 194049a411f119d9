/*
 * Builds one table for the whole process that pairs the default text of a record with a function
 * that parses a text and writes it out again. Most rows come from one template over ToRecordText
 * and FromRecordText; the three added at the end have text functions of their own and are built by
 * hand. A reader turns a parse failure into an empty optional, so callers treat the kinds alike.
 * The table is built on first use and handed out const, so references into it stay valid.
 */
#pragma once
// Every saved record type of the game, each with the text of a new record and
// its reader: what the record-number cases and the saved-record fuzz target
// run over. A reader answers whether the text was taken as a record, and
// gives back its text as written again (empty when refused).
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/activity/ActivityBase.h"
#include "game/activity/StoreActivity.h"
#include "game/activity/TaskActivity.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/ActivityCycleBase.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/items/ItemManager.h"
#include "game/online/GameStatisticsData.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/UserDataManager.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/offers/TimerData.h"
#include "game/shell/skins/SkinData.h"

namespace testsupport {

struct SavedRecordKind {
  // Held as a bare pointer and not copied, so the characters must outlive the table; the string
  // literals used below do.
  const char* name;
  std::string fresh;  // the text of a record with its defaults
  // The text again as the record writes it when read; nothing when refused.
  std::function<std::optional<std::string>(const std::string&)> read;
};

// Record must be default constructible and have both text functions. The reader captures nothing:
// the type alone decides which functions it calls, and the name is only a label for lookups and
// messages.
template <class Record>
SavedRecordKind MappedRecord(const char* name) {
  return {name, ToRecordText(Record{}), [](const std::string& text) -> std::optional<std::string> {
            // A new record for each call, so nothing carries over from one read to the next.
            Record r;
            try {
              FromRecordText(text, r);
            } catch (const std::exception&) {
              return std::nullopt;
            }
            // Written outside the try, so an exception from writing reaches the caller and is not
            // mistaken for a refused text.
            return ToRecordText(r);
          }};
}

inline const std::vector<SavedRecordKind>& SavedRecordKinds() {
  // The function-local static is initialised once, even when several threads ask first at the same
  // time.
  static const std::vector<SavedRecordKind> kinds = [] {
    std::vector<SavedRecordKind> k{
        MappedRecord<CurrentLevels>("CurrentLevels"),
        MappedRecord<CollectionData>("CollectionData"),
        MappedRecord<SkinData>("SkinData"),
        MappedRecord<GameSkinData>("GameSkinData"),
        MappedRecord<TimerData>("TimerData"),
        MappedRecord<GreateValueGiftData>("GreateValueGiftData"),
        MappedRecord<SceneConstructionData>("SceneConstructionData"),
        MappedRecord<RaceData>("RaceData"),
        MappedRecord<RaceProgressData>("RaceProgressData"),
        MappedRecord<RankData>("RankData"),
        MappedRecord<AIRankData>("AIRankData"),
        MappedRecord<LevelDuelData>("LevelDuelData"),
        MappedRecord<AIDuelData>("AIDuelData"),
        MappedRecord<LuckyDrawData>("LuckyDrawData"),
        MappedRecord<DailyChallengeData>("DailyChallengeData"),
        MappedRecord<ActData>("ActData"),
        MappedRecord<CycleRecord>("CycleRecord"),
        MappedRecord<ActiveRewardData>("ActiveRewardData"),
        MappedRecord<ActiveRewardLevelData>("ActiveRewardLevelData"),
        MappedRecord<ActivityRecords>("ActivityRecords"),
        MappedRecord<ActivityBaseData>("ActivityBaseData"),
        MappedRecord<StoreRecords>("StoreRecords"),
        MappedRecord<TaskRecords>("TaskRecords"),
        MappedRecord<TaskModuleData>("TaskModuleData"),
        MappedRecord<TaskExt>("TaskExt"),
        MappedRecord<TaskItemData>("TaskItemData"),
        MappedRecord<LivenessItemData>("LivenessItemData"),
        MappedRecord<Condition>("Condition"),
        MappedRecord<TrafficPermitRecords>("TrafficPermitRecords"),
        MappedRecord<TrafficPermitModuleData>("TrafficPermitModuleData"),
        MappedRecord<TrafficPermitExt>("TrafficPermitExt"),
        MappedRecord<TrafficPermitItemData>("TrafficPermitItemData"),
    };
    // Parsing and writing share one try here, so an exception from either counts as a refusal.
    k.push_back({"UserData", UserData{}.ToJson(), [](const std::string& text) -> std::optional<std::string> {
                   try {
                     return UserData::FromJson(text).ToJson();
                   } catch (const std::exception&) {
                     return std::nullopt;
                   }
                 }});
    k.push_back({"ItemManager", ItemManager().ToJson(), [](const std::string& text) -> std::optional<std::string> {
                   try {
                     ItemManager::Record r = ItemManager::ReadRecord(text);
                     (void)r;
                     // Hands back the input itself and not a rewritten text: this kind shows
                     // whether the text was accepted, but comparing input and output says nothing
                     // about the writer.
                     return text;
                   } catch (const std::exception&) {
                     return std::nullopt;
                   }
                 }});
    namespace stats = CommonGameModule::GameStatistics;
    k.push_back({"GameStatisticsJsonData", stats::WriteStatisticsJson({}),
                 [](const std::string& text) -> std::optional<std::string> {
                   // This reader reports refusal through an empty result, so there is no try; an
                   // exception thrown inside it would pass to the caller.
                   auto r = stats::ReadStatisticsJson(text);
                   if (!r) return std::nullopt;
                   return stats::WriteStatisticsJson(*r);
                 }});
    return k;
  }();
  return kinds;
}

// Compares the characters of the names one row after another. An unknown name throws, so a
// mistyped kind can't pass for an empty result.
inline const SavedRecordKind& SavedRecordKindNamed(const std::string& name) {
  for (const auto& k : SavedRecordKinds())
    if (k.name == name) return k;
  throw std::runtime_error("no record kind " + name);
}

}  // namespace testsupport
