#pragma once
#include <cstdint>
#include <string>

#include "framework/ServiceRegistration.h"

// What the SDK facade reads of the ads and purchase managers. Those managers
// are components added by type name ("AdsManager", "IapManager") through the
// component factory by the layer that builds them; the facade finds them on
// the SDK object through these interfaces and reads an absent one as "off".
class IAdsManager {
 public:
  virtual ~IAdsManager() = default;
  virtual bool IsCanShowVideo() { return false; }
  virtual bool isVideoReady() { return false; }
  virtual int32_t GetDrawVideoButtonStatusStatic() { return 0; }
  virtual void ShowDrawVideoStatic() {}
  virtual void NotifyScreenSizeChanged() {}
  virtual void SetIsOpenAdsRepory(bool on) {}
};

class IIapManager {
 public:
  virtual ~IIapManager() = default;
  virtual bool IsSupportPayStatic() { return false; }
  virtual bool IsNeedResotreStatic() { return false; }
  virtual void StartRestoreStatic() {}
};

// A rewarded-video button's state, set by the facade's video switch.
enum class BtnState : int32_t { Hide = 0, ActiveNotClick = 1, Active = 2 };

class INUVVideoBtn {
 public:
  virtual ~INUVVideoBtn() = default;
  virtual void SetButtonState(BtnState state) = 0;
};

// The named analytics reports of the rewarded-video buttons and the purchase
// flow. The reports layer implements them; while it is absent they go nowhere.
class IAdsReportService {
 public:
  virtual ~IAdsReportService() = default;
  // A rewarded video ended with a reward while the ads report is on.
  virtual void ReportVideo(const std::string& videoFlag) {}
  virtual void TrackVideo(int32_t type) {}
  virtual void ReportEvent(const std::string& key, const std::string& label, int32_t count) {}
  // The button's show reports: a video ready, none ready, or videos not allowed.
  virtual void NewReportVideoShow(const std::string& label, const std::string& p1, const std::string& p2) {}
  virtual void NewReportVideoNoAds(const std::string& label, const std::string& p1, const std::string& p2) {}
  virtual void NewReportVideoUnable(const std::string& label, const std::string& p1, const std::string& p2) {}
  virtual void NewReportVideoClick(const std::string& label, const std::string& p1, const std::string& p2) {}
  virtual void NewReportVideoResult(const std::string& label, const std::string& p1, const std::string& p2,
                                    bool success) {}
  // The purchase flow: the product shown (record taken with clear and new), its state changes, the click, restores.
  virtual void NewReportPayShow(const std::string& gameKey) {}
  virtual void NewReportPayEvent(const std::string& gameKey, const std::string& state) {}
  virtual void NewReoirtPayClick_WebGL(const std::string& gameKey) {}
  virtual void NewReport_resume_request() {}
  virtual void NewReport_resume_success(int32_t count) {}
};

// One paid order handed up to the game, which grants its goods.
struct IapOrder {
  std::string orderId;
  std::string gameKey;
  // Delivered by a restore rather than a purchase of this run.
  bool restore = false;
};

// The game's delivery of paid orders; the purchase flow includes nothing of the game.
class IIapDelivery {
 public:
  virtual ~IIapDelivery() = default;
  // Grants the order's goods; false when the game key names no product (the order stays unconfirmed).
  virtual bool DeliverOrder(const IapOrder& order) = 0;
};

// The ads layer's neighbours, each absent until its implementer registers.
class AdsServices {
 public:
  static IAdsReportService* Reports() { return GameFrame::ServiceSlotOf<IAdsReportService>().Get(); }
  static IIapDelivery* Delivery() { return GameFrame::ServiceSlotOf<IIapDelivery>().Get(); }
  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
};
