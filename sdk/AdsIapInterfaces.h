#pragma once
#include <cstdint>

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
