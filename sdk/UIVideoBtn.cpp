#include "sdk/UIVideoBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Graphic.h"
#include "framework/boot/CLog.h"
#include "framework/data/GameFrameLang.h"
#include "framework/data/GlobalData.h"
#include "sdk/AdsManager.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/VideoBtnManager.h"

using GameFrame::CLog;

namespace {
IAdsReportService* Reports() { return AdsServices::Reports(); }
}  // namespace

void UIVideoBtn::FromTemplate(const engine::TemplateFields& f) {
  Button::FromTemplate(f);
  int id = 0;
  if (f.Read("videoId", id)) videoId_ = id;
}

void UIVideoBtn::Awake() {
  Button::Awake();
  onClick.Add([this] { OnPress(); });
}

void UIVideoBtn::Start() {
  Button::Start();
  const int32_t id = videoId_;
  videoId_ = 0;
  ResetVideoBtnData(id);
  if (NUVSDKManager* sdk = NUVSDKManager::Existing()) {
    // Binding shows or hides the object by the video switch; a hidden row stays hidden.
    const bool hidden = state_ == BtnState::Hide;
    sdk->BindFunctionBtn(SDKOpenFunction::AdsVideo, {this});
    if (hidden) SetButtonState(BtnState::Hide);
    else sdk->CheckVideoIsReady();
  }
}

void UIVideoBtn::AddVideoBtnEvent(std::function<void(bool)> callback) {
  if (callback) btnEvents_.push_back(std::move(callback));
}

void UIVideoBtn::AddVideoPlayCallBack(std::function<void(bool)> callback) {
  if (callback) playCallbacks_.push_back(std::move(callback));
}

void UIVideoBtn::SetVideoBtnData(const std::string& label, const std::string& p1, const std::string& p2) {
  label_ = label;
  p1_ = p1;
  p2_ = p2;
}

void UIVideoBtn::ResetVideoBtnData(int32_t videoId) {
  if (bound_ && videoId == videoId_) {
    CLog::AdsLog("视频按钮已绑定视频id:", videoId);
    return;
  }
  const VideoBtnConfig* row = VideoBtnManager::GetConfig(videoId);
  if (!row) {
    CLog::AdsLog("视频按钮配置表中没有id:", videoId);
    bound_ = false;
    videoId_ = videoId;
    SetButtonState(BtnState::Hide);
    return;
  }
  bound_ = true;
  videoId_ = videoId;
  videoFlag_ = row->videoFlag;
  label_ = row->reportLabel;
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsCanShowVideo()) {
    SetButtonState(BtnState::Hide);
    return;
  }
  SetButtonState(ads->isVideoReady() ? BtnState::Active : BtnState::ActiveNotClick);
}

void UIVideoBtn::VideoBtnShow(bool isAvailable) {
  IAdsReportService* r = Reports();
  if (!r) return;
  if (!isAvailable) {
    r->NewReportVideoUnable(label_, p1_, p2_);
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  if (ads && ads->isVideoReady()) r->NewReportVideoShow(label_, p1_, p2_);
  else r->NewReportVideoNoAds(label_, p1_, p2_);
}

void UIVideoBtn::SetButtonState(BtnState state) {
  // A button without a row stays hidden whatever the video switch says.
  if (!bound_) state = BtnState::Hide;
  state_ = state;
  if (state == BtnState::Hide) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  // Not ready: shown grey, and a press tells the player no video is there.
  if (engine::Graphic* g = TargetGraphic())
    g->SetColor(state == BtnState::Active ? engine::Color::white() : engine::Color(0.6f, 0.6f, 0.6f, 1));
}

void UIVideoBtn::OnPress() {
  if (IAdsReportService* r = Reports()) {
    r->NewReportVideoClick(label_, p1_, p2_);
    r->ReportEvent("video_click", label_, 1);
  }
  if (GameFrame::GlobalData::JumpVideo()) {
    CLog::AdsLog("跳过激励视频:", label_);
    for (auto& e : std::vector(btnEvents_)) e(true);
    OnVideoEnd(true);
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  const bool ready = ads && bound_ && ads->isVideoReady();
  if (!ready) {
    for (auto& e : std::vector(btnEvents_)) e(false);
    // The switch's own click action toasts when the cached state already said "not ready".
    NUVSDKManager* sdk = NUVSDKManager::Existing();
    if (sdk && sdk->GetSDKOpenFunctionState(SDKOpenFunction::VideoIsReady, false)) {
      if (!NUVSDKManager::CloseAdsTips) SDKToolManager::ShowToast(GameFrame::GameFrameLang::Get("Sdk_NoAdsTips"));
      sdk->ChangeVideoBtnState(false);
    }
    return;
  }
  for (auto& e : std::vector(btnEvents_)) e(true);
  GameFrame::GlobalData::IsLookVideo = true;
  engine::Ref<UIVideoBtn> self(this);
  // A video already showing keeps the flag; its end clears it.
  if (!ads->ShowVideo(videoFlag_, [self](bool ok) {
        if (UIVideoBtn* b = self.Get()) b->OnVideoEnd(ok);
      }))
    return;
  if (IAdsReportService* r = Reports()) r->TrackVideo(videoFlag_);
}

void UIVideoBtn::OnVideoEnd(bool success) {
  if (IAdsReportService* r = Reports()) r->NewReportVideoResult(label_, p1_, p2_, success);
  for (auto& c : std::vector(playCallbacks_)) c(success);
}
