#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Renderer;

// Where in a camera's drawing a pass runs.
enum class RenderPassEvent : int {
  BeforeRendering = 0,
  BeforeRenderingOpaques = 250,
  AfterRenderingOpaques = 300,
  BeforeRenderingTransparents = 450,
  AfterRenderingTransparents = 500,
  AfterRendering = 1000,
};

enum class SortingCriteria { CommonOpaque, CommonTransparent };

struct RenderQueueRange {
  int lowerBound = 0;
  int upperBound = 5000;
  static RenderQueueRange all() { return {0, 5000}; }
  static RenderQueueRange opaque() { return {0, 2500}; }
};

// Which renderers a draw takes.
struct FilteringSettings {
  RenderQueueRange renderQueueRange = RenderQueueRange::all();
  uint32_t layerMask = 0xFFFFFFFFu;
  uint32_t renderingLayerMask = 0xFFFFFFFFu;
  bool excludeMotionVectorObjects = false;
};

// Which shader passes (by light-mode tag) a draw uses, and in what order it draws.
struct DrawingSettings {
  std::vector<std::string> shaderPassTags;
  SortingCriteria sorting = SortingCriteria::CommonOpaque;
};

// A named list of commands. Nothing here records real commands; executing
// one writes its name to the render log.
class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  void Clear() { commands_ = 0; }
  int CommandCount() const { return commands_; }

 private:
  std::string name_;
  int commands_ = 0;
};

class CommandBufferPool {
 public:
  static CommandBuffer* Get(const std::string& name);
  static void Release(CommandBuffer* buffer);
  static size_t InUse();
};

// What a pass draws for its camera this frame.
struct PassDraw {
  std::string shaderPassTag;
  std::vector<Ref<Renderer>> renderers;
};

// The drawing of one camera, as passes see it.
class ScriptableRenderContext {
 public:
  explicit ScriptableRenderContext(Camera& camera) : camera_(camera) {}
  Camera& camera() const { return camera_; }
  void ExecuteCommandBuffer(CommandBuffer& buffer);
  // Each of the drawing settings' passes in turn over the renderers the camera
  // culls in that match the filter and have that pass.
  void DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering);

 private:
  Camera& camera_;
};

struct RenderingData {
  Camera* camera = nullptr;
};

class ScriptableRenderPass {
 public:
  virtual ~ScriptableRenderPass() = default;
  RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
  virtual void Execute(ScriptableRenderContext& context, const RenderingData& data) = 0;
};

// The passes queued for one camera.
class ScriptableRenderer {
 public:
  void EnqueuePass(ScriptableRenderPass* pass) { if (pass) passes_.push_back(pass); }
  const std::vector<ScriptableRenderPass*>& Passes() const { return passes_; }

 private:
  std::vector<ScriptableRenderPass*> passes_;
};

class ScriptableRendererFeature {
 public:
  virtual ~ScriptableRendererFeature() = default;
  std::string name;
  virtual void Create() = 0;
  virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) = 0;
};

// What the pipeline's passes did in the last frame, for tests and the front end.
class RenderLog {
 public:
  static const std::vector<std::string>& Lines();
  static void Write(std::string line);
  // Starts a new frame's log and forgets the last frame's pass draws.
  static void BeginFrame();
  static void RecordDraw(const Camera& camera, PassDraw draw);
  // The pass draws of a camera in the last frame, in order.
  static std::vector<PassDraw> DrawsOf(const Camera& camera);
};

}  // namespace engine
