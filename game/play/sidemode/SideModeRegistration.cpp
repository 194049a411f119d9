/*
 * Registers the side mode's component types with the component factory, partly through each type's
 * own register function and partly here. NPCControl and Obstacle are registered with a null field
 * reader, so no template fields are read for them.
 */
#include "game/play/sidemode/SideModeRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "game/play/sidemode/GameEmoji.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/Obstacle.h"
#include "game/play/sidemode/WbjGateMono.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/WbjSceneGenerate.h"

void RegisterSideModeTypes() {
  RegisterSceneControlTypes();
  RegisterSideModeCarTypes();
  RegisterGateTypes();
  RegisterGameEmojiType();
  RegisterWbjSceneGenerate();
  engine::ComponentFactory::Register<NPCControl>("NPCControl", nullptr);
  engine::ComponentFactory::Register<Obstacle>("Obstacle", nullptr);
}
