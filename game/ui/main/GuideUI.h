#pragma once
#include <functional>
#include <string>

#include "framework/ServiceRegistration.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/board/LevelScreens.h"

// The tutorial finger over the next car to tap, with its tip. The guide's
// action waits for "UpdateGuide" and runs only up to the settings' guided levels.
class GuideUI : public GameFrame::BaseUI, public IGuideFinger {
 public:
  static GuideUI* Instance() { return instance_; }

  GuideUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void ShowGuide(float x, float y, float z, const std::string& tipKey, std::function<void()> action);
  void ShowGuide(engine::Vector3 worldPos, const std::string& tipKey, std::function<void()> done) override {
    ShowGuide(worldPos.x, worldPos.y, worldPos.z, tipKey, std::move(done));
  }
  void HideFinger() override;
  void StopGuide() override;

  bool FingerShown() const;
  bool HasPendingAction() const { return static_cast<bool>(guideAction_); }

 private:
  void OnUpdateGuide();

  static inline GuideUI* instance_ = nullptr;
  std::function<void()> guideAction_;
  bool tipsGuide_ = false;
  GameFrame::MsgDispatcher::Token updateToken_ = 0;
  GameFrame::ServiceRegistration registration_;
};
