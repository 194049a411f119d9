/*
 * Runs the UI: it prepares the canvas and root, loads window templates and keeps the open windows.
 * Init finds the tagged canvas and loads the root in package or bundle mode; both modes end in
 * OnRootLoaded, which finishes the set-up. Open puts a window in the slot table before starting
 * it, LoadUI delivers its instance through a callback, and CloseForName moves it to closing_,
 * which keeps it alive while it closes. Callbacks and routines hold a weak copy of life_; Shutdown
 * replaces life_, so those that arrive later drop their result.
 */
#include "framework/ui/windows/UIModule.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/windows/IUILang.h"

namespace GameFrame {

namespace {

constexpr float kDesignWidth = 720.0f;

ResourcesModule* OldResources() { return GameFrameEntry::HaveModule<ResourcesModule>(); }

std::string LastSegment(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Anchors on the parent's corners with zero offsets give exactly the parent's rectangle. The null
// check lets callers pass a failed cast.
void Fill(engine::RectTransform* rt) {
  if (!rt) return;
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
}

}  // namespace

// ---- animations ----

float UIModule::AnimDuration(EUIAnim anim, float time) {
  // A time above zero wins. Otherwise FadeIn shares the ScaleIn default: with the initial values,
  // time 0 gives 0.5 s for FadeIn and 0.3 s for FadeOut.
  if (time > 0) return time;
  if (anim == EUIAnim::ScaleOut) return UIScaleOutTime;
  if (anim == EUIAnim::FadeOut) return UIFadeOutTime;
  return UIScaleInTime;
}

engine::Routine UIModule::UIAnim(engine::Ref<engine::GameObject> ref, EUIAnim anim, float time) {
  const float duration = AnimDuration(anim, time);
  // The animation runs as a routine of the update manager and this one waits on its handle.
  // Without a manager it ends at once and the target stays as it was.
  auto* updates = UpdateManager::Instance();
  if (!updates) co_return;
  engine::RoutineHandle h = updates->StartRoutine(UIUtils::ObjectAnim(ref, anim, duration));
  co_await h;
}

engine::Routine UIUtils::ObjectAnim(engine::Ref<engine::GameObject> target, EUIAnim anim, float duration) {
  engine::GameObject* g = target.Get();
  if (anim == EUIAnim::None || !g) co_return;
  switch (anim) {
    case EUIAnim::FadeIn:
    case EUIAnim::FadeOut: {
      const bool in = anim == EUIAnim::FadeIn;
      if (auto* group = g->GetComponent<engine::CanvasGroup>()) {
        CLog::UILog("target[" + g->Name() + "]找到了CanvasGroup，优先使用CanvasGroup控制UI渐隐");
        // The tween functions hold a Ref, not the raw pointer, since the object may be destroyed
        // while the fade runs; the getter then gives 0 and the setter does nothing.
        engine::Ref<engine::CanvasGroup> ref(group);
        group->SetAlpha(in ? 0.0f : 1.0f);
        engine::Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                           [ref](const float& a) { if (auto* c = ref.Get()) c->SetAlpha(a); }, in ? 1.0f : 0.0f,
                           duration);
      } else {
        auto graphics = g->GetComponentsInChildren<engine::Graphic>(false);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
          engine::Ref<engine::Graphic> ref(*it);
          engine::Color c = (*it)->GetColor();
          // Read before the alpha is zeroed, so each graphic returns to its own value: one at 0.5
          // fades from 0 to 0.5, not to 1.
          const float end = in ? c.a : 0.0f;
          if (in) {
            c.a = 0;
            (*it)->SetColor(c);
          }
          engine::Tweens::To([ref] { return ref ? ref->GetColor().a : 0.0f; },
                             [ref](const float& a) {
                               if (auto* gr = ref.Get()) {
                                 // The colour is read again at each step and only its alpha
                                 // replaced, so a tint changed during the fade survives.
                                 engine::Color col = gr->GetColor();
                                 col.a = a;
                                 gr->SetColor(col);
                               }
                             },
                             end, duration);
        }
      }
      break;
    }
    case EUIAnim::ScaleIn: {
      engine::Transform* t = g->transform();
      // The end scale must be taken before the next line sets zero, or the object would grow from
      // zero to zero.
      const engine::Vector3 end = t->LocalScale();
      t->SetLocalScale(engine::Vector3::zero());
      engine::Tweens::Scale(t, end, duration)->SetEase(engine::Ease::OutBack);
      break;
    }
    case EUIAnim::ScaleOut:
      engine::Tweens::Scale(g->transform(), engine::Vector3::zero(), duration)->SetEase(engine::Ease::InBack);
      break;
    default:
      co_return;
  }
  // The tweens are not awaited themselves; waiting for the same duration makes the routine last as
  // long as they do. None and unhandled kinds return earlier, without a wait.
  co_await engine::WaitSeconds{duration};
}

