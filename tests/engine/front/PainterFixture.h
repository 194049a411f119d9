#pragma once
// The world painter alone on a small offscreen image, seen by one camera:
// the shared set-up of the tests that draw items straight through it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/TextureCache.h"
#include "engine/front/WorldPainter.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineHarness.h"

namespace fronttest {

template <int Width, int Height, bool NearestOnly = false>
class PainterFixture : public ::testing::Test {
 protected:
  static constexpr int W = Width, H = Height;
  void SetUp() override {
    engine::Screen::SetSize(W, H);
    target_ = engine::OffscreenTarget::Create(W, H);
    ASSERT_TRUE(target_);
    textures_ = std::make_unique<engine::TextureCache>(target_->Renderer(), NearestOnly);
    painter_ = std::make_unique<engine::WorldPainter>(target_->Renderer(), *textures_);
    camera_ = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    painter_.reset();
    textures_.reset();
    target_.reset();
  }
  void Draw(const std::vector<engine::WorldItem>& items) {
    target_->Clear();
    painter_->Draw(*camera_, items, W, H);
    target_->Flush();
  }
  engine::Color32 Pixel(int x, int y) { return target_->PixelAt(x, y); }
  // The pixel where the camera puts a world point.
  engine::Color32 At(engine::Vector3 world) {
    engine::Vector3 s = camera_->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x), H - 1 - static_cast<int>(s.y));
  }

  testsupport::EngineHarness harness_;
  std::unique_ptr<engine::OffscreenTarget> target_;
  std::unique_ptr<engine::TextureCache> textures_;
  std::unique_ptr<engine::WorldPainter> painter_;
  engine::Camera* camera_ = nullptr;
};

}  // namespace fronttest
