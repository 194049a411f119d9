/*
 * Turns a world position into a local point of a UI rectangle in two steps: the scene camera
 * projects it to the screen, then the canvas's camera maps that screen point into the rectangle.
 */
#include "game/ui/widgets/ExpansionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

engine::Vector2 ExpansionMethods::WorldPositionToScreenPos(const engine::RectTransform* rect, const engine::Camera* camera,
                                                           engine::Vector3 world) {
  // Stays zero when the rectangle or camera is null.
  engine::Vector2 local{};
  if (!rect || !camera) return local;
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  const engine::Transform* root = rect->Root();
  // Passing true includes inactive objects, so a hidden canvas is found too.
  const engine::Canvas* canvas = root ? root->gameObject()->GetComponentInChildren<engine::Canvas>(true) : nullptr;
  const engine::Camera* uiCamera =
      canvas && canvas->GetRenderMode() != engine::RenderMode::ScreenSpaceOverlay ? canvas->WorldCamera() : nullptr;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, uiCamera, local);
  return local;
}
