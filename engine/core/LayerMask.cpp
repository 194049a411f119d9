/*
 * Translates between layer names and numbers through one table of 32 strings, filled with the
 * built-in names at first use.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them, layer 3 by default.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int32_t mask = 0;
  // An unknown name gives -1, for which Bit returns 0. "Water" and "UI" give 16 | 32 = 48.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Names()[layer] = std::string(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace engine
