/*
 * Wires UI controls to callbacks and fills images with sprites that load asynchronously. SetSprite
 * and SetSpriteImage share LoadAtlas, which hides the choice between the two resource modes, while
 * SetTexturesSprite makes the same choice for single textures. Load callbacks hold a Ref to their
 * target and check it on arrival, because the element may be destroyed while the load runs. A
 * static State keeps the latest request for an image and the cached grey material until Reset.
 */
#include "framework/ui/windows/UIExtension.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/PackageResources.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/AppSetting.h"

namespace GameFrame {

namespace {

struct State {
  std::shared_ptr<engine::Material> gray;
  // Kept apart from the pointer so that GrayMaterial makes its one attempt to read the file and
  // then answers from the cache.
  bool grayLoaded = false;
  // Image instance id -> its latest request.
  std::map<int, uint64_t> latest;
  uint64_t nextRequest = 0;
};

State& S() {
  static State s;
  return s;
}

// Asks for the atlas in the active mode; onAtlas gets it, or empty after the warning.
void LoadAtlas(const std::string& atlasName, bool warnOldMode,
               std::function<void(std::shared_ptr<engine::SpriteAtlas>)> onAtlas) {
  const std::string path = "UIAtlas/" + atlasName + ".spriteatlas";
  // Callers get a null atlas rather than silence, which lets SetSprite remove its pending entry.
  // The captures are copies because this may run after LoadAtlas has returned.
  auto fail = [atlasName, onAtlas] {
    CLog::Warning("图集[" + atlasName + "]加载失败");
    onAtlas(nullptr);
  };
  if (AppSetting::UseNewRes) {
    IPackageResources* package = PackageResources::Get();
    if (!package) return fail();
    package->LoadAsset(path, [fail, onAtlas](PackageHandle h) {
      // An empty handle and a main object of another type both count as a failed load.
      auto asset = h ? std::dynamic_pointer_cast<engine::SpriteAtlasAsset>(h->MainObject()) : nullptr;
      if (!asset) return fail();
      onAtlas(asset->Atlas());
    });
    return;
  }
  ResLoader* loader = ResLoadHelper::LoadAsset(path, [atlasName, warnOldMode, fail, onAtlas](ResourcesInfo* entry) {
    if (!entry || !entry->MyAssetBundle()) return fail();
    // Logged when the bundle did arrive, if the caller asked for it as SetSpriteImage does; it
    // does not report a failure.
    if (warnOldMode) CLog::Warning("加载图集[" + atlasName + "]");
    auto asset = entry->LoadAsset<engine::SpriteAtlasAsset>(
        AssetBundleManager::ResolveAssetName(*entry->MyAssetBundle(), atlasName));
    onAtlas(asset ? asset->Atlas() : nullptr);
  });
  if (!loader) fail();
}

}  // namespace

// Unlike the Button overload, this one sends no "GF_UIButtonClick" message.
void UIExtension::AddClick(engine::GameObject* go, std::function<void()> action) {
  EventListener* l = EventListener::Get(go);
  if (!l) return;
  l->onClick = [action = std::move(action)](engine::PointerEventData&) {
    if (action) action();
  };
}

void UIExtension::AddClick(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  engine::Ref<engine::Button> ref(button);
  // Listeners add up, so wiring a button twice runs both actions. The message goes out even when
  // the action is empty, and the Ref is read after the action, so receivers must allow for a null
  // button if the action destroyed it.
  button->onClick.Add([ref, action = std::move(action)] {
    if (action) action();
    MsgDispatcher::SendMessage("GF_UIButtonClick", ref.Get());
  });
}

void UIExtension::AddChange(engine::Toggle* toggle, std::function<void(bool, engine::Toggle*)> action) {
  if (!toggle) return;
  engine::Ref<engine::Toggle> ref(toggle);
  toggle->onValueChanged.Add([ref, action = std::move(action)](bool on) {
    if (action) action(on, ref.Get());
  });
}

void UIExtension::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                            bool autoSize) {
  SetSprite(image, spriteName, atlasName, autoSize, nullptr);
}

void UIExtension::SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName,
                            bool autoSize, std::function<void(engine::Image&)> onSet) {
  if (!image) return;
  const int id = image->GetInstanceID();
  const uint64_t request = ++S().nextRequest;
  // Recorded before the load starts, because LoadAtlas can fail and call back before it returns,
  // and the callback looks for this entry.
  S().latest[id] = request;
  engine::Ref<engine::Image> ref(image);
  LoadAtlas(atlasName, false, [ref, id, request, spriteName, autoSize,
                               onSet = std::move(onSet)](std::shared_ptr<engine::SpriteAtlas> atlas) {
    auto it = S().latest.find(id);
    // Say request 7 is followed by request 8 for the same image. If 7 arrives first, the entry
    // says 8 and 7 is dropped; if 8 arrives first, it erases the entry and 7 then finds none.
    if (it == S().latest.end() || it->second != request) return;  // a later request owns the image
    // Erased before the checks below, so a failed atlas or a destroyed image leaves no entry
    // behind in the map.
    S().latest.erase(it);
    engine::Image* img = ref.Get();
    if (!atlas || !img) return;
    img->SetSprite(atlas->GetSprite(spriteName));
    // Must follow SetSprite, since the native size comes from the sprite the image now holds.
    if (autoSize) img->SetNativeSize();
    if (onSet) onSet(*img);
  });
}

