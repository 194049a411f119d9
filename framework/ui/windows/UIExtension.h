#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/windows/EventListener.h"

namespace engine {
class Button;
class Camera;
class Image;
class Material;
class RectTransform;
class SpriteRenderer;
class Toggle;
}  // namespace engine

namespace GameFrame {

// The helpers every screen uses to wire controls and fill images. Atlases
// ("UIAtlas/" + name + ".spriteatlas") and textures load through the active
// resource mode, so images are filled some frames after the call.
class UIExtension {
 public:
  // The object's EventListener click, replacing any earlier one.
  static void AddClick(engine::GameObject* go, std::function<void()> action);
  template <class T>
  static void AddClick(T* component, std::function<void()> action) {
    AddClick(component ? component->gameObject() : nullptr, std::move(action));
  }
  template <class T, class A>
  static void AddClick(T* component, std::function<void(A)> action, A argument) {
    AddClick(component ? component->gameObject() : nullptr, [action = std::move(action), argument] { action(argument); });
  }
  // Adds a listener to the button that runs the action, then sends "GF_UIButtonClick" (button).
  static void AddClick(engine::Button* button, std::function<void()> action);
  static void AddChange(engine::Toggle* toggle, std::function<void(bool, engine::Toggle*)> action);

  // Only an image's latest request fills it: an older one arriving later is dropped.
  static void SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                        bool autoSize = false);
  // The same; `onSet` runs once the sprite has been set on the image (not when
  // the atlas failed, the image went, or a later request took the image).
  static void SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                        bool autoSize, std::function<void(engine::Image&)> onSet);
  static void SetSpriteImage(engine::SpriteRenderer* renderer, const std::string& spriteName,
                             const std::string& atlasName);
  static void SetTexturesSprite(engine::Image* image, const std::string& assetName, bool autoSize = false);

  static void SetGrayByUIMark(engine::Image* image, bool gray);
  static void SetGrayByUIMark(engine::GameObject* go, bool gray);
  // The material of "Materials/UIMarkGray", loaded on first use and kept.
  static std::shared_ptr<engine::Material> GrayMaterial();

  template <class T>
  static void SetAlpha(T* graphic, float alpha) {
    if (!graphic) return;
    engine::Color c = graphic->GetColor();
    c.a = alpha;
    graphic->SetColor(c);
  }

  // Top left, bottom left, top right, bottom right of the element, in screen points.
  static std::array<engine::Vector2, 4> GetRect4ScreenPointPoint(engine::RectTransform* rect, engine::Camera* camera);

  // Forgets the grey material and the pending requests.
  static void Reset();
};

}  // namespace GameFrame
