#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/PackagePacker.h"
#include "framework/resources/YOResourcesModule.h"
#include "framework/storage/AppSetting.h"
#include "tests/support/EngineHarness.h"

namespace testsupport {

// Packs `content` as the shipped package build of the running game and
// initialises the package resource module in offline play on it, the way a
// game in the package mode starts. Turns the package mode on first. Null
// (and a test failure) when it does not initialise.
inline GameFrame::YOResourcesModule* StartOfflinePackage(EngineHarness& h, const std::filesystem::path& content,
                                                         GameFrame::PackagePackOptions options = {}) {
  GameFrame::AppSetting::UseNewRes = true;
  options.contentDir = content.string();
  options.outDir = (std::filesystem::path(engine::Application::StreamingAssetsPath()) /
                    GameFrame::AppSetting::PlatformName() / GameFrame::AppSetting::MineGameName())
                       .string();
  options.packageName = GameFrame::AppSetting::MineGameName();
  auto packed = GameFrame::PackPackage(options);
  if (!packed.ok) {
    ADD_FAILURE() << "the package does not pack: " << packed.error;
    return nullptr;
  }
  auto* module = GameFrame::GameFrameEntry::GetModule<GameFrame::YOResourcesModule>();
  bool done = false;
  GameFrame::GameFrameEntry::Initialize(module, [&] { done = true; },
                                        {GameFrame::PackagePlayMode::Offline, GameFrame::TeamType::Team3});
  for (int i = 0; i < 120 && !done; ++i) h.Step();
  if (!done || !module->IsInitialized) {
    ADD_FAILURE() << "the package resource module does not initialise";
    return nullptr;
  }
  return module;
}

}  // namespace testsupport
