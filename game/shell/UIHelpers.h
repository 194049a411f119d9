#pragma once
// Window helpers of the game shell: closing the window layer and opening the
// level-end windows by kind.
#include <cstdint>
#include <string>

#include "framework/boot/MsgDispatcher.h"

namespace GameFrame {
class BaseUI;
}

class UIModuleHelp {
 public:
  // Closes every open window of the UIWindow layer except `exceptName` (none
  // left out when empty); other layers stay open. Safe to call from a close handler.
  static void CloseAllWithUIWindow(const std::string& exceptName);
  // Opens the window of that class through the window module's registry;
  // false (logged) when the class is not built or there is no window module.
  static bool OpenByName(const std::string& className, GameFrame::MsgArgs args = {});
};

enum class UI_Name : int32_t {
  ActivityUI = 0,
  VictoryUI = 1,
  FailUI = 2,
  ReliveUI = 3,
  SkinMallUI = 4,
  ChangeGameUI = 5,
  ActivityFailUI = 6,
};

class UIShowHelper {
 public:
  static UIShowHelper& Instance();
  // The window class of a kind; empty for ActivityUI and unknown kinds.
  static std::string UI_NameStr(UI_Name kind);
  // The open window of that kind, or null.
  GameFrame::BaseUI* GetUI(UI_Name kind) const;
  GameFrame::BaseUI* ShowUI(UI_Name kind, const std::string& nameSpace, GameFrame::MsgArgs args = {});
};
