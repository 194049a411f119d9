#include "engine/render/RendererFeature.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct Pool {
  std::vector<std::unique_ptr<CommandBuffer>> free;
  std::vector<std::unique_ptr<CommandBuffer>> used;
};

Pool& ThePool() {
  static Pool p;
  return p;
}

struct LogState {
  std::vector<std::string> lines;
  std::map<uint64_t, std::vector<PassDraw>> draws;  // by camera instance id
};

const std::vector<Renderer*> kNone;

LogState& Log() {
  static LogState s;
  return s;
}

}  // namespace

CommandBuffer* CommandBufferPool::Get(const std::string& name) {
  Pool& p = ThePool();
  std::unique_ptr<CommandBuffer> b;
  if (p.free.empty()) {
    b = std::make_unique<CommandBuffer>();
  } else {
    b = std::move(p.free.back());
    p.free.pop_back();
  }
  b->SetName(name);
  p.used.push_back(std::move(b));
  return p.used.back().get();
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
  Pool& p = ThePool();
  auto it = std::find_if(p.used.begin(), p.used.end(), [&](auto& u) { return u.get() == buffer; });
  if (it == p.used.end()) return;
  (*it)->Clear();
  p.free.push_back(std::move(*it));
  p.used.erase(it);
}

size_t CommandBufferPool::InUse() { return ThePool().used.size(); }

const std::vector<std::string>& RenderLog::Lines() { return Log().lines; }
void RenderLog::Write(std::string line) { Log().lines.push_back(std::move(line)); }
void RenderLog::BeginFrame() {
  Log().lines.clear();
  Log().draws.clear();
}
void RenderLog::RecordDraw(const Camera& camera, PassDraw draw) { Log().draws[camera.GetInstanceID()].push_back(std::move(draw)); }
std::vector<PassDraw> RenderLog::DrawsOf(const Camera& camera) {
  auto it = Log().draws.find(camera.GetInstanceID());
  return it == Log().draws.end() ? std::vector<PassDraw>{} : it->second;
}

void ScriptableRenderContext::ExecuteCommandBuffer(CommandBuffer& buffer) {
  RenderLog::Write(camera_.gameObject()->Name() + ": execute " + buffer.Name());
}

void ScriptableRenderContext::DrawRenderers(const DrawingSettings& drawing, const FilteringSettings& filtering) {
  // Culled as the camera culls; opaque order is by queue, then near to far.
  // A material without any of the drawing's passes is passed over first: in most scenes no
  // material has one, and the pass then costs one look per renderer.
  // Each renderer's queue and distance found once: bounds cost a walk of the mesh.
  struct Seen {
    Renderer* renderer;
    int queue;
    float distance;
  };
  const Vector3 eye = camera_.transform()->Position();
  std::vector<Seen> seen;
  // With no pass tag on any material nothing can match, and the walk over every renderer is saved.
  const std::vector<Renderer*>& candidates = Material::AnyHasShaderPasses() ? Renderer::All() : kNone;
  for (Renderer* r : candidates) {
    const auto& materials = r->SharedMaterials();
    const Material* m = materials.empty() ? nullptr : materials[0].get();
    if (!m || std::none_of(drawing.shaderPassTags.begin(), drawing.shaderPassTags.end(),
                           [&](const std::string& tag) { return m->HasShaderPass(tag); }))
      continue;
    if (r->IsDestroying() || r->gameObject()->IsDestroying() || !r->IsActiveAndEnabled()) continue;
    const int layer = r->gameObject()->Layer();
    if (!camera_.SeesLayer(layer) || !((filtering.layerMask >> layer) & 1u)) continue;
    if (m->RenderQueue() < filtering.renderQueueRange.lowerBound ||
        m->RenderQueue() > filtering.renderQueueRange.upperBound)
      continue;
    const Bounds bounds = r->GetBounds();
    if (!camera_.IsVisible(bounds)) continue;
    seen.push_back({r, m->RenderQueue(), (bounds.center - eye).SqrMagnitude()});
  }
  std::stable_sort(seen.begin(), seen.end(), [&](const Seen& a, const Seen& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return drawing.sorting == SortingCriteria::CommonOpaque ? a.distance < b.distance : a.distance > b.distance;
  });
  for (const std::string& tag : drawing.shaderPassTags) {
    PassDraw draw{tag, {}};
    std::string line = camera_.gameObject()->Name() + ": draw " + tag + ":";
    for (const Seen& each : seen) {
      Renderer* r = each.renderer;
      if (!r->SharedMaterial()->HasShaderPass(tag)) continue;
      draw.renderers.emplace_back(r);
      line += " " + r->gameObject()->Name();
    }
    RenderLog::Write(std::move(line));
    RenderLog::RecordDraw(camera_, std::move(draw));
  }
}

}  // namespace engine
