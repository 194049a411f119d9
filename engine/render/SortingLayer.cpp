/*
 * One process-wide list holds the layers, and a layer's index in it is its place in the drawing
 * order, while its id stays with its name. Name lookups go to an id first, and ids are then turned
 * into an index by a linear scan. Unknown input falls back to id 0, the Default entry.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {

namespace {

struct Layer {
  std::string name;
  int id;
};

struct Table {
  std::vector<Layer> order{{"Default", 0}};
  int nextId = 1;
};

Table& T() {
  static Table t;
  return t;
}

// The pointer leads into the order vector, so it holds only until that vector grows or is
// replaced; callers copy the id out at once.
const Layer* ByName(std::string_view name) {
  for (const Layer& l : T().order)
    if (l.name == name) return &l;
  return nullptr;
}

int IndexOfId(int id) {
  auto& o = T().order;
  for (size_t i = 0; i < o.size(); ++i)
    if (o[i].id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

int SortingLayer::NameToID(std::string_view name) {
  const Layer* l = ByName(name);
  return l ? l->id : 0;
}

std::string SortingLayer::IDToName(int id) {
  int i = IndexOfId(id);
  return i < 0 ? std::string("Default") : T().order[static_cast<size_t>(i)].name;
}

int SortingLayer::GetLayerValueFromID(int id) {
  int i = IndexOfId(id);
  // Default need not come first, so its index is looked up: after SetLayers({"Back", "Default"})
  // an unknown id gives 1.
  return i < 0 ? IndexOfId(0) : i;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

int SortingLayer::Add(std::string_view name) {
  if (const Layer* l = ByName(name)) return l->id;
  Table& t = T();
  t.order.push_back({std::string(name), t.nextId++});
  return t.order.back().id;
}

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  Table& t = T();
  // Built aside because ByName must still see the old table to find the ids of known names.
  std::vector<Layer> order;
  auto add = [&](const std::string& name) {
    if (std::any_of(order.begin(), order.end(), [&](const Layer& l) { return l.name == name; })) return;
    const Layer* known = ByName(name);
    order.push_back({name, known ? known->id : t.nextId++});
  };
  if (std::find(names.begin(), names.end(), "Default") == names.end()) add("Default");
  for (const auto& n : names) add(n);
  t.order = std::move(order);
}

std::vector<std::string> SortingLayer::Layers() {
  std::vector<std::string> out;
  for (const Layer& l : T().order) out.push_back(l.name);
  return out;
}

void SortingLayer::Reset() { T() = Table{}; }

}  // namespace engine