void UIExtension::SetSpriteImage(engine::SpriteRenderer* renderer, const std::string& spriteName,
                                 const std::string& atlasName) {
  if (!renderer) return;
  engine::Ref<engine::SpriteRenderer> ref(renderer);
  LoadAtlas(atlasName, true, [ref, spriteName](std::shared_ptr<engine::SpriteAtlas> atlas) {
    if (auto* r = ref.Get(); r && atlas) r->SetSprite(atlas->GetSprite(spriteName));
  });
}

void UIExtension::SetTexturesSprite(engine::Image* image, const std::string& assetName, bool autoSize) {
  if (!image) return;
  engine::Ref<engine::Image> ref(image);
  // The common end of both modes: a null sprite means the load failed. That is checked before the
  // image, so the error is logged even when the image is already gone.
  auto apply = [ref, assetName, autoSize](std::shared_ptr<engine::Sprite> sprite) {
    if (!sprite) {
      CLog::Error("图片加载失败[" + assetName + "]");
      return;
    }
    if (auto* img = ref.Get()) {
      img->SetSprite(std::move(sprite));
      if (autoSize) img->SetNativeSize();
    }
  };
  if (AppSetting::UseNewRes) {
    IPackageResources* package = PackageResources::Get();
    if (!package) return apply(nullptr);
    package->GetSpriteByTexture(assetName, [apply](PackageHandle h) {
      auto asset = h ? std::dynamic_pointer_cast<engine::TextureAsset>(h->MainObject()) : nullptr;
      if (!asset || !asset->Texture()) return apply(nullptr);
      auto tex = asset->Texture();
      // The sprite covers the whole texture: one of 256 x 128 gives the rectangle {0, 0, 256,
      // 128}.
      auto sprite = engine::Sprite::Create(
          tex, {0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())}, {0, 0});
      sprite->name = asset->Name();
      apply(sprite);
    });
    return;
  }
  // This mode loads in a coroutine that UpdateManager runs, so it needs an UpdateManager instance
  // to exist.
  if (auto* updates = UpdateManager::Instance()) updates->StartRoutine(LoadHelper::LoadSprite(assetName, apply));
}

std::shared_ptr<engine::Material> UIExtension::GrayMaterial() {
  State& s = S();
  if (s.grayLoaded) return s.gray;
  // Set before the file is read, so a missing or unreadable file is not tried again until Reset.
  s.grayLoaded = true;
  // A built-in file shipped beside the bundles; the shader's own default otherwise.
  auto material = std::make_shared<engine::Material>("UI/Grayscale");
  material->SetName("UIMarkGray");
  std::ifstream in(engine::Application::StreamingAssetsPath() + "/builtin/Materials/UIMarkGray.mat");
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so the material keeps "UI/Grayscale".
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_object()) {
      if (auto sh = j.find("shader"); sh != j.end() && sh->is_string()) material->SetShaderName(sh->get<std::string>());
    }
  }
  s.gray = material;
  return s.gray;
}

void UIExtension::SetGrayByUIMark(engine::Image* image, bool gray) {
  // Turning grey off sets a null material; one that was on the image before greying is not
  // restored.
  if (image) image->SetMaterial(gray ? GrayMaterial() : nullptr);
}

void UIExtension::SetGrayByUIMark(engine::GameObject* go, bool gray) {
  if (!go) return;
  for (auto* g : go->GetComponentsInChildren<engine::MaskableGraphic>(false)) g->SetMaterial(gray ? GrayMaterial() : nullptr);
}

std::array<engine::Vector2, 4> UIExtension::GetRect4ScreenPointPoint(engine::RectTransform* rect, engine::Camera* camera) {
  std::array<engine::Vector2, 4> out{};
  // A null argument returns four zero points, which look the same as real ones, so callers should
  // check their pointers first.
  if (!rect || !camera) return out;
  const engine::Rect r = rect->GetRect();
  const float w = r.width, h = r.height;
  // Corners are laid out around the local origin from width and height alone, so they match an
  // element whose pivot is at its centre. A 200 x 100 element gives (-100, 50), (-100, -50), (100,
  // 50) and (100, -50).
  const engine::Vector3 local[4] = {{-w / 2, h / 2, 0}, {-w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}};
  for (int i = 0; i < 4; ++i) {
    engine::Vector3 world = rect->TransformPoint(local[i]);
    // Depth is flattened to the z = 0 plane before projection, so the element's own z does not
    // affect the result.
    world.z = 0;
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    out[static_cast<size_t>(i)] = {screen.x, screen.y};
  }
  return out;
}

// The next GrayMaterial call builds the material and reads its file again.
void UIExtension::Reset() { S() = State{}; }

}  // namespace GameFrame
