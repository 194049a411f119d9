#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// One immersive ad placement of the configuration asset.
struct ImmersiveAdData {
  std::string placement;  // "Ad1"
  int32_t scene = 0;      // the platform's ad scene and id of the placement
  int32_t id = 0;
};

// The ad shown in one window's ad area: a pooled canvas object under the area.
class NUVImmersiveAd : public engine::Behaviour {
 public:
  const std::string& Placement() const { return placement_; }
  // The platform's widget index; -1 while nothing is shown.
  int32_t WidgetIndex() const { return index_; }
  // Takes the ad off the interface and returns its canvas object to its pool.
  void RecycleCanvasADObj();

 private:
  friend class ImmersiveAdManager;
  std::string placement_;
  int32_t index_ = -1;
};

// The immersive in-game ad placements and the pools of their canvas objects.
class ImmersiveAdManager {
 public:
  static ImmersiveAdManager& instance();
  static void Reset();

  // Replaces the placements from the configuration asset's JSON text
  // ({"placements": [{"placement", "scene", "id"}]}); false (placements kept) when it does not parse.
  bool LoadConfig(const std::string& text);
  // The placement's data, or none.
  const ImmersiveAdData* GetAdData(std::string_view placement) const;
  // Shows the placement's ad over `area` when the platform has one ready; the ad, or null.
  NUVImmersiveAd* ShowAd(std::string_view placement, engine::RectTransform& area);
  // Free canvas objects of the placement's pool.
  size_t PooledCount(std::string_view placement) const;

 private:
  friend class NUVImmersiveAd;
  void Recycle(NUVImmersiveAd& ad);
  engine::GameObject* PoolRoot();

  std::map<std::string, ImmersiveAdData, std::less<>> placements_;
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> pools_;
  engine::Ref<engine::GameObject> poolRoot_;
};

// Sets the immersive ads up from the named configuration asset, read from the built-in content.
class NUVImmersiveAdHandle {
 public:
  static bool Initialization(const std::string& assetName);
};
