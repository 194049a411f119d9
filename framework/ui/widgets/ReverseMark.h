#pragma once
#include <memory>

#include "engine/ui/Image.h"

namespace GameFrame {

// An image drawn only outside the UI masks above it: the reverse of a
// masked image (a spotlight's dark surround, say).
class ReverseMark : public engine::Image {
 public:
  // Inside d masks (d > 0, and no mask of its own): a stencil test that
  // passes where the stencil value is not the masks' (1 << d) - 1.
  std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& base,
                                                        int stencilDepth) const override;

  // The stencil material in use; empty while none is needed.
  const std::shared_ptr<engine::Material>& StencilMaterial() const { return stencilMaterial_; }

 private:
  mutable std::shared_ptr<engine::Material> stencilMaterial_;
  mutable std::shared_ptr<engine::Material> stencilBase_;
  mutable int stencilDepth_ = 0;
};

}  // namespace GameFrame
