/*
 * Connects the reporting interfaces used by other parts of the game to the analytics code. Shell
 * calls go through ReportMediator, while the activity, ads and event services fill records or call
 * ReportManager directly and do nothing when there is no manager. RegisterReportServices creates
 * one object of each service and puts it in its slot, so it has to run before callers can find
 * them. The objects hold no data of their own.
 */
#include "game/online/ReportServices.h"

#include "framework/boot/CLog.h"
#include "game/activity/ActivityServices.h"
#include "game/events/EventServices.h"
#include "game/online/ReportMediator.h"
#include "game/shell/ShellServices.h"
#include "sdk/AdsIapInterfaces.h"
#include "sdk/ReportManager.h"

namespace jp = NUVSDK::NewReport::JsonProperties;

namespace {

ReportManager* Reports() { return ReportManager::Instance(); }

// Passes each call on to the mediator, which does the null test for the manager and the lookup of
// items.
class ShellReports final : public IShellReportService {
 public:
  // The names shift on the way: count becomes the record's item_number and nowCount its
  // item_count. The mediator takes 32 bits, so only values up to 2147483647 arrive unchanged.
  void ReportItemCost(int32_t itemId, int64_t count, int64_t nowCount) override {
    ReportMediator::Instance().ReportItemCost(itemId, static_cast<int32_t>(count), static_cast<int32_t>(nowCount));
  }
  void ReportItemGet(int32_t itemId, int64_t count, int64_t nowCount) override {
    ReportMediator::Instance().ReportItemGet(itemId, static_cast<int32_t>(count), static_cast<int32_t>(nowCount));
  }
  void ReportActivityUnlock(const std::string& name) override { ReportMediator::Instance().ReportActivityUnlock(name); }
  void ReportActivitySuccess(const std::string& name, int32_t levelId, int32_t index, int32_t percent) override {
    // Three numbers select the overload that writes them as parameters 1 to 3, so level 7, index 2
    // and 50 percent go out as "7", "2" and "50".
    ReportMediator::Instance().ReportActivitySuccess(name, levelId, index, percent);
  }
  void ReportActivityReward(const std::string& name, int32_t levelId, int32_t index) override {
    ReportMediator::Instance().ReportActivityReward(name, levelId, index);
  }
  void ReportGamePuase(int32_t levelId) override { ReportMediator::Instance().ReportGamePuase(levelId); }
  void ReportGameContinue(int32_t levelId) override { ReportMediator::Instance().ReportGameContinue(levelId); }
  // The skin id ends up in the record's item_type3.
  void ReportItemUse(int32_t itemId, int32_t skinId) override { ReportMediator::Instance().ReportItemUse(itemId, skinId); }
};

class ActivityReports final : public IActivityReportService {
 public:
  void NewReport_activity_warmup(const std::string& activityName, const std::string& fatherName) override {
    ReportManager* r = Reports();
    if (!r) return;
    auto rec = r->GetNewReportJsonData<jp::activity_warmup>(true, false);
    rec->activity_name = activityName;
    // Without a parent activity the field is left as the manager delivered it.
    if (!fatherName.empty()) rec->activity_father_name = fatherName;
    r->NewReport_activity_warmup(*rec);
  }
};

// Mostly hands the arguments straight to ReportManager. The manager is looked up on each call, so
// these objects can be registered before it exists.
class AdsReports final : public IAdsReportService {
 public:
  void ReportVideo(const std::string& videoFlag) override {
    if (ReportManager* r = Reports()) r->ReportVideo(videoFlag);
  }
  void TrackVideo(int32_t type) override {
    if (ReportManager* r = Reports()) r->TrackVideo(type);
  }
  void ReportEvent(const std::string& key, const std::string& label, int32_t count) override {
    if (ReportManager* r = Reports()) r->ReportEvent(key, label, count);
  }
  void NewReportVideoShow(const std::string& label, const std::string& p1, const std::string& p2) override {
    if (ReportManager* r = Reports()) r->NewReportVideoShow(label, p1, p2);
  }
  // The interface passes two more texts, but the manager's call takes the label alone, so they are
  // left unnamed and dropped.
  void NewReportVideoNoAds(const std::string& label, const std::string&, const std::string&) override {
    if (ReportManager* r = Reports()) r->NewReportVideoNoAds(label);
  }
  void NewReportVideoUnable(const std::string& label, const std::string&, const std::string&) override {
    if (ReportManager* r = Reports()) r->NewReportVideoUnable(label);
  }
  void NewReportVideoClick(const std::string& label, const std::string& p1, const std::string& p2) override {
    if (ReportManager* r = Reports()) r->NewReportVideoClick(label, p1, p2);
  }
  void NewReportVideoResult(const std::string& label, const std::string& p1, const std::string& p2,
                            bool success) override {
    ReportManager* r = Reports();
    if (!r) return;
    // One call with a flag becomes one of two separate events.
    if (success)
      r->NewReportVideoSuccess(label, p1, p2);
    else
      r->NewReportVideoFail(label, p1, p2);
  }
  void NewReportPayShow(const std::string& gameKey) override {
    ReportManager* r = Reports();
    if (!r) return;
    // The manager takes a pointer to a list of records, so even a single product is wrapped in a
    // vector. That vector is local and ends with this call.
    std::vector<std::shared_ptr<jp::pay_show>> shows{r->GetNewReportJsonData<jp::pay_show>(true, true)};
    shows[0]->sku = gameKey;
    r->NewReportPayShow(&shows);
  }
  void NewReportPayEvent(const std::string& gameKey, const std::string& state) override {
    if (ReportManager* r = Reports()) r->NewReportPayEvent(gameKey, state, "");
  }
  void NewReoirtPayClick_WebGL(const std::string& gameKey) override {
    if (ReportManager* r = Reports()) r->NewReoirtPayClick_WebGL(gameKey);
  }
  void NewReport_resume_request() override {
    ReportManager* r = Reports();
    if (!r) return;
    auto rec = r->GetNewReportJsonData<jp::resume_request>(true, false);
    r->NewReport_resume_request(*rec);
  }
  // The number is part of the interface but is not put in the record.
  void NewReport_resume_success(int32_t) override {
    ReportManager* r = Reports();
    if (!r) return;
    auto rec = r->GetNewReportJsonData<jp::resume_success>(true, false);
    r->NewReport_resume_success(*rec);
  }
};

// The event controllers name an activity moment and its values: either the
// record ("activity_enter", name, values...) or the activity ("WinStreak",
// moment, values...). The values fill the activity's parameters in order.
class EventReports final : public IEventReportService {
 public:
  void Report(const std::string& event, const std::vector<std::string>& values) override {
    // Both forms need a first value, the name or the moment. This test also keeps values[0] and
    // begin() + 1 below within bounds.
    if (values.empty()) return;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    const bool byRecord = event.rfind("activity_", 0) == 0;
    const std::string name = byRecord ? values[0] : event;
    // "activity_" has 9 characters, so "activity_enter" leaves "enter". In the other form,
    // "WinStreak" with the values "pass" and "3" gives the name "WinStreak", the moment "pass" and
    // the single parameter "3".
    const std::string moment = byRecord ? event.substr(9) : values[0];
    const std::vector<std::string> params(values.begin() + 1, values.end());
    if (moment == "unlock") return Send<jp::activity_unlock>(name, params, &ReportManager::NewReport_activity_unlock);
    if (moment == "enter") return Send<jp::activity_enter>(name, params, &ReportManager::NewReport_activity_enter);
    // Three moments share the success record, and the record does not show which of them was
    // named.
    if (moment == "success" || moment == "pass" || moment == "passlevel")
      return Send<jp::activity_success>(name, params, &ReportManager::NewReport_activity_success);
    if (moment == "reward") return Send<jp::activity_reward>(name, params, &ReportManager::NewReport_activity_reward);
    if (moment == "fail") return Send<jp::activity_fail>(name, params, &ReportManager::NewReport_activity_fail);
    if (moment == "reset") return Send<jp::activity_reset>(name, params, &ReportManager::NewReport_activity_reset);
    if (moment == "complete")
      return Send<jp::activity_complete>(name, params, &ReportManager::NewReport_activity_complete);
    // An unknown moment is logged and nothing is sent. A new moment needs its own line above.
    GameFrame::CLog::Warning("上报：未知的活动事件[" + event + "]");
  }

