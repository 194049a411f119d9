#pragma once
// Value rules that the game's code takes for granted in the shipped tables:
// each broken rule gives one message naming the table and what is wrong.
#include <string>
#include <vector>

class ConfigMgr;
class ItemConfigMgr;

namespace testsupport {

// The release platform is the one the build ships for.
std::vector<std::string> LintTables(const ConfigMgr& tables, const ItemConfigMgr& items, int releasePlatform);

}  // namespace testsupport
