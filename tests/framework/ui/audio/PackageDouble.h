/*
 * Stands in for the package resource system and for the configuration source in the audio tests. A
 * load records its location, then either delivers at once or queues the delivery until Deliver()
 * is called. Delivery looks the clip up, wraps it in a new handle, keeps that handle and passes it
 * to the callback. Handles count their first release into the double's own counter, so the double
 * has to outlive them.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "framework/data/ConfigTextSource.h"
#include "framework/resources/PackageResources.h"

namespace audiotest {

// The package resource mode as a double: silent clips of set lengths by
// location, handed over at once or when the test says, with every handle's
// release counted.
class PackageDouble : public GameFrame::IPackageResources {
 public:
  class Handle : public GameFrame::IPackageLoadHandle {
   public:
    explicit Handle(std::shared_ptr<engine::Asset> a, int* releases) : asset_(std::move(a)), releases_(releases) {}
    std::shared_ptr<engine::Asset> MainObject() const override { return released_ ? nullptr : asset_; }
    engine::GameObject* Instantiate(bool) override { return nullptr; }
    // Only the first call counts, so a test that expects one release checks that the asset came
    // back, not how often Release() was called.
    void Release() override {
      if (released_) return;
      released_ = true;
      ++*releases_;
    }
    bool IsReleased() const override { return released_; }

   private:
    std::shared_ptr<engine::Asset> asset_;
    int* releases_;
    bool released_ = false;
  };

  // A clip of `seconds` at `location` (lower-cased resource path).
  void AddClip(const std::string& location, float seconds) {
    // At a rate of 8000, 1.0 second becomes 8000 samples; the cast drops any fraction of a sample.
    auto clip = engine::AudioClip::Create(location, static_cast<int64_t>(seconds * 8000), 1, 8000);
    assets[location] = std::make_shared<engine::SoundAsset>(location, clip);
  }
  GameFrame::PackageHandle LoadPrefab(const std::string&, std::function<void(GameFrame::PackageHandle)>,
                                      GameFrame::ModuleArgs) override {
    return nullptr;
  }
  void LoadAsset(const std::string& location, std::function<void(GameFrame::PackageHandle)> onLoaded,
                 GameFrame::ModuleArgs) override {
    requested.push_back(location);
    // The lookup happens on delivery, not on request, so a clip added while the load is held is
    // still found.
    auto deliver = [this, location, onLoaded] {
      auto it = assets.find(location);
      // Stays null for a location without a clip; the null is recorded and the callback still runs
      // with it.
      GameFrame::PackageHandle h;
      if (it != assets.end()) h = std::make_shared<Handle>(it->second, &releases);
      handles.push_back(h);
      if (onLoaded) onLoaded(h);
    };
    if (holdLoads) waiting.push_back(deliver);
    else deliver();
  }
  void GetSpriteByTexture(const std::string&, std::function<void(GameFrame::PackageHandle)>) override {}
  void UnloadUnusedAssets() override {}
  std::string GetBundleName(const std::string& location) override { return "pack_" + location + ".bundle"; }
  // Hands over every held load.
  void Deliver() {
    // The queue is moved out first, so a callback that starts another held load adds to a fresh
    // queue instead of the one being walked. That load waits for the next Deliver().
    auto w = std::move(waiting);
    waiting.clear();
    for (auto& d : w) d();
  }

  std::map<std::string, std::shared_ptr<engine::Asset>> assets;
  std::vector<std::string> requested;
  std::vector<GameFrame::PackageHandle> handles;
  std::vector<std::function<void()>> waiting;
  bool holdLoads = false;
  int releases = 0;
};

// Tables by name.
class TextMap : public GameFrame::IConfigTextSource {
 public:
  // The transparent comparator lets LoadText() search with a string_view without building a
  // string.
  std::map<std::string, std::string, std::less<>> texts;
  std::optional<std::string> LoadText(std::string_view name) override {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace audiotest
