// This file names no framework module type: what it finds, the start-up registered.
#include <gtest/gtest.h>

#include <string>

#include "framework/boot/GameFrameEntry.h"
#include "game/Startup.h"
#include "tests/support/EngineHarness.h"

namespace {

const char* const kModules[] = {"VersionMondule", "AssetbundleModule", "ResourcesModule",
                                "ProcedureManager", "FsmManager", "ObjectPoolManager",
                                "TimeModule", "LangModule", "MineGameLogicModule"};

TEST(Startup, RegistersEveryFrameworkModule) {
  testsupport::EngineHarness h;
  StartupOptions options;
  options.firstScene.clear();
  auto program = GameProgram::Start(h.Engine(), options);
  for (const char* m : kModules) {
    const std::string name = std::string("GameFrame.") + m;
    EXPECT_TRUE(GameFrame::GameFrameEntry::HasModuleType(name)) << name;
    GameFrame::GameFrameModule* module = GameFrame::GameFrameEntry::GetModule(name);
    ASSERT_NE(module, nullptr) << name;
    EXPECT_EQ(module->ModuleTypeName(), name);
  }
  ResetProgramState();
}

}  // namespace
