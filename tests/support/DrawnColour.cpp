#include "tests/support/DrawnColour.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Transform.h"
#include "engine/front/WorldPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/MaterialLook.h"
#include "game/play/board/PlayerControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "tests/support/GameHarness.h"

namespace testsupport {

namespace {

// How far a pixel may lie from a colour's lit top face, per channel, and still show it.
constexpr int kTolerance = 26;

int Channel(float v, float shade) { return int(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f + 0.5f); }

int Distance(engine::Color32 p, const engine::Color& c, float shade) {
  return std::max({std::abs(int(p.r) - Channel(c.r, shade)), std::abs(int(p.g) - Channel(c.g, shade)),
                   std::abs(int(p.b) - Channel(c.b, shade))});
}

}  // namespace

CarPalette GameCarPalette() {
  CarPalette p;
  SkinLoadHelper* skins = SkinLoadHelper::I();
  if (!skins) return p;
  for (int32_t id = 1; id <= 8; ++id)
    if (auto m = skins->GetCarColorByID(id)) p.colours[id] = m->GetColor();
  // A hidden colour is the grey material with the new-style skins, else the colour greyed by "_Gray".
  if (!ProcessControl::I().UseNewSkin()) p.colours[CarPalette::kHiddenGrey] = engine::kGrayLook;
  else if (auto grey = skins->GetGrayColor()) p.colours[CarPalette::kHiddenGrey] = grey->GetColor();
  return p;
}

std::string DrawnColour::Describe() const {
  std::ostringstream o;
  if (points == 0) return "nothing (no body model, or off the picture)";
  if (colour == CarPalette::kNoCarColour) o << "no car colour";
  else if (colour == CarPalette::kHiddenGrey) o << "the hidden grey";
  else o << "colour " << colour;
  o << " (" << votes << " of " << points << " points, e.g. rgb " << int(sample.r) << "," << int(sample.g) << ","
    << int(sample.b) << ")";
  return o.str();
}

DrawnColour ReadDrawnColour(const GameHarness& game, const engine::Camera& camera, PlayerControl& car,
                            const CarPalette& palette) {
  DrawnColour out;
  engine::MeshRenderer* body = car.bodyRenderers()[0].Get();
  auto* filter = body ? body->GetComponent<engine::MeshFilter>() : nullptr;
  std::shared_ptr<engine::Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
  if (!mesh) return out;
  const engine::Bounds b = mesh->GetBounds();
  const engine::Transform* t = body->transform();
  const float shade = engine::WorldPainter::Shade(engine::Vector3::up());
  std::map<int32_t, int> votes;
  std::map<int32_t, engine::Color32> samples;
  // A grid over the top face, kept off its edges.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 5; ++k) {
      const engine::Vector3 local(b.min().x + b.size().x * (0.2f + 0.2f * float(i)), b.max().y,
                                  b.min().z + b.size().z * (0.1f + 0.2f * float(k)));
      const engine::Vector3 s = camera.WorldToScreenPoint(t->TransformPoint(local));
      if (s.z <= 0 || s.x < 0 || s.y < 0) continue;
      const engine::Color32 p = game.PixelAt(s.x, s.y);
      ++out.points;
      int32_t best = CarPalette::kNoCarColour, bestDistance = kTolerance + 1;
      for (const auto& [id, c] : palette.colours)
        if (int d = Distance(p, c, shade); d < bestDistance) best = id, bestDistance = d;
      ++votes[best];
      samples.emplace(best, p);
    }
  // The body is not one flat face: windows, the arrow, wheels and shaded sides take some of
  // the points. The car colour most points show, when it shows on a quarter of them at least.
  for (const auto& [id, n] : votes)
    if (id != CarPalette::kNoCarColour && n > out.votes) out.colour = id, out.votes = n, out.sample = samples[id];
  if (out.votes * 4 < out.points) {
    out.colour = CarPalette::kNoCarColour;
    out.votes = votes[CarPalette::kNoCarColour];
    out.sample = samples[CarPalette::kNoCarColour];
  }
  return out;
}

}  // namespace testsupport
