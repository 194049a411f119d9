/*
 * Leaves its mesh empty, so the graphic draws nothing.
 */
#include "game/ui/widgets/EmptyImage.h"

#include "engine/ui/VertexHelper.h"

void EmptyImage::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }
