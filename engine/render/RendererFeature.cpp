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
  std::vector<Renderer*> seen;
  for (Renderer* r : GameObject::FindObjectsOfType<Renderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    const int layer = r->gameObject()->Layer();
    if (!camera_.SeesLayer(layer) || !((filtering.layerMask >> layer) & 1u)) continue;
    auto m = r->SharedMaterial();
    if (!m || m->RenderQueue() < filtering.renderQueueRange.lowerBound ||
        m->RenderQueue() > filtering.renderQueueRange.upperBound)
      continue;
    if (!camera_.IsVisible(r->GetBounds())) continue;
    seen.push_back(r);
  }
  const Vector3 eye = camera_.transform()->Position();
  auto dist = [&](const Renderer* r) { return (r->GetBounds().center - eye).SqrMagnitude(); };
  std::stable_sort(seen.begin(), seen.end(), [&](const Renderer* a, const Renderer* b) {
    const int qa = a->SharedMaterial()->RenderQueue(), qb = b->SharedMaterial()->RenderQueue();
    if (qa != qb) return qa < qb;
    return drawing.sorting == SortingCriteria::CommonOpaque ? dist(a) < dist(b) : dist(a) > dist(b);
  });
  for (const std::string& tag : drawing.shaderPassTags) {
    PassDraw draw{tag, {}};
    std::string line = camera_.gameObject()->Name() + ": draw " + tag + ":";
    for (Renderer* r : seen) {
      if (!r->SharedMaterial()->HasShaderPass(tag)) continue;
      draw.renderers.emplace_back(r);
      line += " " + r->gameObject()->Name();
    }
    RenderLog::Write(std::move(line));
    RenderLog::RecordDraw(camera_, std::move(draw));
  }
}

}  // namespace engine
