#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/activity/ActivityConfigMgr.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ActivityBase;

// The factory table of activity classes, and the bindings of screens to
// activities: a bound button is shown while its activity is in warm-up or
// running (its text counts down to the launch or the over date) and opens
// the activity's bound window. Main thread only.
class ActivityExtend {
 public:
  using Factory = std::function<std::unique_ptr<ActivityBase>()>;

  // Class T serves activity `activityId`, ahead of the row's class.
  template <class T>
  static void RegisterCustomActivity(int32_t activityId) {
    RegisterCustomFactory(activityId, [] { return std::unique_ptr<ActivityBase>(std::make_unique<T>()); });
  }
  static void RegisterCustomFactory(int32_t activityId, Factory factory);
  // A built-in class, named by the rows' `className`.
  static void RegisterActivityClass(const std::string& className, Factory factory);
  // The activity of a row: its custom class, else its row's class, else a plain activity.
  static std::unique_ptr<ActivityBase> Create(const ActivityConfig& row);

  // `text` may be null. A button bound again keeps one binding.
  static void BindActivity(int32_t activityId, engine::Button* button, engine::Text* text);
  static void RemoveBindActivity(int32_t activityId, engine::Button* button);
  // The window the activity opens while it runs, and the one of its warm-up
  // ("" for the running window there too). Window types are class names.
  static void BindPopUI(int32_t activityId, const std::string& windowType, const std::string& warmUpWindowType);
  static void RemoveBindPopUI(int32_t activityId);

  // The bound window of the activity's current state; "" for none.
  static std::string BoundWindow(int32_t activityId);
  // Opens the activity's bound window unless it is open; false when nothing opened.
  static bool OpenBoundWindow(int32_t activityId);
  // Shows or hides every bound button and writes its text.
  static void RefreshBindings(int64_t nowMs);
  // The window module's "OpenUI" and "CloseUI", by window class.
  static void OnWindowOpened(const std::string& windowType);
  static void OnWindowClosed(const std::string& windowType);
  static size_t BindingCount();

  // Forgets every factory and binding (a restart).
  static void Reset();
  // Forgets the custom factories only; the built-ins stay registered.
  static void ResetCustom();
};
