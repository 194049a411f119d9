#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/resources/ResLoadHelper.h"

namespace GameFrame {
class ResLoader;
class ResourcesInfo;
}  // namespace GameFrame

// Loads a group of assets through the resource module; its owner waits
// until every one of them has arrived.
class ResLoaderGroup_Proj_Wbj {
 public:
  // Starts a load and answers its loader (may be null); the handler is called once.
  using LoadFn = std::function<GameFrame::ResLoader*(const std::string&, GameFrame::LoadAssetCompleteHandler)>;

  // Loads through the running resource module; without one every load fails.
  ResLoaderGroup_Proj_Wbj();
  explicit ResLoaderGroup_Proj_Wbj(LoadFn load);

  // Starts loading the asset unless the group already has it.
  void Add(const std::string& assetName);
  // Resumes once a frame until every load is complete; an empty group ends at once.
  engine::Routine SetUpWaitComplete();
  bool AllComplete() const { return allComplete_; }

  // The loaded assets by name; a failed load has no entry.
  std::map<std::string, GameFrame::ResourcesInfo*> dicResources;

 private:
  struct LoadRecord {
    std::string assetName;
    GameFrame::ResLoader* loader = nullptr;
    // Set by the load's one callback, with or without a result: the loader
    // may not outlive its load, and a failed load must still end the wait.
    bool complete = false;
  };
  void OnLoadComplete(const std::string& assetName, GameFrame::ResourcesInfo* info);
  void Evaluate();

  LoadFn load_;
  std::map<std::string, LoadRecord> loads_;
  bool allComplete_ = false;
  // Callbacks that arrive after the group is gone are dropped.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
