#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers, by name and id, in drawing order: the one
// list that canvases and renderers sort by. "Default" (id 0) always exists;
// a name or id that was never added reads as Default. Ids stay with their
// names when the order changes.
class SortingLayer {
 public:
  static int NameToID(std::string_view name);
  static std::string IDToName(int id);
  // Position in the drawing order (Default's for an unknown id or name).
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(std::string_view name);
  // Appends a layer after the existing ones and returns its id (its existing id when present).
  static int Add(std::string_view name);
  // Replaces the drawing order with `names` ("Default" first when not listed);
  // known names keep their ids, new ones get new ids.
  static void SetLayers(const std::vector<std::string>& names);
  // The names in drawing order.
  static std::vector<std::string> Layers();
  // Only Default again; the start-up and the harness call it.
  static void Reset();
};

}  // namespace engine
