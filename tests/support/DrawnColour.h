#pragma once
// The colour a player sees on a car: the top face of its body, read from the
// drawn picture at points spread over it, and matched to the car colours.
#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Camera;
}
class PlayerControl;

namespace testsupport {

class GameHarness;

// The colours a car may be drawn in, by colour id; kHiddenGrey for a hidden colour.
struct CarPalette {
  static constexpr int32_t kHiddenGrey = 0;
  static constexpr int32_t kNoCarColour = -1;
  std::map<int32_t, engine::Color> colours;
};

// The game's car colours (ids 1 to 8) and its hidden-colour grey, as the skins hold them.
CarPalette GameCarPalette();

struct DrawnColour {
  int32_t colour = CarPalette::kNoCarColour;  // the car colour most points show (a quarter at least)
  int points = 0;                             // points of the body's top on the picture
  int votes = 0;                              // points that show `colour`
  engine::Color32 sample;                     // one pixel that showed it
  std::string Describe() const;
};

// Reads the last picture the harness drew (GameHarness::Draw) over the car's body.
DrawnColour ReadDrawnColour(const GameHarness& game, const engine::Camera& camera, PlayerControl& car,
                            const CarPalette& palette);

}  // namespace testsupport
