/*
 * The getters read fixed slots of one shared name list, so its order must match the indexes they
 * pass.
 */
#include "game/play/sidemode/WbjLayConst.h"

#include "game/play/board/BoardHelpers.h"

namespace {

NamedLayers<5>& Layers() {
  // Built on the first call, then shared by later ones.
  static NamedLayers<5> layers({"GamePlayer2", "Scenes1", "Scenes3", "Scenes2", "Scenes4"});
  return layers;
}

}  // namespace

int WbjLayConst::playerLay() { return Layers().Get(0); }
int WbjLayConst::npcLay() { return Layers().Get(1); }
int WbjLayConst::wallLay() { return Layers().Get(2); }
int WbjLayConst::RoadCenterLay() { return Layers().Get(3); }
int WbjLayConst::OtherLay() { return Layers().Get(4); }
void WbjLayConst::Reset() { Layers().Reset(); }
