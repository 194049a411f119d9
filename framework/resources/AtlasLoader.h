#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteAtlas.h"

namespace GameFrame {

// Answers the engine's sprite-atlas requests in the older resource mode: from
// the first pack or a loaded bundle at once, else after loading the atlas's
// bundle. Placed by content; every enabled one answers every request.
class AtlasLoader : public engine::Behaviour {
 public:
  // While true every request goes unanswered.
  static inline bool IsDisabled = false;
  // Whether a request that memory cannot answer starts a load (else it is answered with nothing).
  bool isAutoLoaderAtlas = true;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void OnAtlasRequested(const std::string& tag, const engine::SpriteAtlasManager::Answer& callback);
  static std::shared_ptr<engine::SpriteAtlas> LoadAtlasFromLoadedBundle(const std::string& bundleName,
                                                                        const std::string& atlasName);
  bool Subscribed() const { return token_ != 0; }

 private:
  engine::Event<const std::string&, const engine::SpriteAtlasManager::Answer&>::Token token_ = 0;
};

// Makes the component known to templates and scenes.
void RegisterAtlasLoader();

}  // namespace GameFrame
