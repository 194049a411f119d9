#include "framework/ui/windows/ClickIsOverUI.h"

#include <vector>

#include "engine/ui/EventSystem.h"
#include "framework/storage/Utility.h"

namespace GameFrame {

ClickIsOverUI& ClickIsOverUI::Instance() {
  static ClickIsOverUI instance;
  return instance;
}

bool ClickIsOverUI::IsPointerOverUIObject(float x, float y) const {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return true;
  engine::PointerEventData e;
  e.position = {x, y};
  // Kept between calls: the query runs for every board tap and in tight loops.
  thread_local std::vector<engine::RaycastResult> hits;
  hits.clear();
  events->RaycastAll(e, hits);
  return !hits.empty();
}

void ModelClick::MouseDown() {
  if (Utils::IsClickOnUI() && NeedCheck()) return;
  engineEvent.Invoke();
}

engine::PolygonCollider2D* UIPolygonImage::Polygon() const {
  if (!areaPolygon) areaPolygon = GetComponent<engine::PolygonCollider2D>();
  return areaPolygon.Get();
}

bool UIPolygonImage::IsRaycastLocationValid(engine::Vector2, engine::Vector3 world) const {
  engine::PolygonCollider2D* polygon = Polygon();
  return polygon && polygon->OverlapPoint(world);
}

void UIPolygonImage::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

}  // namespace GameFrame
