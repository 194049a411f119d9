#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class TemplateFields;
}  // namespace engine

// The ad-tracking consent offer: 0 no offer, 1 tracking not allowed (the open
// button), 2 allowed and the reward not yet received (the receive button), 3
// received (the note). Shared by every panel of the process.
class IDFAHelper {
 public:
  static inline int32_t State = 0;

  // Evaluates State from the platform's tracking state and the stored options.
  static int32_t RefreshState();
  // The open button: the system prompt while it may still show, else the app settings.
  static void OnOpenClick();
  static void MarkAwardReceived();
  static void MarkTrackingOpen();
  // Once per label and game.
  static void ReportIDFAEvent(const std::string& label);
};

// The consent panel. Template form:
//   {"type": "IDFAMono", "btnOpenIDFA": "path", "btnReceiveAward": "path", "objReceiveTips": "path"}
// (paths of the panel's own objects; the buttons carry a Button).
class IDFAMono : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> btnOpenIDFA;
  engine::Ref<engine::Button> btnReceiveAward;
  engine::Ref<engine::GameObject> objReceiveTips;
  std::function<void()> ReceiveAwardCallBack;
  int32_t startState = 0;
  float nextCheckTime = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnOpenIDFAClick();
  void ReceiveAward();
  void RefreshButtons();
  void FromTemplate(const engine::TemplateFields& f);

 private:
  std::string openPath_, receivePath_, tipsPath_;
};
