#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One object the engine holds, as a memory snapshot lists it.
struct HeldObject {
  std::string name;
  std::string type;  // "GameObject", a component's type, "Texture2D", "Mesh", ...
  int64_t bytes = 0; // estimated
};

// The objects the engine holds: every scene object with its components, and
// the resources that announce themselves. Snapshots walk it once.
class ObjectRegistry {
 public:
  using Source = std::function<void(std::vector<HeldObject>&)>;
  // Everything held now, in no particular order.
  static std::vector<HeldObject> Snapshot();
  // The objects of one type only.
  static std::vector<HeldObject> Snapshot(std::string_view type);
  // Another source of held objects (a resource cache); returns its token.
  static uint64_t AddSource(Source source);
  static void RemoveSource(uint64_t token);
  // Replaces every source, the scenes' included (tests); empty restores them.
  static void SetOverride(Source source);
};

}  // namespace engine
