#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"

namespace engine {
class Camera;
}

// One announced camera.
struct CameraData {
  CameraData(engine::Camera* camera, int32_t sort, bool isBaseCamera);
  engine::Ref<engine::Camera> camera;
  int32_t sort = 0;  // position in the stack, also the key
  bool isBaseCamera = false;
};

// Collects every announced camera, orders them by sort key, makes one the
// base camera and stacks the others on it, so that board and screens draw as
// one picture.
class CameraControl : public GameFrame::ControlBase<CameraControl>, public GameFrame::IControl {
 public:
  // A null camera is ignored; a key held by a live camera is refused.
  void AddCamera(engine::Camera* camera, int32_t sort, bool isBaseCamera);
  void OnInit() override { RefreshStack(); }
  void InitPipeline() { RefreshStack(); }
  void Updata(float, float) override {}
  void OnDispose() override;

  // Moves every overlay camera onto `base`'s stack (off the other bases'):
  // the screens follow the base camera that is drawing.
  void StackOverlaysOn(engine::Camera* base);
  // The current base camera; null before a refresh has made one.
  engine::Camera* BaseCameraData() const;
  const std::map<int32_t, CameraData>& Cameras() const { return cameras_; }
  // The new-skin switch read after each camera; ProcessControl's by default.
  void SetNewSkinSwitch(std::function<bool()> useNewSkin) { useNewSkin_ = std::move(useNewSkin); }

 private:
  void RefreshStack();
  bool UseNewSkin() const;

  std::map<int32_t, CameraData> cameras_;
  engine::Ref<engine::Camera> base_;
  // Once a refresh has made a base, every announcement refreshes at once.
  bool hasRefreshedBase_ = false;
  std::function<bool()> useNewSkin_;
};

// Placed on a camera object: announces its camera to CameraControl when the
// object is created.
class PipelineCamera : public engine::Behaviour {
 public:
  PipelineCamera() = default;
  // For cameras built in code: the fields are set before Awake announces them.
  PipelineCamera(int32_t sort, bool isBaseCamera, bool isDontDestroy)
      : sort(sort), isBaseCamera(isBaseCamera), isDontDestroy(isDontDestroy) {}
  void Awake() override;

  int32_t sort = 0;
  bool isBaseCamera = false;
  bool isDontDestroy = false;

 private:
  engine::Ref<engine::Camera> camera_;
};

// The start scene's UI camera: an overlay over the board, kept across loads.
inline constexpr int32_t kUICameraSort = 10;

// Adds PipelineCamera to the component factory.
void RegisterPipelineCamera();
