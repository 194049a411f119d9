/*
 * Gives a window's template back through whichever hold is set, and clears it so that a second
 * Release does nothing.
 */
#include "framework/ui/windows/UITemplateHold.h"

#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFrame {

void UITemplateHold::Release() {
  if (entry_) {
    // An entry already released elsewhere is just forgotten here.
    if (!entry_->IsReleased())
      if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>()) res->UnloadUnusedBundle(entry_);
    entry_ = nullptr;
  }
  if (handle_) {
    handle_->Release();
    handle_.reset();
    if (auto* package = PackageResources::Get()) package->UnloadUnusedAssets();
  }
}

}  // namespace GameFrame
