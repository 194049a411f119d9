/*
 * Collects pop-up rules per moment and, when a moment is checked, shows the windows that are due
 * one at a time. CheckEvent asks the rules in order and queues those that are due, OpenNext opens
 * the front one, and each closing window calls CloseRegisteredUI to move on. Once the queue is
 * empty, Finish runs the caller's callback. The single queue and callback are shared, so one check
 * runs at a time.
 */
#include "game/shell/popup/PopUIManger.h"

#include <algorithm>
#include <utility>

#include "framework/boot/CLog.h"
#include "framework/boot/CoreRegistration.h"
#include "game/shell/ShellServices.h"

using GameFrame::CLog;

namespace {

std::unique_ptr<PopUIManger>& Slot() {
  static std::unique_ptr<PopUIManger> slot;
  return slot;
}

}  // namespace

PopUIManger& PopUIManger::Instance() {
  if (!Slot()) {
    Slot() = std::make_unique<PopUIManger>();
    // Runs again for each newly created manager, so a reset also covers one made after OnDispose.
    GameFrame::AddInstanceReset([] { Slot().reset(); });
  }
  return *Slot();
}

void PopUIManger::OnDispose() { Slot().reset(); }

int32_t PopUIManger::LevelId() {
  IShellLevelService* level = ShellServices::Level();
  return level ? level->GetlevelID() : 0;
}

void PopUIManger::RegisterEvent(std::shared_ptr<IPopUIRegisterEvent> rule) {
  if (!rule) return;
  auto& list = rules_[rule->RegisterType()];
  if (std::find(list.begin(), list.end(), rule) == list.end()) list.push_back(std::move(rule));
}

const std::vector<std::shared_ptr<IPopUIRegisterEvent>>* PopUIManger::Rules(PopUIRegisterType type) const {
  auto it = rules_.find(type);
  return it == rules_.end() ? nullptr : &it->second;
}

bool PopUIManger::CheckEvent(PopUIRegisterType type, std::function<void()> onDone) {
  // A check that is still running is finished first: dropping it would lose
  // its callback, and a level's init state waits on that callback to play.
  if (running_) {
    queue_.clear();
    Finish();
  }
  queue_.clear();
  onDone_ = nullptr;
  if (auto it = rules_.find(type); it != rules_.end()) {
    auto& list = it->second;
    // Lowest order first; rules with equal order keep their present sequence because the sort is
    // stable.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
    // A copy: a rule may register another while it is asked.
    const auto rules = list;
    for (const auto& rule : rules) {
      if (!rule->NeedToPop()) continue;
      queue_.push_back(rule);
      CLog::Log("CheckEvent--Enqueue:", rule->RegisterUIName());
    }
  }
  if (queue_.empty()) {
    if (type == PopUIRegisterType::OnBackHomeBefore)
      if (auto* windows = GameFrame::ServiceSlotOf<IPopUIWindows>().Get()) windows->SetCheckShowRewardTip();
    return false;
  }
  CLog::Log("CheckEvent", static_cast<int32_t>(type));
  if (type != PopUIRegisterType::OnLevelComplete)
    if (IShellReportService* report = ShellServices::Report()) report->ReportGamePuase(LevelId());
  // Set before the first opening, because OpenNext may reach Finish at once. If no window can
  // open, the callback has already run when this returns true.
  onDone_ = std::move(onDone);
  running_ = true;
  OpenNext();
  return true;
}

void PopUIManger::OpenNext() {
  // A window that cannot open counts as opened and closed, so the queue goes on.
  while (!queue_.empty()) {
    std::shared_ptr<IPopUIRegisterEvent> rule = queue_.front();
    // Popped before opening, so a window that closes during Open moves on to the next rule instead
    // of itself.
    queue_.pop_front();
    IPopUIWindows* windows = GameFrame::ServiceSlotOf<IPopUIWindows>().Get();
    if (windows && windows->Open(rule->RegisterUINameSpace(), rule->RegisterUIName(), rule->args())) return;
    CLog::Warning("PopUIManger: 弹窗无法打开,视为已关闭:", rule->RegisterUIName());
  }
  Finish();
}

void PopUIManger::CloseRegisteredUI() {
  if (!queue_.empty()) return OpenNext();
  Finish();
}

void PopUIManger::Finish() {
  running_ = false;
  // The callback is moved out and the running flag cleared before the call, so the callback may
  // start a new check.
  std::function<void()> done = std::move(onDone_);
  onDone_ = nullptr;
  if (done) done();
  if (IShellReportService* report = ShellServices::Report()) report->ReportGameContinue(LevelId());
}
