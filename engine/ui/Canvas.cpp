/*
 * Keeps a list of the enabled canvases and answers questions about the UI hierarchy by walking
 * from an object up through its parents. Find is the base of the canvas lookups: root and sorting
 * canvases are reached by repeating it from the parent of the last canvas found. The scaler part
 * turns a screen size or dpi into one scale factor. The group part combines alpha and interaction
 * switches up the same parent chain, ending early at a group that ignores its parents. The list
 * and the generation counter are shared by all canvases and change together when one is enabled or
 * disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> list;
  return list;
}
uint64_t& GenerationCounter() {
  static uint64_t g = 1;
  return g;
}
}  // namespace

uint64_t Canvas::Generation() { return GenerationCounter(); }

// The canvas joins the list even when there is no current engine; only the two systems need one.
void Canvas::OnEnable() {
  ++GenerationCounter();
  Canvases().push_back(this);
  if (Engine* e = Engine::Current()) {
    e->GetOrAddSystem<UISystem>();
    e->GetOrAddSystem<MouseEventSystem>();
  }
}
void Canvas::OnDisable() {
  ++GenerationCounter();
  auto& l = Canvases();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<Canvas*>& Canvas::AllCanvases() { return Canvases(); }

// Disabled canvases and those being destroyed are passed over, so a child of a switched-off canvas
// belongs to the next one up.
Canvas* Canvas::Find(const GameObject* g) {
  for (; g; g = g->Parent()) {
    // A rectangle knows its first canvas from its kept roles; only when that one is off are the others asked.
    if (const auto* rt = ComponentCast<const RectTransform>(g->transform())) {
      auto* first = static_cast<Canvas*>(rt->Roles().canvas);
      // No canvas in the roles means none on this object, so the component scan is skipped and the
      // walk goes on to the parent.
      if (!first) continue;
      if (!first->IsDestroying() && first->Enabled()) return first;
    }
    for (auto& c : g->Components())
      if (auto* cv = ComponentCast<Canvas>(c.get()); cv && !cv->IsDestroying() && cv->Enabled()) return cv;
  }
  return nullptr;
}

// The search starts at the parent because Find on the own object could return this very canvas.
bool Canvas::IsRootCanvas() const {
  GameObject* g = gameObject();
  return !g || !Find(g->Parent());
}

// Each step searches above the object of the last canvas found, so the climb always moves up and
// ends where Find returns null.
Canvas* Canvas::RootCanvas() const {
  const Canvas* c = this;
  while (GameObject* g = c->gameObject()) {
    Canvas* up = Find(g->Parent());
    if (!up) break;
    c = up;
  }
  return const_cast<Canvas*>(c);
}

// Example: a plain canvas inside an overriding one with order 5, inside a root with order 0, sorts
// with 5, as the walk stops at the first override.
const Canvas* Canvas::SortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    GameObject* g = c->gameObject();
    Canvas* up = g ? Find(g->Parent()) : nullptr;
    if (!up) break;
    c = up;
  }
  return c;
}

int Canvas::EffectiveSortingLayer() const { return SortingLayer::GetLayerValueFromName(SortingCanvas()->sortingLayerName_); }

void Canvas::FromTemplate(const TemplateFields& j) {
  j.ReadEnum("renderMode", renderMode_);
  j.Read("sortingOrder", sortingOrder_);
  j.Read("overrideSorting", overrideSorting_);
  j.Read("sortingLayerName", sortingLayerName_);
  j.Read("planeDistance", planeDistance_);
  j.Read("worldCamera", worldCameraPath_.path);
  j.ReadEnum("additionalShaderChannels", channels_);
  j.Read("referencePixelsPerUnit", referencePixelsPerUnit_);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor;
    case ScaleMode::ConstantPhysicalSize: {
      // A dpi of zero or less counts as unknown and the fallback is used. With physicalDpi 96, a
      // 192 dpi screen gives 2.
      float d = dpi > 0 ? dpi : fallbackScreenDpi;
      return physicalDpi > 0 ? d / physicalDpi : 1.0f;
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // Guards the divisions below and keeps log2 from seeing zero, for example while the screen has
  // no size.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // The smaller ratio lets the whole reference area fit: 1440x1280 against 720x1280 gives
      // ratios 2 and 1, so 1 here and 2 for Shrink.
      return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
      return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Interpolating in log space treats doubling and halving alike.
  float lw = std::log2(rx), lh = std::log2(ry);
  // Ratios 2 and 0.5 with a match of 0.5 become logs 1 and -1, whose middle is 0, so the factor is
  // 1; a plain average would give 1.25.
  return std::pow(2.0f, Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::FromTemplate(const TemplateFields& j) {
  j.ReadEnum("uiScaleMode", uiScaleMode);
  j.Read("scaleFactor", scaleFactor);
  j.Read("referenceResolution", referenceResolution);
  j.ReadEnum("screenMatchMode", screenMatchMode);
  j.Read("matchWidthOrHeight", matchWidthOrHeight);
  j.Read("referencePixelsPerUnit", referencePixelsPerUnit);
}

namespace {

// Calls `f` with each live, enabled group on the object. A rectangle knows
// its groups from its kept roles; only other objects ask every component.
template <typename F>
void EachGroupOn(const GameObject* g, F&& f) {
  auto use = [&](CanvasGroup* cg) {
    if (!cg->IsDestroying() && cg->IsActiveAndEnabled()) f(*cg);
  };
  if (const auto* rt = ComponentCast<const RectTransform>(g->transform())) {
    for (CanvasGroup* cg : rt->Roles().canvasGroups) use(cg);
    return;
  }
  for (auto& c : g->Components())
    if (auto* cg = ComponentCast<CanvasGroup>(c.get())) use(cg);
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* g) {
  float a = 1.0f;
  for (; g; g = g->Parent()) {
    bool stop = false;
    // The stop flag is tested only after all groups on the object have counted, so their order on
    // the object does not matter.
    EachGroupOn(g, [&](const CanvasGroup& cg) {
      a *= cg.alpha;
      stop = stop || cg.ignoreParentGroups;
    });
    if (stop) break;
  }
  return a;
}

// `above` must be the finished result for the parent. It is dropped when a group here ignores its
// parents, which matches where GroupAlpha stops climbing.
float CanvasGroup::GroupAlphaBelow(const GameObject* g, float above) {
  float a = 1.0f;
  bool stop = false;
  EachGroupOn(g, [&](const CanvasGroup& cg) {
    a *= cg.alpha;
    stop = stop || cg.ignoreParentGroups;
  });
  return stop ? a : a * above;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* g) {
  for (; g; g = g->Parent()) {
    bool stop = false, allowed = true;
    EachGroupOn(g, [&](const CanvasGroup& cg) {
      allowed = allowed && cg.interactable;
      stop = stop || cg.ignoreParentGroups;
    });
    // Tested before the stop flag, so a group that ignores its parents can still forbid
    // interaction itself.
    if (!allowed) return false;
    if (stop) break;
  }
  return true;
}

void CanvasGroup::FromTemplate(const TemplateFields& j) {
  j.Read("alpha", alpha);
  j.Read("interactable", interactable);
  j.Read("blocksRaycasts", blocksRaycasts);
  j.Read("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
