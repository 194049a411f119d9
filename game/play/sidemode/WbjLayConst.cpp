#include "game/play/sidemode/WbjLayConst.h"

#include "engine/core/LayerMask.h"

namespace {

struct LayerCache {
  int player = -2, npc = -2, wall = -2, road = -2, other = -2;
};
LayerCache& Cache() {
  static LayerCache c;
  return c;
}
int Lookup(int& slot, const char* name) {
  if (slot == -2) slot = engine::LayerMask::NameToLayer(name);
  return slot;
}

}  // namespace

int WbjLayConst::playerLay() { return Lookup(Cache().player, "GamePlayer2"); }
int WbjLayConst::npcLay() { return Lookup(Cache().npc, "Scenes1"); }
int WbjLayConst::wallLay() { return Lookup(Cache().wall, "Scenes3"); }
int WbjLayConst::RoadCenterLay() { return Lookup(Cache().road, "Scenes2"); }
int WbjLayConst::OtherLay() { return Lookup(Cache().other, "Scenes4"); }
void WbjLayConst::Reset() { Cache() = LayerCache{}; }
