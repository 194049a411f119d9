/*
 * Runs an effect from loading to its end. Start begins the load and hosts a routine that waits for
 * it, then calls the kind's own Play. The load callbacks hold weak pointers, so whatever arrives
 * after the effect is disposed or gone is given back at once. Finish disposes and then reports
 * through onComplete, while a plain Dispose stays silent. A timer ends the basic and line kinds,
 * the end of the flight ends the flying one.
 */
#include "framework/ui/effects/BaseEffect.h"

#include <mutex>

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/effects/EffectModule.h"

namespace GameFrame {

namespace {

std::mutex& UidLock() {
  static std::mutex m;
  return m;
}
int32_t& NextUid() {
  static int32_t next = 1;
  return next;
}

// Returns the value before the increment, so the first effect gets 1 and the next 2. Effects built
// from a parent alone take no number.
int32_t TakeUid() {
  std::lock_guard<std::mutex> lock(UidLock());
  return NextUid()++;
}

void StartHosted(engine::Routine routine) {
  if (auto* updates = UpdateManager::Instance()) updates->StartRoutine(std::move(routine));
}

// The up axis of `t` along `direction`; nothing for a zero direction.
void TurnUpAlong(engine::Transform* t, engine::Vector3 direction) {
  if (direction.SqrMagnitude() > 0) t->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), direction));
}

}  // namespace

int32_t BaseEffect::PeekNextUID() {
  std::lock_guard<std::mutex> lock(UidLock());
  return NextUid();
}

BaseEffect::BaseEffect(const EffectData& config, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
                       engine::Transform* parent, bool autoSorting)
    : UID(TakeUid()),
      Config(config),
      m_parent(parent),
      m_pos(localPosition),
      m_rot(localEulerAngles),
      autoSorting_(autoSorting) {}

BaseEffect::BaseEffect(engine::Transform* parent) : m_parent(parent) {}

// The derived part is already gone here, so the base clean-up is called by name; onComplete does
// not run.
BaseEffect::~BaseEffect() {
  // The effect owns its instance: one dropped without an end takes it along.
  if (!m_isDispose) BaseEffect::Dispose();
}

std::string BaseEffect::getEffectFolder() const {
  // Type Fly with res "bolt" makes the template path "Effect/Fly/bolt"; a type without a case adds
  // no folder.
  switch (static_cast<EffectType>(Config.type)) {
    case EffectType::Normal: return "UI/";
    case EffectType::Fly: return "Fly/";
    case EffectType::Line: return "Line/";
    case EffectType::Scene: return "Scene/";
  }
  return "";
}

// The effect must already be held by a shared_ptr, or shared_from_this throws. The routine's copy
// keeps the effect alive through the wait and Play.
void BaseEffect::Start() {
  Load();
  StartHosted(Run(shared_from_this()));
}

engine::Routine BaseEffect::Run(std::shared_ptr<BaseEffect> self) {
  co_await self->Await();
  // Closed while loading: the load's arrival has already cleared away what came.
  if (self->m_isDispose) co_return;
  self->Play();
}

engine::Routine BaseEffect::Await() {
  co_await engine::WaitUntil{[this] { return m_IsLoad || m_isDispose; }};
}

void BaseEffect::Load() {
  // Cleared before the request, since the flag starts as true and Await would otherwise return at
  // once.
  m_IsLoad = false;
  const std::string path = TemplatePath();
  std::weak_ptr<BaseEffect> weak = weak_from_this();
  if (AppSetting::UseNewRes) {
    IPackageResources* package = PackageResources::Get();
    if (!package) {
      CLog::Error("Effect: the package resource mode is not installed; " + path + " is not loaded");
      // Counts as loaded without an instance: Play then finds no object and finishes, so
      // onComplete still runs.
      m_IsLoad = true;
      return;
    }
    handle_ = package->LoadPrefab(path, [weak](PackageHandle h) {
      auto self = weak.lock();
      if (!self || self->m_isDispose) {
        if (h) h->Release();
        return;
      }
      if (h) self->handle_ = h;
      // A failed load passes null, which still ends the wait.
      self->Place(h ? h->Instantiate(true) : nullptr);
    });
    return;
  }
  auto* module = GameFrameEntry::HaveModule<AssetbundleModule>();
  if (!module) {
    CLog::Error("Effect: no bundle module; " + path + " is not loaded");
    m_IsLoad = true;
    return;
  }
  module->SynLoadPrefab(path, [weak](engine::GameObject* instance) {
    auto self = weak.lock();
    if (!self || self->m_isDispose) {
      if (instance) engine::Object::Destroy(instance);
      return;
    }
    self->Place(instance);
  });
}

