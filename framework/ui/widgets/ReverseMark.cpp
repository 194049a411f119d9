#include "framework/ui/widgets/ReverseMark.h"

#include "engine/core/GameObject.h"

namespace GameFrame {

std::shared_ptr<engine::Material> ReverseMark::GetModifiedMaterial(const std::shared_ptr<engine::Material>& base,
                                                                   int stencilDepth) const {
  const auto* ownMask = GetComponent<engine::Mask>();
  if (stencilDepth <= 0 || (ownMask && ownMask->IsActiveAndEnabled())) {
    stencilMaterial_.reset();
    stencilBase_.reset();
    return base;
  }
  if (stencilMaterial_ && stencilDepth_ == stencilDepth && stencilBase_ == base) return stencilMaterial_;
  // Without a material of its own the image draws with the default one: a plain copy of that.
  auto material = base ? std::make_shared<engine::Material>(*base) : std::make_shared<engine::Material>();
  material->SetName((base ? base->Name() : std::string("Default")) + " (Stencil)");
  const int bits = (1 << stencilDepth) - 1;
  engine::StencilState st;
  st.reference = bits;
  st.readMask = bits;
  st.writeMask = 0;
  st.comparison = engine::CompareFunction::NotEqual;
  st.operation = engine::StencilOp::Keep;
  st.colorMask = engine::ColorWriteMask::All;
  material->SetStencil(st);
  // The earlier one is let go: only the image held it.
  stencilMaterial_ = std::move(material);
  stencilBase_ = base;
  stencilDepth_ = stencilDepth;
  return stencilMaterial_;
}

}  // namespace GameFrame
