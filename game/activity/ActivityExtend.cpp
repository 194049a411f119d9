/*
 * Maps table rows to activity objects and ties buttons and windows to activities, all in one
 * static set of tables. A click looks up the button's binding, then the window bound to that
 * activity's current state, and opens it unless a window of that class is open. Button visibility
 * and countdowns are rewritten on binding, whenever a window closes and on the periodic
 * RefreshBindings call. Factories must be registered before the activities are built.
 */
#include "game/activity/ActivityExtend.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/activity/ActivityBase.h"
#include "game/activity/ActivityControl.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"

namespace {

// The Refs give null once the button or text is destroyed, so a binding may outlive its screen;
// the token is what takes the click handler off again.
struct Binding {
  int32_t activityId;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> text;
  uint64_t clickToken;
};

struct PopUI {
  std::string window;
  std::string warmUpWindow;
};

struct Tables {
  std::map<int32_t, ActivityExtend::Factory> custom;
  std::map<std::string, ActivityExtend::Factory> classes;
  std::vector<Binding> bindings;
  std::map<int32_t, PopUI> popUIs;
  // A multiset, because several windows of one class may be open together; the class counts as
  // open until the last of them closes.
  std::multiset<std::string> openWindows;
};

Tables& T() {
  static Tables t;
  return t;
}

void Unhook(Binding& b) {
  if (engine::Button* button = b.button.Get()) button->onClick.Remove(b.clickToken);
}

// An activity that does not exist counts as closed, so its button is hidden.
void RefreshOne(Binding& b, int64_t nowMs) {
  engine::Button* button = b.button.Get();
  if (!button) return;
  ActivityBase* act = ActivityControl::I()->FindActivity(b.activityId);
  const EActivityState state = act ? act->State() : EActivityState::Close;
  const bool shown = state == EActivityState::WarmUp || state == EActivityState::Running;
  engine::GameObject* go = button->gameObject();
  if (go && go->ActiveSelf() != shown) go->SetActive(shown);
  engine::Text* text = b.text.Get();
  if (!shown || !text) return;
  // Warm-up counts down to the launch and running to the over date; a run without an over date
  // clears the text so that no old countdown stays on it.
  if (state == EActivityState::WarmUp)
    text->SetText(RemainingTimeText(act->LaunchTime() - nowMs));
  else if (act->OverTime() != 0)
    text->SetText(RemainingTimeText(act->OverTime() - nowMs));
  else
    text->SetText("");
}

}  // namespace

void ActivityExtend::RegisterCustomFactory(int32_t activityId, Factory factory) {
  T().custom[activityId] = std::move(factory);
}

void ActivityExtend::RegisterActivityClass(const std::string& className, Factory factory) {
  T().classes[className] = std::move(factory);
}

// An empty factory is skipped like a missing one. The caller uses the result unchecked, so a
// factory must return an object.
std::unique_ptr<ActivityBase> ActivityExtend::Create(const ActivityConfig& row) {
  if (auto it = T().custom.find(row.id); it != T().custom.end() && it->second) return it->second();
  if (!row.className.empty()) {
    if (auto it = T().classes.find(row.className); it != T().classes.end() && it->second) return it->second();
    GameFrame::CLog::Error("活动类型未注册:", row.id, row.className);
  }
  return std::make_unique<ActivityBase>();
}

void ActivityExtend::BindActivity(int32_t activityId, engine::Button* button, engine::Text* text) {
  if (!button) return;
  for (Binding& b : T().bindings) {
    if (b.button.Get() != button) continue;
    // Re-bound: the button follows its new activity.
    b.activityId = activityId;
    b.text = text;
    RefreshOne(b, ActivityControl::I()->NowMs());
    return;
  }
  engine::Ref<engine::Button> ref(button);
  // The handler holds the button, not the activity id, and finds the binding at click time. A
  // re-bound button thus opens its new activity's window without a second handler.
  const uint64_t token = button->onClick.Add([ref] {
    for (const Binding& b : T().bindings)
      if (b.button.Get() && b.button.Get() == ref.Get()) {
        OpenBoundWindow(b.activityId);
        // Opening a window may add bindings and move the vector, so the loop must not go on after
        // it.
        return;
      }
  });
  T().bindings.push_back(Binding{activityId, ref, engine::Ref<engine::Text>(text), token});
  RefreshOne(T().bindings.back(), ActivityControl::I()->NowMs());
}

void ActivityExtend::RemoveBindActivity(int32_t activityId, engine::Button* button) {
  auto& v = T().bindings;
  for (auto it = v.begin(); it != v.end(); ++it) {
    // Both must match: once a button is bound to another activity, a late removal under the old id
    // changes nothing.
    if (it->activityId != activityId || it->button.Get() != button) continue;
    Unhook(*it);
    v.erase(it);
    return;
  }
}

void ActivityExtend::BindPopUI(int32_t activityId, const std::string& windowType, const std::string& warmUpWindowType) {
  T().popUIs[activityId] = PopUI{windowType, warmUpWindowType};
}

void ActivityExtend::RemoveBindPopUI(int32_t activityId) { T().popUIs.erase(activityId); }

// Needs both a bound window and a built activity; states other than warm-up and running give "".
std::string ActivityExtend::BoundWindow(int32_t activityId) {
  auto it = T().popUIs.find(activityId);
  ActivityBase* act = ActivityControl::I()->FindActivity(activityId);
  if (it == T().popUIs.end() || !act) return {};
  if (act->State() == EActivityState::WarmUp)
    return it->second.warmUpWindow.empty() ? it->second.window : it->second.warmUpWindow;
  if (act->State() == EActivityState::Running) return it->second.window;
  return {};
}

bool ActivityExtend::OpenBoundWindow(int32_t activityId) {
  const std::string window = BoundWindow(activityId);
  // The open windows are tracked by class name alone, and only OnWindowOpened and OnWindowClosed
  // change them, not this call.
  if (window.empty() || T().openWindows.count(window)) return false;
  EventServices::OpenUI(window);
  return true;
}

void ActivityExtend::RefreshBindings(int64_t nowMs) {
  auto& v = T().bindings;
  // Buttons destroyed with their screen drop out.
  v.erase(std::remove_if(v.begin(), v.end(), [](const Binding& b) { return !b.button.Get(); }), v.end());
  for (Binding& b : v) RefreshOne(b, nowMs);
}

void ActivityExtend::OnWindowOpened(const std::string& windowType) { T().openWindows.insert(windowType); }

void ActivityExtend::OnWindowClosed(const std::string& windowType) {
  auto& open = T().openWindows;
  // Erases by iterator to take out a single entry; erasing by name would drop every open window of
  // the class.
  if (auto it = open.find(windowType); it != open.end()) open.erase(it);
  // What the window did (a claim, a purchase) shows on the buttons at once.
  RefreshBindings(ActivityControl::I()->NowMs());
}

size_t ActivityExtend::BindingCount() { return T().bindings.size(); }

void ActivityExtend::Reset() {
  // The tokens are lost with the tables, so handlers on living buttons have to come off first.
  for (Binding& b : T().bindings) Unhook(b);
  T() = Tables{};
}

void ActivityExtend::ResetCustom() { T().custom.clear(); }
