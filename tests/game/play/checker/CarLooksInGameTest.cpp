// The four looks a player tells cars apart by, on one board of the running
// game: a hidden colour (grey, a question mark), a revealed one (its colour,
// the arrow), a frozen car (the ice shell, its lock and count, no arrow) and a
// thawed one (no ice, the arrow back).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/autoplay/LevelPlay.h"
#include "app/autoplay/LevelTapPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/PlayerControl.h"
#include "tests/support/ContentPack.h"
#include "tests/support/DrawnColour.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelChecker.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempDir.h"

using namespace testsupport;

namespace {

std::string Car(int id, const char* pos, int colour, bool shown, int freeze) {
  return R"({"id":)" + std::to_string(id) + R"(,"level_id":1,"model_id":101,"pos":")" + pos +
         R"(","dir":"up","colorID":)" + std::to_string(colour) + R"(,"isShowColor":)" + (shown ? "1" : "0") +
         R"(,"inverse":0,"rot":"0;0;0","layer":0,"freezeUnlockCount":)" + std::to_string(freeze) + "}";
}

std::string ArrowSprite(PlayerControl& car) {
  engine::Transform* a = car.arrow();
  auto* r = a ? a->GetComponent<engine::SpriteRenderer>() : nullptr;
  return r && r->GetSprite() ? r->GetSprite()->name : "";
}

bool ArrowShown(PlayerControl& car) { return car.arrow() && car.arrow()->gameObject()->ActiveInHierarchy(); }

std::string IceCount(PlayerControl& car) {
  engine::GameObject* ice = car.iceShell();
  engine::Transform* t = ice ? ice->transform()->Find("lock/freezeUnlockCount") : nullptr;
  auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
  return text && text->gameObject()->ActiveInHierarchy() ? text->GetText() : "";
}

TEST(CarLooksInGame, HiddenRevealedFrozenAndThawedCarsLookApart) {
  // Level 1 as a board of two columns behind a free car each, and two frozen cars.
  TempDir dir;
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(ShippedContentDir(), content, std::filesystem::copy_options::recursive);
  enum { kFree = 1, kRevealed, kBlocker, kHidden, kThawed, kFrozen };
  WriteText(content / "config/LevelsBConfig/Config/LevelGenerateRule1Config.bytes",
            "{\"Datas\":[" + Car(kFree, "-2.5;-12", 1, true, 0) + "," + Car(kRevealed, "-2.5;-17", 2, false, 0) +
                "," + Car(kBlocker, "2.5;-12", 3, true, 0) + "," + Car(kHidden, "2.5;-17", 4, false, 0) + "," +
                Car(kThawed, "-7.5;-12", 5, true, 1) + "," + Car(kFrozen, "7.5;-12", 6, true, 3) + "]}");

  bool looked = false;
  CheckCase c;
  c.contentDir = content.string();
  c.beforeTap = [&](GameHarness& game, size_t) {
    looked = true;
    std::map<int32_t, PlayerControl*> cars = autoplay::CarsOnBoard();
    engine::Camera* camera = GameManager::Instance()->mainCamera();
    EXPECT_EQ(cars.size(), 6u);
    if (cars.size() != 6 || !camera) return false;
    PlayerControl &revealed = *cars[kRevealed], &hidden = *cars[kHidden];
    PlayerControl &thawed = *cars[kThawed], &frozen = *cars[kFrozen];

    // As the level starts.
    EXPECT_EQ(ArrowSprite(revealed), "Question");
    EXPECT_EQ(ArrowSprite(*cars[kFree]), "Arrow");
    for (PlayerControl* ice : {&thawed, &frozen}) {
      EXPECT_NE(ice->iceShell(), nullptr) << "no " << ice->iceModelName();
      if (!ice->iceShell()) return false;
      EXPECT_TRUE(ice->iceShell()->ActiveSelf());
      EXPECT_FALSE(ArrowShown(*ice));
    }
    EXPECT_EQ(IceCount(thawed), "1");
    EXPECT_EQ(IceCount(frozen), "3");

    // The free car in front of the first hidden one leaves: that one's way is
    // clear and its colour shows; every frozen count drops by one.
    const engine::Vector3 at = autoplay::CarTapPoint(*cars[kFree], *camera);
    game.TapAt(at.x, at.y);
    EXPECT_TRUE(game.StepUntil([&] { return revealed.showColor && thawed.freezeUnlockCount == 0; }, 900));
    game.StepSeconds(2);  // the reveal and thaw effects end

    EXPECT_EQ(ArrowSprite(revealed), "Arrow");
    EXPECT_EQ(ArrowSprite(hidden), "Question");
    EXPECT_FALSE(hidden.showColor);
    EXPECT_FALSE(thawed.iceShell()->ActiveSelf());
    EXPECT_TRUE(ArrowShown(thawed));
    EXPECT_TRUE(frozen.iceShell()->ActiveSelf());
    EXPECT_FALSE(ArrowShown(frozen));
    EXPECT_EQ(IceCount(frozen), "2");

    // The picture: the hidden car in the one grey, the others in their colours.
    game.Draw();
    const CarPalette palette = GameCarPalette();
    const struct {
      PlayerControl* car;
      int32_t colour;
    } drawn[] = {{&hidden, CarPalette::kHiddenGrey}, {&revealed, 2}, {cars[kBlocker], 3}, {&thawed, 5}};
    for (const auto& d : drawn) {
      const DrawnColour seen = ReadDrawnColour(game, *camera, *d.car, palette);
      EXPECT_EQ(seen.colour, d.colour) << "car " << d.car->carId << " is drawn in " << seen.Describe();
    }
    // The frozen car's colour shows through its ice, paler, not in the plain colour.
    EXPECT_NE(ReadDrawnColour(game, *camera, frozen, palette).colour, 6);

    const engine::Vector3 left = autoplay::CarTapPoint(thawed, *camera);
    const engine::Vector3 right = autoplay::CarTapPoint(frozen, *camera);
    const engine::Vector3 back = autoplay::CarTapPoint(hidden, *camera);
    game.SaveClosePng("car-looks-board", {(left.x + right.x) / 2, (left.y + back.y) / 2},
                      int(right.x - left.x) + 160, 2);
    return false;
  };
  const CheckOutcome outcome = CheckLevelInGame(c);
  EXPECT_TRUE(looked) << outcome.failure;
}

}  // namespace
