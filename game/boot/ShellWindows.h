#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/play/level/LevelServices.h"
#include "game/shell/popup/PopUIManger.h"

// The level flow's windows by class name, through the window module's closed
// registry. A window whose class is not built yet cannot open: that is logged
// and the caller goes on as if it had opened and closed.
class ShellWindows : public ILevelWindows, public IPopUIWindows {
 public:
  // The pop-up queue's windows: by full name, else by class name.
  bool Open(const std::string& nameSpace, const std::string& className, const std::vector<std::any>& args) override;
  void ShowUI(const std::string& name, const std::vector<std::any>& args) override;
  void CloseUI(const std::string& name) override;
  bool IsOpen(const std::string& name) override;
  void ReShow(const std::string& name) override;
  void CloseAllWithUIWindow(const std::string& exceptName) override;

  // Opens the window; false (logged) when it cannot open.
  static bool OpenByName(const std::string& name, const std::vector<std::any>& args = {});

 private:
  static void LogMissing(const std::string& name);
};

// The level flow's pop-up checks, answered by the pop-up queue.
class ShellPopUps : public IPopUIQueue {
 public:
  bool CheckEvent(int32_t moment, std::function<void()> onDone) override {
    return PopUIManger::Instance().CheckEvent(static_cast<PopUIRegisterType>(moment), std::move(onDone));
  }
  void OnDispose() override { PopUIManger::OnDispose(); }
};
