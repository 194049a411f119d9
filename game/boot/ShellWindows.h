#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/play/level/LevelServices.h"

// The level flow's windows by class name, through the window module's closed
// registry. A window whose class is not built yet cannot open: that is logged
// and the caller goes on as if it had opened and closed.
class ShellWindows : public ILevelWindows {
 public:
  void ShowUI(const std::string& name, const std::vector<std::any>& args) override;
  void CloseUI(const std::string& name) override;
  bool IsOpen(const std::string& name) override;
  void ReShow(const std::string& name) override;
  void CloseAllWithUIWindow(const std::string& exceptName) override;

  // Opens the window; false (logged) when it cannot open.
  static bool Open(const std::string& name, const std::vector<std::any>& args = {});

 private:
  static void LogMissing(const std::string& name);
};
