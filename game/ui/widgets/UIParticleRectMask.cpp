#include "game/ui/widgets/UIParticleRectMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/ModuleHelp.h"

void UIParticleRectMask::Awake() {
  if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) material_ = renderer->GetMaterial();
}

void UIParticleRectMask::OnEnable() {
  if (!material_) return;
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  engine::RectTransform* root = ui ? ui->UIRoot.Get() : nullptr;
  engine::Transform* parent = root ? root->Parent() : nullptr;
  if (!parent) return;
  RuntimeScale = parent->LocalScale().x;
  if (material_->HasProperty("_ClipRect")) material_->SetVector("_ClipRect", ClipRectFor(RuntimeScale));
}

engine::Vector4 UIParticleRectMask::ClipRectFor(float runtimeScale) const {
  // An authored scale of 0 has nothing to compare with: the rectangle stays as authored.
  const float r = EditCanvasScale != 0 ? runtimeScale / EditCanvasScale : 1.0f;
  // As the particle shader expects it: the second value unscaled, the fourth divided.
  return {EditRect.x * r, EditRect.y, EditRect.z * r, r != 0 ? EditRect.w / r : EditRect.w};
}

void UIParticleRectMask::FromTemplate(const engine::TemplateFields& f) {
  f.Read("EditCanvasScale", EditCanvasScale);
  f.Read("EditRect", EditRect);
}
