#pragma once
// Rules a level layout file and its level row must keep for the board
// builder, the car ports, the conveyors and the queue to work as designed:
// each broken rule gives one message naming the level and what is wrong.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/LevelSolver.h"

class ConfigMgr;

namespace testsupport {

struct LayoutFile {
  std::string folder;  // "LevelsBConfig" or "LevelsCConfig"
  int32_t number = 0;  // the number in the file name
  int32_t levelRow = 0;  // the level table row it is played with
  std::optional<std::string> text;
};

// The board area: inside the road ring that the cars drive out to.
struct BoardArea {
  float x0 = -16, x1 = 16, z0 = -41, z1 = -3;
  // Where the game scene puts the level root, which the conveyors stand under.
  float rootZ = 0;
};

std::vector<std::string> LintLayout(const LayoutFile& file, const ConfigMgr& tables,
                                    const std::map<std::string, autoplay::CarBox>& boxes, BoardArea area = {});

// Rules on the object templates the layouts name, for content that ships
// them under `contentDir`: each scene model's template, its seats (the
// "Chairs" children of a car's body) against the model row, a barrier's two
// distinct rail points, and the "VipParking" child of every environment skin
// (and of its "_D" form where a level uses the double queue).
std::vector<std::string> LintTemplates(const std::string& contentDir, const ConfigMgr& tables);

// Rules on the side mode's levels under `contentDir`: for each level from 1 to
// the setting's WbjLevelCount, a readable layout with at least one car, every
// model row it names, routes that read, cells on its grid, and a camera row
// with three numbers.
std::vector<std::string> LintWbjLevels(const std::string& contentDir);

}  // namespace testsupport
