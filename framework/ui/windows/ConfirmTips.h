#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace GameFrame {

// Two window-less panels the framework raises above every window from
// templates shipped with the application ("UI/ConfirmUI", "UI/LoadingUI"),
// so they never wait on downloaded content: a two-button question and a
// full-screen wait. A panel destroyed with the UI root is built again on
// its next use.
class ConfirmTips {
 public:
  static constexpr const char* kConfirmTemplate = "UI/ConfirmUI";
  static constexpr const char* kWaitTemplate = "UI/LoadingUI";

  // Asks with the framework's "yes" and "no" labels. A question still on
  // screen is replaced, and its actions are never called.
  static void ShowConfirm(const std::string& content, std::function<void()> onConfirm, std::function<void()> onCancel);
  static void CloseConfirm();
  static void ShowLoadingUI();
  static void CloseLoadingUI();

  // For tests: what is built so far (empty when not).
  static engine::GameObject* ConfirmPanel();
  static engine::GameObject* WaitPanel();
  static bool Created();
  // Forgets the instance (the program's state reset at a relaunch).
  static void Reset();

 private:
  ConfirmTips() = default;
  static ConfirmTips& Instance();
  void BuildConfirm();
  void BuildWait();
  void ShowConfirm(const std::string& content, std::function<void()> onConfirm, std::function<void()> onCancel,
                   const std::string& confirmLabel, const std::string& cancelLabel);
  void Pressed(std::function<void()> ConfirmTips::*action);

  engine::Ref<engine::GameObject> confirmPanel;
  engine::Ref<engine::Text> contentText;
  std::function<void()> onConfirm;
  std::function<void()> onCancel;
  std::function<void()> onReconnect;
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::GameObject> waitPanel;
};

}  // namespace GameFrame