// ---- set-up ----

void UIModule::Init(const ModuleArgs&) {
  // A repeated Init loads nothing again and only reports through the callback.
  if (IsInitialized) {
    if (InitCallback) InitCallback();
    return;
  }
  CLog::ReleaseLog("开始加载UIModule");
  canvas = engine::GameObject::FindWithTag("GFUICanvas");
  engine::GameObject* c = canvas.Get();
  if (!c) CLog::Error("UIcanvas未找到");
  engine::Transform* cameraNode = c ? c->transform()->Find("UICamera") : nullptr;
  if (!cameraNode) CLog::Error("UI相机未找到");
  UICamera = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr;
  // Nothing can be placed without the canvas.
  if (!c) return;
  engine::Object::DontDestroyOnLoad(c);

  // Load callbacks test this before they touch the module, as they may arrive after Shutdown.
  std::weak_ptr<int> life = life_;
  if (AppSetting::UseNewRes) {
    IPackageResources* package = PackageResources::Get();
    if (!package) {
      CLog::Error("UIModule: the package resource mode is not installed; UI/UIRoot is not loaded");
      return;
    }
    package->LoadPrefab("UI/UIRoot", [this, life](PackageHandle h) {
      if (life.expired()) return;
      OnRootLoaded(h ? h->Instantiate(true) : nullptr);
    });
    return;
  }
  ResourcesModule* res = OldResources();
  if (!res) {
    CLog::Error("UIModule: no resource module; UI/UIRoot is not loaded");
    return;
  }
  res->LoadPrefab("UI/UIRoot", [this, life](ResourcesInfo* entry) {
    if (life.expired()) return;
    OnRootLoaded(entry ? entry->Instantiate(true) : nullptr);
  });
  res->Update(0, 0);
}

void UIModule::OnRootLoaded(engine::GameObject* root) {
  engine::GameObject* c = canvas.Get();
  if (!root || !c) {
    CLog::Error("UIModule: UI/UIRoot did not load");
    // The root arrived but the canvas is gone: no member has taken the instance, so it is
    // destroyed here.
    if (root) engine::Object::Destroy(root);
    return;
  }
  root->SetName("UIRoot");
  root->SetActive(true);
  auto* rt = dynamic_cast<engine::RectTransform*>(root->transform());
  root->transform()->SetParent(c->transform(), false);
  root->transform()->SetLocalScale(engine::Vector3::one());
  Fill(rt);
  UIRoot = rt;
  // Nodes cached earlier belong to a former root or are its fallbacks, and would hide the nodes of
  // this one.
  nodeCache_.clear();
  // Must follow Fill, which sets the offsets to zero and would undo the limit. FinishInit comes
  // last, when the root is ready to take windows.
  ApplyWidthLimit();
  FinishInit();
}

