#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "sdk/AdsIapInterfaces.h"

namespace engine {
class TemplateFields;
}

// A rewarded-video button: bound to the facade's video switch when it
// starts, it plays its row's video on its own press and tells only its own
// listeners how the video ended. Created from templates as "UIVideoBtn"
// (field "videoId": the row of the video-button table).
class UIVideoBtn : public engine::Button, public INUVVideoBtn {
 public:
  // Runs on a press: true when a video is shown for it.
  void AddVideoBtnEvent(std::function<void(bool)> callback);
  // Runs when this button's video ended: true on a reward.
  void AddVideoPlayCallBack(std::function<void(bool)> callback);
  // The report label and the two report parameters.
  void SetVideoBtnData(const std::string& label, const std::string& p1, const std::string& p2);
  // Binds the button to a row of the video-button table; hides it without a row or without videos.
  void ResetVideoBtnData(int32_t videoId);
  // The show report: unable (videos off), show (one ready) or no ads (none ready).
  void VideoBtnShow(bool isAvailable);

  void SetButtonState(BtnState state) override;
  BtnState State() const { return state_; }
  int32_t VideoId() const { return videoId_; }
  int32_t VideoFlag() const { return videoFlag_; }
  const std::string& ReportLabel() const { return label_; }

  void Awake() override;
  void Start() override;
  void FromTemplate(const engine::TemplateFields& f);

 private:
  void OnPress();
  void OnVideoEnd(bool success);

  std::vector<std::function<void(bool)>> btnEvents_;
  std::vector<std::function<void(bool)>> playCallbacks_;
  int32_t videoId_ = 0;
  bool bound_ = false;  // videoId_ names a row
  int32_t videoFlag_ = 0;
  std::string label_, p1_, p2_;
  BtnState state_ = BtnState::Active;
};
