#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace engine {

// Sprites packed together, found by name. Loaded atlases are also kept in a
// process-wide table by atlas name, so screens can ask for "GameUI"/"Arrow".
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // A later sprite with the same name replaces the earlier one.
  void Add(std::shared_ptr<Sprite> sprite);
  // Empty when the atlas has no sprite of that name (a trailing "(Clone)" is ignored).
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }
  bool CanBindTo(const Sprite* sprite) const;

  // The table of loaded atlases.
  static void Register(std::shared_ptr<SpriteAtlas> atlas);
  static void Unregister(std::string_view name);
  static std::shared_ptr<SpriteAtlas> Find(std::string_view name);
  static std::shared_ptr<Sprite> FindSprite(std::string_view atlas, std::string_view sprite);
  static void ClearRegistry();

 private:
  std::string name_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

// Where a sprite whose atlas is named by tag alone asks for that atlas while
// it is not in memory. Whoever answers calls the callback (with an empty
// atlas when it has none); a request nobody listens to stays unanswered.
class SpriteAtlasManager {
 public:
  using Answer = std::function<void(std::shared_ptr<SpriteAtlas>)>;
  static Event<const std::string&, const Answer&>& atlasRequested();
  // The atlas at once when it is in the table, else the request raised.
  static void RequestAtlas(const std::string& tag, Answer answer);
};

}  // namespace engine