void UIModule::ApplyWidthLimit() {
  engine::RectTransform* root = UIRoot.Get();
  engine::GameObject* c = canvas.Get();
  if (!root || !c) return;
  float d = 0;
  auto* scaler = c->GetComponent<engine::CanvasScaler>();
  if (AppSetting::IsPortrait && scaler && scaler->matchWidthOrHeight == 1.0f && AppSetting::isHeightCtrWidthFixedWidth) {
    auto* canvasRect = dynamic_cast<engine::RectTransform*>(c->transform());
    const float w = canvasRect ? canvasRect->GetRect().width : 0.0f;
    // Half of the surplus goes to each side: a canvas 900 wide gives d = 90, so offsets 90 and -90
    // leave 720 in the middle. In all other cases d stays 0, which also removes an earlier limit.
    if (w > kDesignWidth) d = (w - kDesignWidth) * 0.5f;
  }
  if (root->OffsetMin() != engine::Vector2{d, 0}) root->SetOffsetMin({d, 0});
  if (root->OffsetMax() != engine::Vector2{-d, 0}) root->SetOffsetMax({-d, 0});
}

void UIModule::Shutdown() {
  for (auto& s : slots_)
    if (s.window) {
      // The hold is dropped before Dispose, so Dispose finds none left on the window.
      s.window->templateHold = {};
      s.window->Dispose();
    }
  // Holds of closing windows belong to a resource run that ends with this one.
  for (auto& w : closing_) w->templateHold = {};
  slots_.clear();
  freeSlots_.clear();
  closing_.clear();
  nodeCache_.clear();
  IsInitialized = false;
  if (auto* c = canvas.Get()) engine::Object::Destroy(c);
  canvas = nullptr;
  UIRoot = nullptr;
  UICamera = nullptr;
  canvasComponent_ = nullptr;
  loading_ = nullptr;
  life_ = std::make_shared<int>(0);
}

// ---- the window table ----

int UIModule::FindSlot(const std::string& key) const {
  // Freed slots stay in the vector without a window and are skipped, so their empty key matches
  // nothing.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].window && slots_[i].key == key) return static_cast<int>(i);
  return -1;
}

void UIModule::AddToTable(const std::string& key, std::shared_ptr<BaseUI> window) {
  // Like the table the windows were designed with: a new entry takes the
  // slot freed last, so the walk order after removals is not opening order.
  if (!freeSlots_.empty()) {
    // With A, B and C in slots 0 to 2, closing A and then B frees 0 and 1; the next window takes
    // slot 1, the one after it slot 0.
    int i = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[static_cast<size_t>(i)] = Slot{key, std::move(window)};
    return;
  }
  slots_.push_back(Slot{key, std::move(window)});
}

std::shared_ptr<BaseUI> UIModule::RemoveFromTable(const std::string& key) {
  int i = FindSlot(key);
  if (i < 0) return nullptr;
  auto w = std::move(slots_[static_cast<size_t>(i)].window);
  // The slot is emptied, not erased, because freeSlots_ holds indexes that erasing would shift.
  // The returned pointer takes over the table's ownership; a caller that ignores it may end the
  // window's life.
  slots_[static_cast<size_t>(i)] = Slot{};
  freeSlots_.push_back(i);
  return w;
}

void UIModule::ForgetClosing(BaseUI* window) {
  auto it = std::find_if(closing_.begin(), closing_.end(), [&](const auto& w) { return w.get() == window; });
  // This can release the last owner, so the caller must not use the window afterwards unless it
  // holds its own reference.
  if (it != closing_.end()) closing_.erase(it);
}

std::vector<BaseUI*> UIModule::UIList() const {
  std::vector<BaseUI*> out;
  for (const auto& s : slots_)
    if (s.window) out.push_back(s.window.get());
  return out;
}

BaseUI* UIModule::Unregistered(const std::string& what) {
  CLog::Error("UIModule: no window class registered as " + what);
  return nullptr;
}

