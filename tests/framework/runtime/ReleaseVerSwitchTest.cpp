/*
 * Checks that a ReleaseVerSwitch component leaves its object active only when the build is no
 * version package and the platform reports a debug build. Each case sets both flags before the
 * component exists, steps one frame and reads the object's active state. It then flips both flags
 * and steps again, to show that the first decision stands.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/Services.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/ReleaseVerSwitch.h"
#include "framework/storage/AppSetting.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// A platform that calls its build a debug build or not.
struct BuildSdk : IPlatformSDKService {
  bool debug = false;
  bool IsDebugVer() override { return debug; }
};

TEST(ReleaseVerSwitch, ShowsItsObjectOnlyInTestBuildsAndDecidesOnce) {
  struct Case {
    const char* name;
    bool versionPackage, debugBuild, shown;
  };
  for (const Case& c : {Case{"release package", true, true, false}, Case{"release build", false, false, false},
                        Case{"test build", false, true, true}}) {
    SCOPED_TRACE(c.name);
    testsupport::EngineHarness h;
    AppSetting::ResetForTests();
    AppSetting::IsVersionPackage = c.versionPackage;
    BuildSdk sdk;
    sdk.debug = c.debugBuild;
    // sdk is declared before reg, so it is destroyed after the registration that refers to it.
    auto reg = Services::Register<IPlatformSDKService>(sdk);
    auto* go = engine::GameObject::Create("TesterOnly");
    go->AddComponent<ReleaseVerSwitch>();
    h.Step();
    EXPECT_EQ(go->ActiveSelf(), c.shown);
    // A later change of the build flag is not followed.
    AppSetting::IsVersionPackage = !c.versionPackage;
    sdk.debug = !c.debugBuild;
    h.Step(3);
    EXPECT_EQ(go->ActiveSelf(), c.shown);
    AppSetting::ResetForTests();
  }
}

}  // namespace
