/*
 * Scene behaviours that turn an object with the main camera's view and pass an effect request to
 * the home window's service.
 */
#include "game/shell/ShellComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ShellServices.h"

void FaceToCamera::Awake() {
  for (engine::Camera* cam : engine::Camera::AllCameras()) {
    if (cam && cam->gameObject() && cam->gameObject()->Name() == "Main Camera") {
      camera_ = engine::Ref<engine::Camera>(cam);
      return;
    }
  }
}

void FaceToCamera::Update() {
  engine::Camera* cam = camera_.Get();
  if (!cam) return;
  // Takes the camera's viewing direction, not the line towards the camera, so objects stay
  // parallel to each other wherever they stand.
  transform()->SetRotation(engine::Quaternion::LookRotation(cam->transform()->Forward(), engine::Vector3::up()));
}

void ResIconEffect::ActResGetEffect() {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  // Needs both the open window and its registered service; otherwise the request is dropped.
  if (!ui || !ui->GetUI("HomeUI")) return;
  if (IHomeWindowService* home = ShellServices::HomeWindow()) home->ShowResEffect(*transform());
}