 private:
  // Fills up to three parameters in order. Missing values leave their fields alone, and values
  // after the third are ignored.
  template <class T>
  static void Send(const std::string& name, const std::vector<std::string>& params, void (ReportManager::*send)(T&)) {
    ReportManager* r = Reports();
    if (!r) return;
    auto rec = r->GetNewReportJsonData<T>(true, false);
    rec->activity_name = name;
    if (params.size() > 0) rec->activity_param1 = params[0];
    // Not every record type has to have this field. The test is made at compile time for each T,
    // so a type without it still compiles and the value is skipped.
    if constexpr (requires { rec->activity_param2; }) {
      if (params.size() > 1) rec->activity_param2 = params[1];
    }
    if constexpr (requires { rec->activity_param3; }) {
      if (params.size() > 2) rec->activity_param3 = params[2];
    }
    (r->*send)(*rec);
  }
};

}  // namespace

// The services are static, so they outlive this call and the slots can go on referring to them.
// The caller receives the registrations and has to hold them for as long as the services are to
// stay registered.
std::vector<GameFrame::ServiceRegistration> RegisterReportServices() {
  static ShellReports shell;
  static ActivityReports activity;
  static AdsReports ads;
  static EventReports events;
  std::vector<GameFrame::ServiceRegistration> out;
  out.push_back(GameFrame::ServiceSlotOf<IShellReportService>().Register(shell));
  out.push_back(GameFrame::ServiceSlotOf<IActivityReportService>().Register(activity));
  out.push_back(GameFrame::ServiceSlotOf<IAdsReportService>().Register(ads));
  out.push_back(GameFrame::ServiceSlotOf<IEventReportService>().Register(events));
  return out;
}
