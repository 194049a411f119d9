/*
 * Connects the shell to the framework and engine in one call, by registering its data models,
 * components and pipeline camera, and clears its static state in another.
 */
#include "game/shell/ShellRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "framework/data/ModelRegister.h"
#include "game/shell/construction/SceneConstructionFacade.h"
#include "game/shell/construction/SceneContainer.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/ShellComponents.h"
#include "game/shell/UserDataManager.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/start/CameraControl.h"

void RegisterShellTypes() {
  GameFrame::RegisterModel<UserDataManager>();
  GameFrame::RegisterModel<SceneConstructionDataManager>();
  engine::ComponentFactory::Register<FaceToCamera>("FaceToCamera", nullptr);
  engine::ComponentFactory::Register<ResIconEffect>("ResIconEffect", nullptr);
  SceneContainer::Register();
  RegisterPipelineCamera();
}

void ResetShellState() {
  // The next ConfigMgr::Instance() builds a new holder whose tables stay empty until Initialize
  // runs on it.
  ConfigMgr::ConfigClear();
  ProcessControl::ClearProcessControl();
  ModuleHelp::Init();
  SceneConstructionFacade::Drop();
}
