/*
 * The feature owns a single pass object, built in Create, and lends it to the renderer by raw
 * pointer on each AddRenderPasses call, so Create has to run first. The pass walks the same
 * filtered objects twice, once for each shader tag.
 */
#include "framework/ui/widgets/OUTLineRenderFeature.h"

namespace GameFrame {

OUTLineRenderFeature::OutlinePass::OutlinePass(engine::RenderPassEvent e) {
  renderPassEvent = e;
  filter_.renderQueueRange = {2000, 5000};
  filter_.layerMask = 0xFFFFFFFFu;
  filter_.renderingLayerMask = 0xFFFFFFFFu;
  filter_.excludeMotionVectorObjects = false;
}

void OUTLineRenderFeature::OutlinePass::Execute(engine::ScriptableRenderContext& context, const engine::RenderingData&) {
  engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("--- OUTLine ---");
  const engine::DrawingSettings base{{"BaseRenderer"}, engine::SortingCriteria::CommonOpaque};
  const engine::DrawingSettings outline{{"OutLineRenderer"}, engine::SortingCriteria::CommonOpaque};
  context.ExecuteCommandBuffer(*cmd);
  cmd->Clear();
  // Both draws share one filter and one sorting order; only the tag differs, and the base draw is
  // issued first.
  context.DrawRenderers(base, filter_);
  context.DrawRenderers(outline, filter_);
  engine::CommandBufferPool::Release(cmd);
}

void OUTLineRenderFeature::Create() { m_ScriptablePass = std::make_unique<OutlinePass>(renderPassEvent); }

void OUTLineRenderFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&) {
  renderer.EnqueuePass(m_ScriptablePass.get());
}

}  // namespace GameFrame
