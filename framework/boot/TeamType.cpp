/*
 * Gives the team and play-mode values the text that the start-up log shows.
 */
#include "framework/boot/TeamType.h"

namespace GameFrame {

std::string ToLogString(TeamType t) {
  switch (t) {
    case TeamType::Team2: return "Team2";
    case TeamType::Team3: return "Team3";
    case TeamType::Team4: return "Team4";
    case TeamType::Team5: return "Team5";
    case TeamType::Team6: return "Team6";
    case TeamType::Team_ft: return "Team_ft";
  }
  // Reached by a value with no case above, which is logged as its number. Having no default label
  // lets the compiler warn when a new enumerator lacks a case.
  return std::to_string(static_cast<int32_t>(t));
}

std::string ToLogString(PackagePlayMode m) {
  switch (m) {
    case PackagePlayMode::None: return "None";
    case PackagePlayMode::EditorSimulate: return "EditorSimulate";
    case PackagePlayMode::Offline: return "Offline";
    case PackagePlayMode::Host: return "Host";
    case PackagePlayMode::Web: return "Web";
  }
  return std::to_string(static_cast<int32_t>(m));
}

}  // namespace GameFrame
