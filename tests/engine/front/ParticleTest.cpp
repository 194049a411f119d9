/*
 * Draws one red particle in the world and one green particle inside a canvas, then reads pixels
 * back from the front end to check place, size and softness. The helper emits a single motionless
 * particle from a system that does not play by itself, so the picture depends on one known dot per
 * emitter. The scene must be complete before the one step, and the step must come before the draw
 * whose pixels are read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// One still particle where it is emitted, of its colour.
ParticleSystem* Emitter(GameObject* g, Vector3 at, float size, Color32 color) {
  auto* ps = g->AddComponent<ParticleSystem>();
  g->AddComponent<ParticleSystemRenderer>();
  // With self-play off, the explicit Emit below supplies the particle under test. Its zero
  // velocity holds it at the given point, and its lifetime of 10 outlasts the single step taken.
  ps->Main().playOnAwake = false;
  EmitParams p;
  p.position = at;
  p.velocity = Vector3::zero();
  p.startSize = size;
  p.startColor = color;
  p.startLifetime = 10;
  ps->Emit(p, 1);
  return ps;
}

TEST(Particles, DrawFacingTheCameraAndInsideTheUiWhereUntexturedOnesAreSoftRoundDots) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 200;
  fc.height = 300;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);

  GameObject* camObj = GameObject::Create("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(Color::black());
  camObj->transform()->SetPosition({0, 0, -10});
  ParticleSystem* world = Emitter(GameObject::Create("World Sparks"), {0, 0, 0}, 2, {255, 0, 0, 255});
  world->Main().simulationSpace = ParticleSystemSimulationSpace::World;

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* holder = GameObject::Create("UI Sparks", canvas);
  auto* rt = holder->AddComponent<RectTransform>();
  // Both anchors sit in the parent's lower left corner, so the position reads as 40 pixels right
  // and 250 up.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetAnchoredPosition({40, 250});
  holder->AddComponent<UIParticle>();
  GameObject* child = GameObject::Create("System", holder);
  child->AddComponent<RectTransform>();
  Emitter(child, {0, 0, 0}, 20, {0, 255, 0, 255});
  holder->GetComponent<UIParticle>()->Awake();  // marks its systems as the UI's

  h.Step();
  front->Draw(h.Engine());
  Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
  // Screen points count up from the bottom while picture rows count down from the top, hence 299
  // minus y for a height of 300. The UI dot at height 250 is therefore read on row 49.
  Color32 red = front->PixelAt(static_cast<int>(s.x), 299 - static_cast<int>(s.y));
  EXPECT_EQ(red, Color32(255, 0, 0, 255));
  EXPECT_EQ(front->PixelAt(40, 299 - 250), Color32(0, 255, 0, 255));
  EXPECT_EQ(front->PixelAt(40 + 15, 299 - 250), Color32(0, 0, 0, 255));  // 20 pixels across
  // Round and soft: nothing in the square's corner, fainter towards the rim than at the middle.
  EXPECT_EQ(front->PixelAt(40 + 8, 299 - 250 - 8), Color32(0, 0, 0, 255));
  // The dot's radius is 10, so 8 pixels sideways is still inside it, while the corner probe above,
  // 8 across and 8 up, is about 11.3 away and outside.
  const Color32 nearRim = front->PixelAt(40 + 8, 299 - 250);
  EXPECT_GT(nearRim.g, 0);
  EXPECT_LT(nearRim.g, 200);
}

}  // namespace
