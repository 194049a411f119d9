#pragma once
// The shipped levels as the game reads them: the tables and every layout
// file a level row leads to, loaded through the resource module of a game
// booted over the packed content.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/config/ConfigMgr.h"
#include "tests/support/LevelLint.h"

namespace testsupport {

class GameHarness;

struct ShippedLevels {
  ConfigMgr tables;
  // One per base level row (the B form) and per C-variant row (10011 on).
  std::vector<LayoutFile> files;
  // Error lines the boot logged about tables.
  std::vector<std::string> bootErrors;
};

// Booted once per process.
const ShippedLevels& ReadShippedLevels();

// The layout variant a level row is played with: 1 for base levels, 2 for C rows.
int32_t VariantOfRow(int32_t levelRow);

// A text asset loaded through the booted game's resource module, stepping
// the game until it arrives; none when it is missing.
std::optional<std::string> LoadTextThroughGame(GameHarness& game, const std::string& path);

// The board area of the shipped game scene: the level root's place read from it.
BoardArea ShippedBoardArea();

// The repository's content folder (its object templates are read as files).
std::string ShippedContentDir();

}  // namespace testsupport
