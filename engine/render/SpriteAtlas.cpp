/*
 * Keeps sprites by name inside an atlas and atlases by name in a process-wide table. FindSprite
 * goes through both levels and gives null when either name is missing. RequestAtlas answers from
 * the same table first and raises the event only when the atlas is not registered there.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <map>
#include <memory>

namespace engine {

namespace {
// Never destroyed: bundles kept by other statics unregister their atlases
// while the program exits, after a destroyed table would be gone.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Table() {
  using Map = std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>;
  static Map& table = *std::make_unique<Map>().release();
  return table;
}
// Strips one trailing "(Clone)", so "Arrow(Clone)" is looked up as "Arrow". The result still views
// the caller's characters.
std::string_view Bare(std::string_view name) {
  constexpr std::string_view clone = "(Clone)";
  if (name.size() >= clone.size() && name.substr(name.size() - clone.size()) == clone)
    name.remove_suffix(clone.size());
  return name;
}
}  // namespace

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  for (auto& s : sprites_)
    if (s->name == sprite->name) {
      // Replaced in its own slot, so the order of GetSprites() stays as it was.
      s = std::move(sprite);
      return;
    }
  sprites_.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  name = Bare(name);
  for (auto& s : sprites_)
    if (s->name == name) return s;
  return nullptr;
}

// Compares by identity: another sprite object with the same name does not count.
bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
  return sprite && std::any_of(sprites_.begin(), sprites_.end(), [&](const auto& s) { return s.get() == sprite; });
}

void SpriteAtlas::Register(std::shared_ptr<SpriteAtlas> atlas) {
  // The key is the name at this moment; a later SetName leaves the entry under the old one.
  if (atlas) Table().insert_or_assign(atlas->Name(), std::move(atlas));
}

void SpriteAtlas::Unregister(std::string_view name) {
  auto it = Table().find(name);
  if (it != Table().end()) Table().erase(it);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> SpriteAtlas::FindSprite(std::string_view atlas, std::string_view sprite) {
  auto a = Find(atlas);
  return a ? a->GetSprite(sprite) : nullptr;
}

void SpriteAtlas::ClearRegistry() { Table().clear(); }

Event<const std::string&, const SpriteAtlasManager::Answer&>& SpriteAtlasManager::atlasRequested() {
  static Event<const std::string&, const Answer&> requested;
  return requested;
}

void SpriteAtlasManager::RequestAtlas(const std::string& tag, Answer answer) {
  if (auto atlas = SpriteAtlas::Find(tag)) {
    answer(std::move(atlas));
    return;
  }
  // Listeners get a reference to this function's own parameter, so one that answers later must
  // keep a copy.
  atlasRequested().Invoke(tag, answer);
}

}  // namespace engine
