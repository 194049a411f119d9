#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/storage/AppSetting.h"
#include "sdk/NewReportRecords.h"

enum class UseReportType : int32_t { OldReport = 0, NewReport = 1, ALL = 2 };

// The analytics sender on the SDK object. Every event leaves through the SDK
// call shape: old form (event id and label), new form (record name and JSON
// properties), attribution and gravity events.
class ReportManager : public engine::Behaviour, public GameFrame::IReportService {
 public:
  using game_pay_event = NUVSDK::NewReport::JsonProperties::game_pay_event;
  using in_app_purchase = NUVSDK::NewReport::JsonProperties::in_app_purchase;

  static ReportManager* Instance() { return instance_; }

  static inline UseReportType useReportType = UseReportType::ALL;
  // Level number of the last level start sent in the new form.
  static inline int32_t mode_Level = 0;
  static bool isUseOldReport() { return useReportType == UseReportType::OldReport || useReportType == UseReportType::ALL; }
  static bool isUseNewReport() { return useReportType == UseReportType::NewReport || useReportType == UseReportType::ALL; }

  // Routed to the platform; no switch, no log line (but OnEventHomeApp's bridge line).
  static void OnEvent(const std::string& event_id, const std::string& label);
  static void OnEvent(const std::string& event_id, const std::string& label, int32_t n);
  static void OnEventDuration(const std::string& event_id, int32_t ms);
  static void OnEventDuration(const std::string& event_id, const std::string& label, int32_t ms);
  static void OnEventOnlyOnce(const std::string& event_id, const std::string& label);
  static void OnEventOnlyOnce(const std::string& event_id, const std::string& label, int32_t n);
  static void TrackVideoStatic(int32_t type);
  static void OnEventHomeApp();
  static void OnNewEvent(const std::string& eventId);
  static void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
  static void OnNewEventOnlyOnce(const std::string& eventId);
  static void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties);
  static void OnNewEventToGravity(const std::string& eventId, const std::string& jsonProperties);

  // Old form.
  void ReportEvent(const std::string& key, const std::string& label, int32_t count);
  void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label);
  void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label, int32_t n);
  void TrackVideo(int32_t type) { TrackVideoStatic(type); }

  // New form: the record of class T to fill. One cached record per class is
  // shared by every caller; IsNew hands out a fresh, uncached one when the
  // class is cached already.
  template <class T>
  std::shared_ptr<T> GetNewReportJsonData(bool ClearProperties, bool IsNew) {
    const std::string key = T::kEventKey;
    std::shared_ptr<T> record;
    auto it = dicJsonData.find(key);
    if (it == dicJsonData.end()) {
      record = std::make_shared<T>();
      dicJsonData.emplace(key, record);
    } else if (IsNew) {
      record = std::make_shared<T>();
    } else {
      record = std::static_pointer_cast<T>(it->second);
    }
    record->set_game_name(GameName());
    if (ClearProperties) record->ClearProperties();
    return record;
  }
  template <class T>
  void NewReportCustomize(T& JsonData) { OnNewEvent(static_cast<NUVSDK::NewReportJsonProperties&>(JsonData)); }
  void OnNewEvent(NUVSDK::NewReportJsonProperties& record);
  void OnNewEventOnlyOnce(NUVSDK::NewReportJsonProperties& record);
  void ReportAttEvent(NUVSDK::NewReport::JsonProperties::AFReportBaseData& record);
  void ReportToGravity(NUVSDK::NewReportJsonProperties& obj);
  void ReportToGravity(const std::string& eventId, const std::string& jsonProperties);

  // The other platforms' once-only memory, kept in the game's SDK cache.
  bool CheckWebGLEventOnce(const std::string& eventId);

  // Registers the three message listeners once per game.
  void InitReportManager();
  bool IsAlreadyAddListener() const { return IsalreadyAddListener; }

  // The framework's reports.
  void Reportclient_error(int errorId, const std::string& errorMsg) override;
  void ReportSaveUserData(const std::string& info) override;
  void NewReport(const std::string& eventKey, const std::string& propertiesJson) override;

  void Awake() override;
  void OnDestroy() override;
  ~ReportManager() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static std::optional<std::string> GameName();
  void MineGameExitLogic(const GameFrame::MsgArgs* args);
  void GameFocus(const GameFrame::MsgArgs* args) {}
  void GamePause(const GameFrame::MsgArgs* args) {}

  static inline ReportManager* instance_ = nullptr;
  std::map<std::string, std::shared_ptr<NUVSDK::NewReportJsonProperties>, std::less<>> dicJsonData;
  int32_t levelLoopTimer = -1;
  bool IsalreadyAddListener = false;
};

// The Java side of ReportManager.
struct ReportAndroid {
  static void OnEvent(const std::string& event_id, const std::string& label);
  static void OnEvent(const std::string& event_id, const std::string& label, int32_t n);
  static void OnEventDuration(const std::string& event_id, int32_t ms);
  static void OnEventDuration(const std::string& event_id, const std::string& label, int32_t ms);
  static void OnEventOnlyOnce(const std::string& event_id, const std::string& label);
  static void OnEventOnlyOnce(const std::string& event_id, const std::string& label, int32_t n);
  static void TrackVideoStatic(int32_t type);
  static void OnEventHomeApp();
  static void OnNewEvent(const std::string& eventId);
  static void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
  static void OnNewEventOnlyOnce(const std::string& eventId);
  static void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties);
  static void OnNewEventToGravity(const std::string& eventId, const std::string& jsonProperties);
};