BaseUI* UIModule::Open(const std::string& nameSpace, const std::string& className, MsgArgs args) {
  const std::string fullName = nameSpace + "." + className;
  const UIWindowRegistry::Entry* entry = UIWindowRegistry::Find(fullName);
  if (!entry) return Unregistered(fullName);
  // Windows are keyed by class name without the namespace: while B.Shop is open, opening A.Shop
  // reaches the B window and passes it the new arguments.
  if (BaseUI* open = GetUI(entry->className)) {
    open->OnOpenAgain(std::move(args));
    return open;
  }
  std::shared_ptr<BaseUI> window;
  try {
    window = entry->create();
    window->nameSpace_ = entry->nameSpace;
    window->className_ = entry->className;
    // Entered before _openUI, so code run during opening finds this window by name and does not
    // create a second one.
    AddToTable(entry->className, window);
    window->_openUI(std::move(args));
  } catch (const std::exception& e) {
    CLog::Error(std::string(e.what()) + "\n" + "UIModule.Open(" + fullName + ")");
    // When create itself threw, window is still null and nothing was entered. Otherwise the
    // half-opened window leaves the table, which frees its name for another try.
    if (window) RemoveFromTable(entry->className);
    return nullptr;
  }
  return window.get();
}

BaseUI* UIModule::GetUI(const std::string& className) const {
  int i = FindSlot(className);
  return i < 0 ? nullptr : slots_[static_cast<size_t>(i)].window.get();
}

void UIModule::CloseForName(const std::string& className) {
  std::shared_ptr<BaseUI> w = RemoveFromTable(className);
  if (!w) return;
  // Listed before _closeUI so that the window has an owner during its closing sequence. Its name
  // is already free, so the same class can open again meanwhile. The local w covers the case that
  // it leaves closing_ within the call.
  closing_.push_back(w);
  w->_closeUI();
}

void UIModule::CloseAllNow() {
  // The windows are copied first, last slot first, because CloseNow may change the table while the
  // loop runs; the shared pointers keep each one alive until the end.
  std::vector<std::shared_ptr<BaseUI>> windows;
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
    if (it->window) windows.push_back(it->window);
  for (auto& w : windows) w->CloseNow();
  slots_.clear();
  freeSlots_.clear();
}

int UIModule::GetWindowNum() const {
  // The result is the highest order, not a count: windows of order 3 and 7 give 7. Those without a
  // scene object yet are passed over, and with none left it is 0.
  int highest = 0;
  for (const auto& s : slots_)
    if (s.window && s.window->UINode == EUINode::UIWindow && s.window->gameObject)
      highest = std::max(highest, s.window->windowOrder);
  return highest;
}

// ---- nodes and loading ----

engine::Transform* UIModule::_GetUINode(const std::string& name) {
  // A cached Ref becomes empty when its node is destroyed, and the node is then searched for
  // again.
  if (auto it = nodeCache_.find(name); it != nodeCache_.end() && it->second) return it->second.Get();
  engine::RectTransform* root = UIRoot.Get();
  engine::Transform* node = root ? root->Find(name) : nullptr;
  if (node) {
    nodeCache_[name] = node;
    return node;
  }
  CLog::Error("未找到UI节点:" + name);
  engine::GameObject* c = canvas.Get();
  node = c ? c->transform() : nullptr;
  // Before the root is placed the fallback is no answer to keep.
  if (root) nodeCache_[name] = node;
  return node;
}

engine::GameObject* UIModule::PlaceInstance(engine::GameObject* instance, const std::string& nodeName) {
  if (!instance) return nullptr;
  // Deactivated before it is parented, so it does not show in the frames before the window
  // receives it.
  instance->SetActive(false);
  if (engine::Transform* node = _GetUINode(nodeName)) instance->transform()->SetParent(node, false);
  Fill(dynamic_cast<engine::RectTransform*>(instance->transform()));
  return instance;
}

