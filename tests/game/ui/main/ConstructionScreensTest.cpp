// The scene-construction windows as a player reaches them: the island in the
// home screen, the full construction view, the build button, the island list.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/construction/SceneConstructionFacade.h"
#include "game/ui/main/construction/SceneConstructionUI.h"
#include "tests/game/ui/main/ScreenFixture.h"

namespace {

class ConstructionScreensTest : public screentest::ScreenFixture {
 protected:
  SceneConstructionUI* Window() { return dynamic_cast<SceneConstructionUI*>(UI()->GetUI("SceneConstructionUI")); }
  bool StageShown() {
    return game->StepUntil([&] { return Window() && Window()->Presenter() && Window()->Presenter()->StageShown(); });
  }
};

TEST_F(ConstructionScreensTest, Smoke) {
  ASSERT_TRUE(BootAtLevel(12));
  ASSERT_TRUE(WaitOpen("HomeUI"));
  ASSERT_TRUE(WaitOpen("SceneConstructionUI"));
  const bool shown = StageShown();
  if (!shown) for (auto& l : game->Log().Lines()) if (l.find("建造") != std::string::npos || l.find("rror") != std::string::npos || l.find("Prefab") != std::string::npos) printf("%s\n", l.c_str());
  ASSERT_TRUE(shown);
  game->Step(5);
  game->SavePng("construction-smoke-embedded");
  Window()->ShowOtherContent();
  game->Step(5);
  game->SavePng("construction-smoke-full");
}

}  // namespace
