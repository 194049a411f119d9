#pragma once
#include <memory>

#include "engine/render/RendererFeature.h"

namespace GameFrame {

// Adds one pass to every camera that draws the scene objects' "BaseRenderer"
// passes, then their "OutLineRenderer" passes.
class OUTLineRenderFeature : public engine::ScriptableRendererFeature {
 public:
  class OutlinePass : public engine::ScriptableRenderPass {
   public:
    explicit OutlinePass(engine::RenderPassEvent e);
    void Execute(engine::ScriptableRenderContext& context, const engine::RenderingData& data) override;
    const engine::FilteringSettings& Filter() const { return filter_; }

   private:
    engine::FilteringSettings filter_;
  };

  engine::RenderPassEvent renderPassEvent = engine::RenderPassEvent::AfterRenderingOpaques;
  std::unique_ptr<OutlinePass> m_ScriptablePass;

  void Create() override;
  void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& data) override;
};

}  // namespace GameFrame
