#pragma once
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ServiceRegistration.h"

// The moments at which the game checks for due pop-up windows.
enum class PopUIRegisterType : int32_t {
  OnLevelReady = 0,
  OnLevelInit = 1,
  OnLevelStart = 2,
  OnLevelSuccess = 3,
  OnLevelComplete = 4,
  OnBackHomeBefore = 5,
  OnBackHomeAfter = 6,
  OnLevelFail = 7,
};

// The window namespaces and class names that the pop-up rules open.
struct PopUIRegisterDefine {
  static inline const std::string NameSpace_MainMenu = "Proj_zelk.UI.MainMenu";
  static inline const std::string NameSpace_ActivityMenu = "Proj_zelk.UI.ActivityMenu";
  static inline const std::string UIName_NewSkinUI = "NewSkinUI";
  static inline const std::string UIName_NewUnlockUI = "NewUnlockUI";
  static inline const std::string UIName_NewCollectionUnlockUI = "NewCollectionUnlockUI";
  static inline const std::string UIName_NewComerPackUI = "NewComerPackUI";
  static inline const std::string UIName_NoADGiftUI = "NoADGiftUI";
  static inline const std::string UIName_SignUI = "SignUI";
  static inline const std::string UIName_GiftRewardClaimUI = "GiftRewardClaimUI";
  static inline const std::string UIName_CActivityWarmUpUI = "CActivityWarmUpUI";
  static inline const std::string UIName_RaceStartUI = "RaceStartUI";
  static inline const std::string UIName_ActiveRewardUI = "ActiveRewardUI";
  static inline const std::string UIName_LevelDuelCompleteUI = "LevelDuelUI";
  static inline const std::string UIName_GreatValueGiftUI = "GreateValueGiftUI";
  static inline const std::string UIName_ValentineGiftUI = "ValentineGiftUI";
  static inline const std::string UIName_PassUI = "PassUI";
  static inline const std::string UIName_LadderUI = "LadderUI";
  static inline const std::string UIName_PiggyBankUI = "PiggyBankUI";
  static inline const std::string UIName_HundredRaceUI = "HundredRaceUI";
  static inline const std::string UIName_HundredRaceStartUI = "HundredRaceStartUI";
  static inline const std::string UIName_SceneConstructionUI = "SceneConstructionUI";
};

// A pop-up rule: which window, at which moment, in which order, and whether it is due now.
class IPopUIRegisterEvent {
 public:
  virtual ~IPopUIRegisterEvent() = default;
  virtual PopUIRegisterType RegisterType() const = 0;
  virtual const std::string& RegisterUINameSpace() const = 0;
  virtual const std::string& RegisterUIName() const = 0;
  virtual const std::vector<std::any>& args() const = 0;
  virtual int32_t order() const = 0;
  // May set args and change state elsewhere; runs during the check.
  virtual bool NeedToPop() = 0;
};

class RegisterEventBase : public IPopUIRegisterEvent {
 public:
  RegisterEventBase(PopUIRegisterType type, int32_t order, std::string nameSpace, std::string uiName)
      : type_(type), nameSpace_(std::move(nameSpace)), uiName_(std::move(uiName)), order_(order) {}
  PopUIRegisterType RegisterType() const override { return type_; }
  const std::string& RegisterUINameSpace() const override { return nameSpace_; }
  const std::string& RegisterUIName() const override { return uiName_; }
  const std::vector<std::any>& args() const override { return args_; }
  int32_t order() const override { return order_; }
  bool NeedToPop() override { return false; }

  void RegisterType(PopUIRegisterType t) { type_ = t; }
  void RegisterUINameSpace(std::string n) { nameSpace_ = std::move(n); }
  void RegisterUIName(std::string n) { uiName_ = std::move(n); }
  void args(std::vector<std::any> a) { args_ = std::move(a); }
  void order(int32_t o) { order_ = o; }

 private:
  PopUIRegisterType type_;
  std::string nameSpace_, uiName_;
  std::vector<std::any> args_;
  int32_t order_;
};

// How the queue opens a window and learns the home tip: the window module and
// the tip control fill these; a window that cannot open answers false.
class IPopUIWindows {
 public:
  virtual ~IPopUIWindows() = default;
  virtual bool Open(const std::string& nameSpace, const std::string& className, const std::vector<std::any>& args) = 0;
  // TipControl.checkShowRewardTip = true.
  virtual void SetCheckShowRewardTip() {}
};

// The pop-up queue: rules per moment; a check opens the due windows one
// after another, each when the previous one has closed.
class PopUIManger {
 public:
  static PopUIManger& Instance();
  // Drops the manager; the next Instance is a fresh, empty one.
  static void OnDispose();

  // The same rule object is kept once per moment.
  void RegisterEvent(std::shared_ptr<IPopUIRegisterEvent> rule);
  // True when a window was opened: onDone runs after the last one has closed.
  bool CheckEvent(PopUIRegisterType type, std::function<void()> onDone);
  // Every registered window calls this as it closes.
  void CloseRegisteredUI();

  const std::vector<std::shared_ptr<IPopUIRegisterEvent>>* Rules(PopUIRegisterType type) const;
  bool Running() const { return running_; }

  static GameFrame::ServiceRegistration RegisterWindows(IPopUIWindows& windows) {
    return GameFrame::ServiceSlotOf<IPopUIWindows>().Register(windows);
  }

 private:
  void OpenNext();
  void Finish();
  static int32_t LevelId();

  std::map<PopUIRegisterType, std::vector<std::shared_ptr<IPopUIRegisterEvent>>> rules_;
  std::deque<std::shared_ptr<IPopUIRegisterEvent>> queue_;
  std::function<void()> onDone_;
  bool running_ = false;
};