// Static and with parameters by value: the coroutine outlives its caller's locals and may outlive
// the run, so it keeps its own copies and never touches the module. Once the run is over it
// destroys the instance, which no window will take.
engine::Routine UIModule::PlaceAfterFrames(std::weak_ptr<int> life, engine::Ref<engine::GameObject> instance,
                                           std::function<void(engine::GameObject*, UITemplateHold)> onLoaded,
                                           UITemplateHold hold) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (life.expired()) {
    if (auto* g = instance.Get()) engine::Object::Destroy(g);
    co_return;
  }
  // The instance may be null here, after a failed load or when it was destroyed during the wait,
  // and onLoaded has to handle that.
  onLoaded(instance.Get(), std::move(hold));
}

PackageHandle UIModule::LoadUI(const std::string& path, const std::string& nodeName,
                               std::function<void(engine::GameObject*, UITemplateHold)> onLoaded) {
  const std::string full = "UI/" + path;
  std::weak_ptr<int> life = life_;
  // Both resource modes end here. A null instance goes through as well, so the window learns of
  // the failure by the callback.
  auto arrive = [this, life, nodeName, onLoaded](engine::GameObject* instance, UITemplateHold hold) {
    if (life.expired()) {
      if (instance) engine::Object::Destroy(instance);
      return;
    }
    PlaceInstance(instance, nodeName);
    if (auto* updates = UpdateManager::Instance())
      updates->StartRoutine(PlaceAfterFrames(life, instance, onLoaded, std::move(hold)));
  };
  if (AppSetting::UseNewRes) {
    IPackageResources* package = PackageResources::Get();
    if (!package) {
      CLog::Error("UIModule: the package resource mode is not installed; " + full + " is not loaded");
      return {};
    }
    return package->LoadPrefab(full, [arrive](PackageHandle h) {
      // Instantiate has to come first, since the next line moves the handle into the hold.
      engine::GameObject* instance = h ? h->Instantiate(false) : nullptr;
      arrive(instance, UITemplateHold(std::move(h)));
    });
  }
  ResourcesModule* res = OldResources();
  if (!res) {
    CLog::Error("UIModule: no resource module; " + full + " is not loaded");
    return {};
  }
  res->LoadPrefab(full, [arrive, full](ResourcesInfo* entry) {
    CLog::AssetBundlesLog("LoadPrefab" + full + "完成[" + (entry ? entry->bundleName : std::string("null")) + "]");
    engine::GameObject* instance = nullptr;
    if (entry && entry->MyAssetBundle()) {
      // The asset is looked up by the last part of the path: "Shop/Main" loads "UI/Shop/Main" and
      // asks the bundle for "Main".
      const std::string asset = AssetBundleManager::ResolveAssetName(*entry->MyAssetBundle(), LastSegment(full));
      instance = entry->Instantiate(asset, false);
    }
    arrive(instance, UITemplateHold(entry));
  });
  // Bundle mode has no handle to give; its entry reaches the window through the hold.
  return {};
}

// ---- the rest ----

void UIModule::RefreshLang() {
  engine::GameObject* c = canvas.Get();
  if (!c) return;
  auto langs = c->GetComponentsInChildren<IUILang>(true);
  for (auto it = langs.rbegin(); it != langs.rend(); ++it) (*it)->Refresh();
}

engine::Canvas* UIModule::Canvas() {
  if (!canvasComponent_)
    if (auto* c = canvas.Get()) canvasComponent_ = c->GetComponent<engine::Canvas>();
  return canvasComponent_.Get();
}

engine::GameObject* UIModule::Loading() {
  // Searched for on first use and again once the found object is gone; null until the root is
  // placed.
  if (!loading_)
    if (auto* root = UIRoot.Get())
      if (auto* t = root->Find("Loading")) loading_ = t->gameObject();
  return loading_.Get();
}

}  // namespace GameFrame
