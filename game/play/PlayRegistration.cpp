/*
 * Enters the gameplay types in the engine's component factory and the model register so they can
 * be created by name, and puts the play library's replaceable state back to its starting point.
 * Helpers register the board, road mesh, scene anchor and side mode types. A reset covers the
 * loader factory and the cached layer numbers; it undoes no registration.
 */
#include "game/play/PlayRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "framework/data/ModelRegister.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/ChainGenerator.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/UFOMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelLoader.h"
#include "game/play/level/LevelSceneAnchors.h"
#include "game/play/level/LevelServices.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "game/play/sidemode/SideModeRegistration.h"

void RegisterPlayTypes() {
  GameFrame::RegisterModel<LevelDatamanager>();
  RegisterBoardHelperTypes();
  // The string is the key the factory sees, so it keeps its exact spelling even if the C++ class
  // is renamed.
  engine::ComponentFactory::Register<PlayerControl>("PlayerControl", nullptr);
  engine::ComponentFactory::Register<ParkingMono>("ParkingMono", nullptr);
  engine::ComponentFactory::Register<ConveyorBeltMono>("ConveyorBeltMono", nullptr);
  engine::ComponentFactory::Register<CarPortMono>("CarPortMono", nullptr);
  engine::ComponentFactory::Register<ChainGenerator>("ChainGenerator", nullptr);
  RegisterRoadMeshGenerate();
  RegisterLevelSceneAnchors();
  engine::ComponentFactory::Register<GameManager>("GameManager", nullptr);
  engine::ComponentFactory::Register<ParkingControl>("ParkingControl", nullptr);
  engine::ComponentFactory::Register<WaitCarPensonGenerate>("WaitCarPensonGenerate", nullptr);
  engine::ComponentFactory::Register<WaitCarPerson>("WaitCarPerson", nullptr);
  engine::ComponentFactory::Register<UFOMono>("UFOMono", nullptr);
  RegisterSideModeTypes();
}

void ResetPlayState() {
  // Installs a factory, not a loader: a LevelLoader is built only when the factory is called.
  LevelServices::SetLoaderFactory([] { return std::make_unique<LevelLoader>(); });
  LayConst::Reset();
}
