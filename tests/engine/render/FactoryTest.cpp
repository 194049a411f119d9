/*
 * Builds render components from JSON through the component factory and checks that the fields
 * arrive in the finished component. The fixture registers the component types first, since the
 * factory creates them by name. Asset names in the JSON are resolved through the lookup carried by
 * the template context. A field that cannot be read is logged and skipped, and the rest of the
 * component is still built.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Animation.h"
#include "engine/render/SkeletonAnimation.h"
#include "tests/support/EngineHarness.h"

using namespace engine;
using nlohmann::json;

namespace {

struct FactoryFixture : ::testing::Test {
  testsupport::EngineHarness h;
  // Members are built in the order of declaration, so the harness exists before this object is
  // created. The constructor body then registers the components.
  GameObject* go = GameObject::Create("Thing");
  FactoryFixture() { RegisterRenderComponents(); }
  // The built-in resources are one shared instance. Clearing them keeps an asset added by one test
  // from being found in the next.
  ~FactoryFixture() override { BuiltinResources::Instance().Clear(); }
};

TEST_F(FactoryFixture, ComponentsTakeTheirTemplateFields) {
  // The factory returns a general component pointer. The cast gives null for a missing or wrong
  // type, and the ASSERT after it stops the test before the pointer is used.
  auto* cam = dynamic_cast<Camera*>(ComponentFactory::Create(
      "Camera", *go, json::parse(R"({"orthographic": true, "orthographicSize": 7.5, "depth": 3, "cullingMask": 32,
                                    "backgroundColor": "#FF000080", "rect": [0, 0, 0.5, 1]})")));
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->Orthographic());
  EXPECT_FLOAT_EQ(cam->OrthographicSize(), 7.5f);
  EXPECT_EQ(cam->CullingMask(), 32u);
  EXPECT_FLOAT_EQ(cam->BackgroundColor().r, 1.0f);
  EXPECT_FLOAT_EQ(cam->ViewportRect().width, 0.5f);

  auto shared = std::make_shared<Material>("Car");
  // The material has to be registered before the renderer is created from JSON that names car_red.
  // The renderer must end up with this same object, not a copy.
  BuiltinResources::Instance().Add(std::make_shared<MaterialAsset>("car_red", shared));
  const TemplateContext assets{"car", &BuiltinResources::Instance()};
  // The renderer's bounds come from the mesh on the same object. With the cube in place they
  // measure 1 on each side.
  ASSERT_NE(ComponentFactory::Create("MeshFilter", *go, json::parse(R"({"mesh": "Cube"})")), nullptr);
  auto* r = dynamic_cast<MeshRenderer*>(ComponentFactory::Create(
      "MeshRenderer", *go, json::parse(R"({"material": "car_red", "sortingOrder": 4})"), assets));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->SharedMaterial(), shared);
  EXPECT_EQ(r->SortingOrder(), 4);
  EXPECT_TRUE(Vector3::Approximately(r->GetBounds().size(), Vector3::one()));

  // The first state in the list becomes the current one. Seat gives no length, and as a parameter
  // name it does not clash with the state of the same name.
  auto* anim = dynamic_cast<Animator*>(ComponentFactory::Create(
      "Animator", *go, json::parse(R"({"states": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Seat"}],
                                      "parameters": [{"name": "Seat", "type": "Int", "default": 2}]})")));
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  EXPECT_EQ(anim->GetInteger("Seat"), 2);

  auto* clips = dynamic_cast<Animation*>(ComponentFactory::Create(
      "Animation", *GameObject::Create("Finger"),
      json::parse(R"({"clips": [{"name": "tap", "length": 1, "wrap": "Loop", "curves": {"y": [[0, 0], [1, -10]], "scale": "bad"}}]})")));
  ASSERT_NE(clips, nullptr);
  // The list under y has two time and value pairs, which become two keys of the vertical offset
  // curve.
  EXPECT_EQ(clips->GetState("tap")->offsetY.Length(), 2);
  EXPECT_EQ(clips->GetState("tap")->scale.Length(), 0) << "a malformed curve is refused, the rest kept";

  auto* sk = dynamic_cast<SkeletonAnimation*>(ComponentFactory::Create(
      "SkeletonAnimation", *go, json::parse(R"({"animations": {"idle": 1.5}, "animationName": "idle"})")));
  ASSERT_NE(sk, nullptr);
  // Naming an animation in the JSON starts it on track 0 without a Play call. The null check comes
  // first because the next line reads through the entry.
  ASSERT_NE(sk->AnimationState().GetCurrent(0), nullptr);
  EXPECT_FLOAT_EQ(sk->AnimationState().GetCurrent(0)->duration, 1.5f);
}

TEST_F(FactoryFixture, ParticleSystemThatShouldNotPlayOnAwakeDoesNot) {
  auto* ps = dynamic_cast<ParticleSystem*>(ComponentFactory::Create(
      "ParticleSystem", *go,
      json::parse(R"({"playOnAwake": false, "startLifetime": [1, 2], "maxParticles": 5, "emission": {"enabled": false},
                      "randomSeed": 7})")));
  ASSERT_NE(ps, nullptr);
  // The setting has to reach the component before it would start by itself. Applied later, it
  // would find the system already playing.
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->Main().maxParticles, 5);
  EXPECT_EQ(ps->RandomSeed(), 7u);
  // A list of two numbers selects a range between two constants.
  EXPECT_EQ(ps->Main().startLifetime.mode, MinMaxCurveMode::TwoConstants);
}

TEST_F(FactoryFixture, BadFieldsAreRefusedAndTheRestReads) {
  auto* cam = dynamic_cast<Camera*>(
      ComponentFactory::Create("Camera", *go, json::parse(R"({"fieldOfView": "wide", "depth": 2})")));
  ASSERT_NE(cam, nullptr);
  // A word in place of a number costs that field alone, and the depth next to it is still read.
  EXPECT_FLOAT_EQ(cam->Depth(), 2.0f);
  EXPECT_TRUE(h.Log().Contains("component Camera field 'fieldOfView' refused"));
  auto* anim = dynamic_cast<Animator*>(ComponentFactory::Create(
      "Animator", *go, json::parse(R"({"states": [{"name": "A"}], "parameters": [{"name": "x", "type": "Vector"}]})")));
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->CurrentStateName(), "A");
  // For nested data the log gives the full path with the index, so one bad entry in a long list
  // can be found.
  EXPECT_TRUE(h.Log().Contains("component Animator field 'parameters[0].type' refused: no value is named 'Vector'"));
}

}  // namespace
