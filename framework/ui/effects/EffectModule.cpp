/*
 * Turns an effect id into a running effect object. A request reads the config table if that is
 * still to be done, looks up the row, and lets the row's type choose the effect class and the root
 * it hangs under. Show then registers the effect in live_ before starting it, and the effect
 * leaves that map through its own completion, Close or Shutdown. The three roots are built on
 * first use and kept until Shutdown, which also empties the table so that a later run reads it
 * again.
 */
#include "framework/ui/effects/EffectModule.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigRead.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/windows/UIModule.h"

namespace GameFrame {

// The effect table's fields, read here only.
CONFIG_FIELDS(EffectData, id, type, res, duration)

namespace {

constexpr int kUiLayer = 5;

// Anchors at the parent's corners with a zero size delta make the rect match its parent at
// whatever size the parent has. The callers parent the object afterwards with SetParent(...,
// false), which keeps these local values.
engine::RectTransform* FullStretch(engine::GameObject* go) {
  auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
  if (!rt) rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

}  // namespace

// Only resets the table state. The rows are read by the first Create, since the config resources
// may not be loaded yet at this point.
void EffectModule::Init(const ModuleArgs&) {
  table_.clear();
  tableRead_ = false;
  FinishInit();
}

void EffectModule::Shutdown() {
  // The map is emptied before the effects are disposed, so a completion raised by Dispose erases
  // from the empty live_ and not from the map being walked.
  auto live = std::move(live_);
  live_.clear();
  for (auto& [uid, effect] : live) effect->Dispose();
  table_.clear();
  tableRead_ = false;
  for (auto* root : {&worldRoot_, &uiRoot_, &lineRoot_}) {
    if (engine::GameObject* go = root->Get()) engine::Object::Destroy(go);
    *root = nullptr;
  }
  // Dropping the old token expires the weak pointers held by the callbacks from Add.
  life_ = std::make_shared<int>(0);
}

// ---- the table ----

void EffectModule::ReadEffectData() {
  // An early return below for missing resources leaves tableRead_ false, so the next request tries
  // again. A table that was read, even one that failed to parse, is not read a second time until
  // Init or Shutdown resets the flag.
  if (tableRead_) return;
  if (!ConfigRead::ConfigRes() && !AppSetting::UseNewRes) {
    CLog::Error("Effect:配置文件AB资源为null");
    return;
  }
  CLog::EffectLog("Effect:设置特效数据");
  try {
    if (auto rows = ConfigRead::LoadConfigList<EffectData>(EffectData::TableName)) {
      for (auto& row : *rows) {
        ConfigKey key = int64_t{row.id};
        // try_emplace keeps the first row of an id. With two rows of id 7, the second is logged
        // and dropped.
        if (!table_.try_emplace(key, row).second) ConfigRead::LogDuplicate(EffectData::TableName, key);
      }
    }
  } catch (const std::exception& e) {
    // A broken table shows no effect rather than stopping the game.
    CLog::Error(std::string("Effect: EffectConfig cannot be read: ") + e.what());
    // Rows added before the exception go too, so a half-read table is not used.
    table_.clear();
  }
  tableRead_ = true;
}

const EffectData* EffectModule::GetEffectDataById(int id) {
  auto it = table_.find(int64_t{id});
  if (it == table_.end()) {
    CLog::Error("未找到ID[" + std::to_string(id) + "]为的特效");
    return nullptr;
  }
  // Points into table_, so it must not be kept past Init or Shutdown, which clear the table.
  return &it->second;
}

// ---- showing and closing ----

int EffectModule::Show(int id, engine::Transform* parent) {
  // The two -1 values ask for no explicit order; see the sorting rules in Create.
  return Show(id, engine::Vector3::zero(), engine::Vector3::zero(), engine::Vector3::zero(), 0, parent, -1, -1);
}

int EffectModule::Show(int id, engine::Vector3 localPosition, engine::Transform* parent, int sortingLayer,
                       int sortingOrder) {
  return Show(id, localPosition, engine::Vector3::zero(), engine::Vector3::zero(), 0, parent, sortingLayer,
              sortingOrder);
}

int EffectModule::Show(int id, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
                       engine::Vector3 target, float duration, engine::Transform* parent, int sortingLayer,
                       int sortingOrder) {
  auto effect = Create(id, localPosition, localEulerAngles, target, duration, parent, sortingLayer, sortingOrder);
  if (!effect) return 0;
  // Registered before Start because an effect may complete while starting; its completion must
  // find the entry to erase. The local shared_ptr keeps the object alive until Start returns even
  // then.
  const int uid = Add(effect);
  effect->Start();
  return uid;
}

int EffectModule::Add(std::shared_ptr<BaseEffect> effect) {
  const int uid = effect->UID;
  // The callback holds only a weak token, so an effect that outlives a Shutdown finds it expired
  // and leaves the live_ of the next run alone.
  std::weak_ptr<int> life = life_;
  effect->onComplete = [this, life](BaseEffect& e) {
    if (!life.expired()) live_.erase(e.UID);
  };
  live_[uid] = std::move(effect);
  return uid;
}

void EffectModule::Close(int uid) {
  auto it = live_.find(uid);
  if (it == live_.end()) return;
  // Taken out of the map before Dispose, so anything Dispose triggers already sees this identity
  // as ended, and the local pointer keeps the effect alive through the call.
  std::shared_ptr<BaseEffect> effect = std::move(it->second);
  live_.erase(it);
  effect->Dispose();
}

BaseEffect* EffectModule::Find(int uid) const {
  auto it = live_.find(uid);
  return it == live_.end() ? nullptr : it->second.get();
}

// Builds the effect but neither starts nor registers it. Show does both, while CreateEffect only
// starts it, so its effects are not in live_ and Close and Find do not know them.
std::shared_ptr<BaseEffect> EffectModule::Create(int id, engine::Vector3 localPosition,
                                                 engine::Vector3 localEulerAngles, engine::Vector3 target,
                                                 float duration, engine::Transform* parent, int sortingLayer,
                                                 int sortingOrder) {
  ReadEffectData();
  const EffectData* row = GetEffectDataById(id);
  if (!row) return nullptr;
  // sortingOrder has three cases. kUntouchedSorting turns automatic sorting off and sets no order;
  // -1 leaves it on and sets no order; other values leave it on and also call SetOrder. Layer -1
  // with order 5, for example, gives order 5 on layer "Top".
  const bool autoSorting = sortingOrder != kUntouchedSorting;
  std::shared_ptr<BaseEffect> effect;
  switch (static_cast<EffectType>(row->type)) {
    case EffectType::Line:
      // The line starts at the parent's world position but is hung under the line root, so there
      // is no fallback for a missing parent as in the other kinds.
      if (!parent) {
        CLog::Error("Effect: line effect [" + std::to_string(id) + "] needs a parent to start from");
        return nullptr;
      }
      effect = std::make_shared<LineEffect>(*row, localPosition, localEulerAngles, parent->Position(), target,
                                            GetLineEffectRoot(), autoSorting);
      break;
    case EffectType::Fly:
      effect = std::make_shared<FlyEffect>(*row, localPosition, localEulerAngles, target, duration,
                                           parent ? parent : GetUIEffectRoot(), autoSorting);
      break;
    case EffectType::Normal:
      effect = std::make_shared<UIEffect>(*row, localPosition, localEulerAngles, parent ? parent : GetUIEffectRoot(),
                                          autoSorting);
      break;
    // Takes Scene and all type values outside the enum.
    default:
      effect = std::make_shared<BaseEffect>(*row, localPosition, localEulerAngles,
                                            parent ? parent : GetWorldEffectRoot(), autoSorting);
      break;
  }
  // Before the start, so that a load that arrives at once finds its sorting pending.
  if (sortingOrder != kUntouchedSorting && sortingOrder != -1)
    effect->SetOrder(sortingLayer == -1 ? std::string("Top") : engine::SortingLayer::IDToName(sortingLayer),
                     sortingOrder);
  return effect;
}

// ---- roots ----

engine::Transform* EffectModule::GetWorldEffectRoot() {
  if (!worldRoot_) {
    auto* go = engine::GameObject::Create("__WorldEffectRoot");
    // World effects hang outside the UI, so this root has to survive scene changes on its own.
    engine::Object::DontDestroyOnLoad(go);
    worldRoot_ = go;
  }
  return worldRoot_->transform();
}

engine::Transform* EffectModule::GetUIEffectRoot() {
  if (!uiRoot_) {
    auto* go = engine::GameObject::Create("_UIEffectRoot");
    go->SetLayer(kUiLayer);
    FullStretch(go);
    auto* ui = GameFrameEntry::HaveModule<UIModule>();
    if (engine::GameObject* canvas = ui ? ui->canvas.Get() : nullptr) go->transform()->SetParent(canvas->transform(), false);
    else CLog::Error("Effect: no UI canvas for _UIEffectRoot");
    uiRoot_ = go;
  }
  return uiRoot_->transform();
}

engine::Transform* EffectModule::GetLineEffectRoot() {
  if (!lineRoot_) {
    auto* go = engine::GameObject::Create("_LineEffectRoot");
    go->SetLayer(kUiLayer);
    FullStretch(go);
    auto* ui = GameFrameEntry::HaveModule<UIModule>();
    if (engine::RectTransform* root = ui ? ui->UIRoot.Get() : nullptr) go->transform()->SetParent(root, false);
    else CLog::Error("Effect: no UI root for _LineEffectRoot");
    // Its own canvas with overridden sorting lets lines sort by the order and layer set here
    // instead of by their place under the UI root.
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(100);
    canvas->SetSortingLayerName("Top");
    lineRoot_ = go;
  }
  return lineRoot_->transform();
}

engine::Vector2 EffectModule::WorldToRectLocalPoint(engine::Vector3 world) {
  // The cast holds because FullStretch gave the line root a RectTransform; calling this also
  // builds the root if no line was shown before.
  auto* rect = dynamic_cast<engine::RectTransform*>(GetLineEffectRoot());
  // The canvas's own camera (the UI camera) maps world to screen; overlay canvases are in screen units already.
  engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(rect, world);
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, local);
  return local;
}

}  // namespace GameFrame
