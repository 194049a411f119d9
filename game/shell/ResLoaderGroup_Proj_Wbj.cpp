/*
 * Starts asset loads by name and collects their results, so that one coroutine can wait for the
 * whole group. Add enters a record and calls the load function, whose callback reaches
 * OnLoadComplete to mark that record and store a non-null result. Evaluate derives the group's
 * flag from the records, and SetUpWaitComplete checks it once a frame.
 */
#include "game/shell/ResLoaderGroup_Proj_Wbj.h"

#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/ResourcesModule.h"

using GameFrame::ResLoader;
using GameFrame::ResourcesInfo;

ResLoaderGroup_Proj_Wbj::ResLoaderGroup_Proj_Wbj()
    : ResLoaderGroup_Proj_Wbj([](const std::string& name, GameFrame::LoadAssetCompleteHandler done) -> ResLoader* {
        auto* module = GameFrame::GameFrameEntry::HaveModule<GameFrame::ResourcesModule>();
        if (!module) {
          GameFrame::CLog::Error("ResLoaderGroup: no resources module to load " + name);
          // Answers the handler as well as the caller: a record that never completes would hold
          // SetUpWaitComplete forever.
          done(nullptr);
          return nullptr;
        }
        return module->LoadAsset(name, std::move(done));
      }) {}

ResLoaderGroup_Proj_Wbj::ResLoaderGroup_Proj_Wbj(LoadFn load) : load_(std::move(load)) {}

void ResLoaderGroup_Proj_Wbj::Add(const std::string& assetName) {
  if (loads_.count(assetName)) return;
  // Entered before the load starts: a bundle already loaded calls back at once.
  loads_[assetName].assetName = assetName;
  std::weak_ptr<int> alive = life_;
  ResLoader* loader = load_(assetName, [this, alive, assetName](ResourcesInfo* info) {
    if (alive.lock()) OnLoadComplete(assetName, info);
  });
  if (auto it = loads_.find(assetName); it != loads_.end()) it->second.loader = loader;
}

void ResLoaderGroup_Proj_Wbj::OnLoadComplete(const std::string& assetName, ResourcesInfo* info) {
  auto it = loads_.find(assetName);
  // A repeated callback is ignored, so the first outcome for a name stands.
  if (it == loads_.end() || it->second.complete) return;
  it->second.complete = true;
  if (info) dicResources.try_emplace(assetName, info);
  else GameFrame::CLog::Error("ResLoaderGroup: " + assetName + " failed to load");
  Evaluate();
}

void ResLoaderGroup_Proj_Wbj::Evaluate() {
  allComplete_ = true;
  for (const auto& [name, record] : loads_) {
    if (!record.complete) {
      allComplete_ = false;
      return;
    }
  }
}

engine::Routine ResLoaderGroup_Proj_Wbj::SetUpWaitComplete() {
  // An empty group gets no callback, so without this first check its flag would still be false and
  // cost a frame.
  Evaluate();
  while (!allComplete_) {
    co_await engine::NextFrame{};
    Evaluate();
  }
}
