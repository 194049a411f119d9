/*
 * Keeps one trigger per badge type for the running game and a list of badges per type. A badge
 * registers in Awake, asks its triggers once in Start and leaves the lists in OnDestroy; it is
 * shown when at least one of its types is due. Triggers come from a global list filled before the
 * module's Start reads it.
 */
#include "framework/runtime/RedDotModule.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/storage/AppSetting.h"

namespace GameFrame {

// The list is built on first use, because the REDDOT_TRIGGER statics of other source files may run
// in any order before main.
std::vector<RedDotTriggerClass>& RedDotTriggerClasses() {
  static std::vector<RedDotTriggerClass> classes;
  return classes;
}

void RedDotModule::Init(const ModuleArgs& args) {
  triggers_.clear();
  items_.clear();
  IsInitialized = true;
  engine::Log::Info("初始化RedDotModule完成");
  if (InitCallback) InitCallback();
}

void RedDotModule::Start() {
  for (const RedDotTriggerClass& c : RedDotTriggerClasses()) {
    engine::Log::Info(c.fullName);
    // Triggers of other games are skipped, so two games may use the same type number.
    if (c.trigger.GameName != AppSetting::MineGameName()) continue;
    const int type = c.trigger.RedDotType;
    if (triggers_.count(type))
      CLog::Warning("RedDotModule---注册红点触发器时，检测到有红点类型【" + std::to_string(type) +
                    "】有重复的触发器，程序将使用最新的触发器");
    // The trigger declared last wins and the earlier one is destroyed.
    triggers_[type] = c.create();
  }
}

void RedDotModule::RegisterItem(const std::vector<int>* types, RedDotItemBase* item) {
  if (!types || !item) return;
  for (int type : *types) items_[type].emplace_back(item);
}

void RedDotModule::UnregisterItem(RedDotItemBase* item) {
  // The same sweep also drops references whose badge no longer exists.
  for (auto& [type, list] : items_)
    std::erase_if(list, [item](const engine::Ref<RedDotItemBase>& r) { return !r || r.Get() == item; });
}

bool RedDotModule::IsShown(int type, RedDotArgsBase* args) {
  auto it = triggers_.find(type);
  // A type without a trigger counts as not due.
  return it != triggers_.end() && it->second->ShowRedDot(args);
}

bool RedDotModule::IsAnyShown(const std::vector<int>& types, RedDotArgsBase* args) {
  return std::any_of(types.begin(), types.end(), [&](int type) { return IsShown(type, args); });
}

std::vector<RedDotItemBase*> RedDotModule::ItemsOf(int type) const {
  std::vector<RedDotItemBase*> out;
  if (auto it = items_.find(type); it != items_.end())
    for (const auto& r : it->second)
      if (RedDotItemBase* item = r.Get()) out.push_back(item);
  return out;
}

void RedDotItemBase::Awake() {
  // Has to run before registration, which reads redDotTypes.
  SaveRedDotTyoes();
  GameFrameEntry::GetModule<RedDotModule>()->RegisterItem(&redDotTypes, this);
}

void RedDotItemBase::Start() { CheckRedDot(); }

void RedDotItemBase::OnDestroy() {
  if (auto* module = GameFrameEntry::HaveModule<RedDotModule>()) module->UnregisterItem(this);
}

void RedDotItemBase::CheckRedDot() {
  auto* module = GameFrameEntry::HaveModule<RedDotModule>();
  // Without the module the badge is hidden.
  const bool state = module && module->IsAnyShown(redDotTypes, nullptr);
  RefreshRedDot(state);
  lastShown_ = state;
}

void RedDotItemBase::SetRedDotState(bool show, bool force) {
  // An unforced call that changes nothing skips the refresh. lastShown_ starts as false, so a
  // first unforced hide does nothing.
  if (!force && show == lastShown_) return;
  RefreshRedDot(show);
  lastShown_ = show;
}

}  // namespace GameFrame
