#pragma once
#include "engine/ui/Graphic.h"

// An invisible graphic that only takes taps: a hit area without drawing.
class EmptyImage : public engine::Graphic {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};
