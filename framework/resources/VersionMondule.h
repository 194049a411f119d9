#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/resources/PatchManifest.h"

namespace GameFrame {

// Delivery type of a game's store asset pack.
enum class GPAssetPackType : int { Disable = 0, InstallTime = 1, FastFollow = 2, Ondemand = 3 };
const char* ToLogString(GPAssetPackType t);

// What the version module asks of the platform SDK about store asset packs.
// The SDK layer registers its implementation; until then there is no pack.
class IAssetPackService {
 public:
  virtual ~IAssetPackService() = default;
  // Whether the facade has read its game table.
  virtual bool IsGameInfoLoaded() { return true; }
  virtual GPAssetPackType GetGameAssetType(const std::string& gameName) { return GPAssetPackType::Disable; }
  // The folder of the game's pack; empty while the pack is not there.
  virtual std::string GetGoogleAssetPath(const std::string& moduleName) { return {}; }
};

// The first module of start-up: loads the keyword table and the project
// settings, waits for the platform's game table, and finds where the game's
// bundles are (inside the app with "ABFiles.txt", or in a store asset pack).
class VersionMondule : public GameFrameModule {
 public:
  int Priority() const override { return 130; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override {}
  void Shutdown() override;

  std::shared_ptr<IBundleServices> bundleServices;
  std::string googleDeliveryRootPath;

  // Readers of the shipped file lists by game name, kept for the process.
  static std::map<std::string, std::shared_ptr<IBundleServices>>& fileListCache();
  static void SetAssetPackService(IAssetPackService* service);
  static IAssetPackService* AssetPackService();

 private:
  engine::Routine VersionInitRoutine();
  engine::Routine StreamingFileListRoutine();
  void OnFileListReady();
  void Complete(const std::string& closingLine);
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameFrame
