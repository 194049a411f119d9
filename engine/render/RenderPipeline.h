#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

class Camera;
class ScriptableRendererFeature;

// The pipeline's frame: which cameras draw, in what order, and the notices
// around each camera's drawing that game code hooks (a custom culling
// matrix is set on "begin camera rendering").
class RenderPipeline {
 public:
  // Off means no pipeline is installed: camera stacks mean nothing and no
  // notices are raised. On by default.
  static bool IsActive();
  static void SetActive(bool on);

  static Event<Camera&>& BeginCameraRendering();
  static Event<Camera&>& EndCameraRendering();

  // Base cameras by depth, each followed by the live, enabled overlays of its stack.
  static std::vector<Camera*> CamerasInDrawOrder();
  // Renderer features: each one's passes run for every camera between its
  // begin and end notices, in the order of their pass events.
  static void AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature);
  static void RemoveRendererFeature(const ScriptableRendererFeature* feature);
  static const std::vector<std::shared_ptr<ScriptableRendererFeature>>& RendererFeatures();

  // Raises begin and end for every camera of this frame, in draw order, with
  // the features' passes between them.
  static void RunFrame();
};

// Raises the pipeline's notices once a frame, before the front end draws.
// Added to the engine by the first camera.
class RenderSystem : public EngineSystem {
 public:
  int Order() const override { return 900; }
  void OnPreRender() override { RenderPipeline::RunFrame(); }
  int FramesRun() const { return frames_; }

 private:
  friend class RenderPipeline;
  int frames_ = 0;
};

}  // namespace engine
