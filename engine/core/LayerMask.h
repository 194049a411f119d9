#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 physics layers as bits. The layer names are the project's
// layer settings: process-wide, set once at start-up (SetLayerName).
struct LayerMask {
  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t v) : value(v) {}  // NOLINT: reads like the int it stands for
  constexpr operator int32_t() const { return value; }  // NOLINT

  static constexpr int kLayerCount = 32;

  // The layer number of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The name of a layer, empty for an unnamed or invalid layer.
  static std::string LayerToName(int layer);
  // The mask of every named layer in the list; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (0..31); an empty name clears it. Invalid layers are ignored.
  static void SetLayerName(int layer, std::string_view name);
  // Restores the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI).
  static void ResetLayerNames();

  static constexpr int32_t Bit(int layer) { return layer >= 0 && layer < kLayerCount ? int32_t(uint32_t(1) << layer) : 0; }
  constexpr bool Contains(int layer) const { return (value & Bit(layer)) != 0; }
};

}  // namespace engine
