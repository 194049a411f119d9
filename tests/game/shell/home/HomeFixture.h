/*
 * Gives tests a booted game and, on request, a hand-built home diorama. The HomeTest fixture loads
 * the start scene with the shipped content, waits for the login and a logged pop-up check, and
 * only then registers its CountingRule. A test acts on the home control and reads the rule's count
 * to see how often the after-return check ran. MakeDiorama has to be called by the test itself;
 * one that skips it works with the diorama of the loaded scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/effects/EffectModule.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/shell/home/HomeControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "tests/support/GameHarness.h"

namespace hometest {

// Counts how often the after-return check asks its rules.
class CountingRule : public RegisterEventBase {
 public:
  // The window name is made up, which does no harm because the rule refuses each time it is asked
  // and so opens nothing.
  explicit CountingRule(PopUIRegisterType type = PopUIRegisterType::OnBackHomeAfter)
      : RegisterEventBase(type, 1, PopUIRegisterDefine::NameSpace_MainMenu, "NoSuchUI") {}
  bool NeedToPop() override {
    ++asked;
    return false;
  }
  int asked = 0;
};

inline testsupport::GameHarnessOptions Shipped() {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  return o;
}

// A station with its two signs, each a world-space text.
inline engine::GameObject* MakeStation(engine::Transform* road, int i) {
  engine::GameObject* station = engine::GameObject::Create("Station" + std::to_string(i));
  station->transform()->SetParent(road, false);
  // Stations stand 6.5 units apart along the road: 0, 6.5, 13 and 19.5.
  station->transform()->SetLocalPosition(engine::Vector3(0, 0, 6.5f * static_cast<float>(i)));
  for (int s = 1; s <= 2; ++s) {
    engine::GameObject* sign = engine::GameObject::Create("Sign" + std::to_string(s));
    sign->transform()->SetParent(station->transform(), false);
    sign->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    engine::GameObject* text = engine::GameObject::Create("Text");
    text->AddComponent<engine::RectTransform>();
    text->transform()->SetParent(sign->transform(), false);
    text->AddComponent<engine::Text>();
  }
  // Added last, when both signs with their texts already hang below the station.
  station->AddComponent<TableMono>();
  return station;
}

// The diorama as the home scene holds it: "Road" with four stations, "Car"
// with its three clips, and the control on the root.
inline HomeControl* MakeDiorama() {
  engine::GameObject* root = engine::GameObject::Create("HomeDiorama");
  // Kept inactive while it is put together, so that the control is first enabled with the road,
  // the stations and the car in place.
  root->SetActive(false);
  engine::GameObject* road = engine::GameObject::Create("Road");
  road->transform()->SetParent(root->transform(), false);
  for (int i = 0; i < 4; ++i) MakeStation(road->transform(), i);
  engine::GameObject* car = engine::GameObject::Create("Car");
  car->transform()->SetParent(root->transform(), false);
  auto* clips = car->AddComponent<engine::Animation>();
  clips->SetPlayAutomatically(false);
  // The tests compare these clip names with what the control plays, so a renamed clip breaks them.
  clips->AddClip("zelk_car_idle", 1.0f, engine::AnimationWrapMode::Loop);
  clips->AddClip("zelk_car_go_right", 1.0f);
  clips->AddClip("zelk_car_go_left", 1.0f);
  auto* home = root->AddComponent<HomeControl>();
  root->SetActive(true);
  return home;
}

// The real game's start scene, up to its framework modules (no login).
class HomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.LoadScene(kStartSceneName));
    ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
    // The rule is registered after this logged line, so the pop-up checks that led up to it are
    // not counted. A failed assertion in SetUp also keeps the test body from running.
    ASSERT_TRUE(game.StepUntil([&] { return game.Log().Contains("活动----CheckPopReadyUI"); }));
    ASSERT_NE(Effects(), nullptr);
    rule = std::make_shared<CountingRule>();
    PopUIManger::Instance().RegisterEvent(rule);
  }
  GameFrame::EffectModule* Effects() { return GameFrame::GameFrameEntry::GetModule<GameFrame::EffectModule>(); }

  // Declared before the rule, so it is destroyed after it and the fixture's hold on the rule ends
  // while the game still exists.
  testsupport::GameHarness game{Shipped()};
  std::shared_ptr<CountingRule> rule;
};

}  // namespace hometest