void BaseEffect::Place(engine::GameObject* instance) {
  if (instance) {
    engine::Transform* t = instance->transform();
    // The parent comes first, as the position and angles set next are relative to it.
    t->SetParent(m_parent.Get(), false);
    t->SetLocalPosition(m_pos);
    t->SetLocalEulerAngles(m_rot);
    gameObject = instance;
    SetComponent();
  }
  // Set last, so the waiting routine sees an instance that is already placed and sorted.
  m_IsLoad = true;
}

void BaseEffect::SetComponent() {
  engine::GameObject* go = gameObject.Get();
  if (!autoSorting_ || !go) return;
  // -1 means no order has been chosen. The effect then goes one above its parent's canvas: a
  // canvas at 10 gives 11. An order given before the instance arrived is applied by the other
  // branch.
  if (sortingOrder_ == -1) {
    engine::Transform* parent = go->transform()->Parent();
    if (engine::Canvas* canvas = parent ? engine::Canvas::Find(parent->gameObject()) : nullptr) {
      sortingLayerName_ = canvas->SortingLayerName();
      sortingOrder_ = canvas->SortingOrder() + 1;
    }
    SetOrder(sortingLayerName_, sortingOrder_);
  } else if (sortingPending_) {
    SetOrder(sortingLayerName_, sortingOrder_);
  }
}

void BaseEffect::SetOrder(const std::string& layerName, int order) {
  sortingLayerName_ = layerName;
  sortingOrder_ = order;
  engine::GameObject* go = gameObject.Get();
  if (!go) {
    sortingPending_ = true;
    return;
  }
  for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) {
    r->SetSortingLayerName(layerName);
    r->SetSortingOrder(order);
  }
  for (engine::Canvas* c : go->GetComponentsInChildren<engine::Canvas>(true)) {
    c->SetSortingLayerName(layerName);
    // The canvas's own order is kept as an offset, so nested canvases stay stacked among
    // themselves: 2 with `order` 11 becomes 13.
    c->SetSortingOrder(order + c->SortingOrder());
  }
  sortingPending_ = false;
}

void BaseEffect::Play() {
  engine::GameObject* go = gameObject.Get();
  if (!go) {
    Finish();
    return;
  }
  go->SetActive(m_isActive);
  // A duration of 0 or less starts no timer, and the effect stays until it is disposed. The timer
  // holds a weak pointer, so it does not keep a dropped effect alive.
  if (Config.duration > 0) StartHosted(EndAfter(weak_from_this(), static_cast<float>(Config.duration)));
}

engine::Routine BaseEffect::EndAfter(std::weak_ptr<BaseEffect> weak, float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (auto self = weak.lock(); self && !self->m_isDispose) self->Finish();
}

void BaseEffect::Finish() {
  Dispose();
  // Called through a copy, so a callback that replaces or clears onComplete does not destroy the
  // function while it runs.
  if (auto done = onComplete) done(*this);
}

// Can be called again: the object and the handle are emptied here, so a second call finds nothing
// to release.
void BaseEffect::Dispose() {
  m_isDispose = true;
  if (engine::GameObject* go = gameObject.Get()) engine::Object::Destroy(go);
  gameObject = nullptr;
  if (handle_) {
    handle_->Release();
    handle_.reset();
  }
}

void FlyEffect::Play() {
  engine::GameObject* go = gameObject.Get();
  if (!go) {
    Finish();
    return;
  }
  go->SetActive(m_isActive);
  engine::Transform* t = go->transform();
  TurnUpAlong(t, target_ - t->Position());
  std::weak_ptr<BaseEffect> weak = weak_from_this();
  flight_ = engine::Tweens::Move(t, target_, flightTime_, false);
  flight_->OnComplete([weak] {
    auto self = weak.lock();
    if (!self || self->m_isDispose) return;
    auto& fly = static_cast<FlyEffect&>(*self);
    // Cleared before Finish, whose Dispose would otherwise kill the tween from within its own
    // completion.
    fly.flight_.reset();
    fly.Finish();
  });
}

void FlyEffect::Dispose() {
  // The flight is stopped before the base destroys the object it moves.
  if (auto flight = std::move(flight_)) flight->Kill(false);
  BaseEffect::Dispose();
}

void LineEffect::Play() {
  BaseEffect::Play();
  engine::GameObject* go = gameObject.Get();
  // Without an instance the base Play has already finished the effect.
  if (!go) return;
  engine::Transform* t = go->transform();
  TurnUpAlong(t, target_ - start_);
  if (auto* module = GameFrameEntry::HaveModule<EffectModule>()) {
    float length = engine::Vector2::Distance(module->WorldToRectLocalPoint(start_), module->WorldToRectLocalPoint(target_));
    engine::Vector3 scale = t->LocalScale();
    // The length is measured between the converted points, not in world space: 512 units give a y
    // scale of 2. The other axes keep their scale.
    scale.y = length * kScalePerUnit;
    t->SetLocalScale(scale);
  }
  t->SetPosition(start_);
  go->SetActive(m_isActive);
}

}  // namespace GameFrame
