#pragma once
#include <cstdint>
#include <string>

namespace GameFrame {

// Content-server group of the package resource mode.
enum class TeamType : int32_t { Team2 = 0, Team3 = 1, Team4 = 2, Team5 = 3, Team6 = 4, Team_ft = 5 };

// Play mode of the asset-bundle package.
enum class PackagePlayMode : int32_t { None = 0, EditorSimulate = 1, Offline = 2, Host = 3, Web = 4 };

std::string ToLogString(TeamType t);
std::string ToLogString(PackagePlayMode m);

}  // namespace GameFrame
