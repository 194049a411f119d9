/*
 * Declares the sender through which the game's analytics leave, in an old form of event id plus
 * label and a new form of typed records. A new-form record is usually fetched from a per-class
 * cache, filled by the caller and passed on by reference, while the static calls take plain
 * strings and go to the platform. Play time comes from three timers for game, mode and level,
 * which move only while the manager's frame update runs. The level timer belongs to a nested state
 * machine that decides which level reports are accepted. The two forms are switched by one static
 * setting shared by the whole program.
 */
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
#include "framework/ServiceRegistration.h"
#include "sdk/SdkHooks.h"
#include "framework/storage/AppSetting.h"
#include "sdk/NewReportRecords.h"
#include "sdk/ReportTimer.h"
#include <vector>

// The values are plain choices, not bit flags, so test them through isUseOldReport and
// isUseNewReport. ALL passes both tests, OldReport and NewReport one each.
enum class UseReportType : int32_t { OldReport = 0, NewReport = 1, ALL = 2 };

// The rewarded-video kinds of the old-form video report.
enum class VideFlag : int32_t { Flag1 = 0, Flag2 = 1, Flag3 = 2 };

// A named operation per new-form record: the first list gets the current mode
// name before it goes out, the second goes out as the caller filled it.
#define REPORT_RECORDS_WITH_MODE(X)                                                                              \
  X(item_get) X(item_cost) X(item_use) X(activity_unlock) X(activity_success) X(activity_reward) X(activity_reset) \
  X(activity_complete) X(activity_enter) X(activity_fail) X(activity_warmup) X(resume_request) X(game_unlock)      \
  X(game_loadstart) X(game_loadover) X(game_loadfail) X(game_click) X(game_round_start) X(game_round_complete)    \
  X(game_behavior) X(game_difficulty_adjust) X(dealing_card) X(tools_fail) X(tools_use) X(activity_start)          \
  X(activity_giveup) X(activity_register) X(develop_levelup) X(element_use) X(element_result) X(popup_show)         \
  X(popup_redirect) X(insert_all) X(insert_nonet) X(insert_select) X(insert_show) X(insert_close)                   \
  X(pay_success_custom)
// A name may stand in one of the two lists only, since both expand into the same class and a
// member function cannot be declared twice.
#define REPORT_RECORDS_AS_IS(X)                                                                                    \
  X(login_register) X(login_bind) X(login_request) X(login_success) X(login_fail) X(login_enterfsm)                \
  X(login_leavefsm) X(login_sdk) X(login_startserver) X(login_server) X(login_syndata_fsmsuccess)                   \
  X(login_startsyndata) X(login_SynDatachangeuser) X(login_focusupdate) X(login_focusupload)                        \
  X(login_synData_needUpdateData) X(login_syndata_needuploaddata) X(login_syndata_actionsuccess)                    \
  X(login_nethttperror) X(resume_success) X(game_share) X(game_evaluate) X(game_ui_sort) X(tools_unlock)            \
  X(live_activity_start) X(live_activity_click) X(live_activity_update) X(live_activity_complete) X(develop_trail)   \
  X(develop_unlock) X(develop_use) X(element_show) X(res_downloadstart) X(res_downloadover) X(res_downloadfail)      \
  X(res_read_fail) X(mail_check) X(mail_delete) X(mail_receive) X(inters_click) X(insert_show_level) X(tcp_delay)   \
  X(login_download_request) X(login_download_success) X(login_download_fail) X(login_upload_request)               \
  X(login_upload_success) X(login_upload_fail) X(user_level_update) X(engine_online_config_params)

// The analytics sender on the SDK object. Every event leaves through the SDK
// call shape: old form (event id and label), new form (record name and JSON
// properties), attribution and gravity events.
class ReportManager : public engine::Behaviour, public GameFrame::IReportService, public IOnlineConfigReport {
 public:
  using game_pay_event = NUVSDK::NewReport::JsonProperties::game_pay_event;
  using in_app_purchase = NUVSDK::NewReport::JsonProperties::in_app_purchase;

  // Can be null: the pointer starts empty and the destructor clears it again, so check the result
  // before use.
  static ReportManager* Instance() { return instance_; }

// Pastes the list name into both the method and its parameter type. The entry item_get gives
// NewReport_item_get(JsonProperties::item_get&), so each listed name needs a record type spelled
// the same way.
#define REPORT_DECLARE_RECORD(R) void NewReport_##R(NUVSDK::NewReport::JsonProperties::R& ReportClass);
  REPORT_RECORDS_WITH_MODE(REPORT_DECLARE_RECORD)
  REPORT_RECORDS_AS_IS(REPORT_DECLARE_RECORD)
#undef REPORT_DECLARE_RECORD
  void NewReportSkinUnlock(NUVSDK::NewReport::JsonProperties::skin_unlock& Skin_unlock);
  void NewReportSkinUse(NUVSDK::NewReport::JsonProperties::skin_use& Skin_name);

  // Operations that build their record.
  void NewReportOpenUI(const std::string& UIName, const std::string& UImode, const std::string& LastUIName,
                       const std::string& LastUIMode);
  void NewReportCloseUI(const std::string& UIName, int32_t _duration, const std::string& UImode);
  void NewReportVideoUnable(const std::string& video_name);
  void NewReportVideoNoAds(const std::string& video_name);
  void NewReportVideoShow(const std::string& video_name, const std::string& video_param1, const std::string& video_param2);
  void NewReportVideoClick(const std::string& video_name, const std::string& video_param1, const std::string& video_param2);
  void NewReportVideoPlay(const std::string& video_name, const std::string& video_param1, const std::string& video_param2);
  void NewReportVideoSuccess(const std::string& video_name, const std::string& video_param1, const std::string& video_param2);
  void NewReportVideoFail(const std::string& video_name, const std::string& video_param1, const std::string& video_param2);
  void NewReportPayEvent(const std::string& type, const std::string& status, const std::string& msg);
  void NewReoirtPayClick_WebGL(const std::string& sku);
  void ReportGMToolOpen();
  void ReportGMLogOpen() override;
  void ReportGetDType();
  void ReportLoginUserIDChange(const std::string& preUserId, const std::string& userId) override;
  void ReportOnlineConfigParams(const std::string& key, const std::string& result, const std::string& serial_num) override;
  void ReportGameNetInfo(int netType, const std::string& url, const std::string& result, int errorCode,
                         const std::string& errorMsg, int time) override;
  // Null: no array (logged); each element goes out as its own event.
  void NewReportPayShow(const std::vector<std::shared_ptr<NUVSDK::NewReport::JsonProperties::pay_show>>* pay_show);
  static inline const std::string FilterheadJar = "jar";
  static inline const std::string FilterheadFile = "file";

  // Old form.
  void ReportVideo(const std::string& videFlag);
  void ReportGameStartTimes();

  // Static and writable, so a change takes effect at once for all callers. With the default ALL,
  // one NewReportGameStart sends old-form events and also passes its record to the level report.
  static inline UseReportType useReportType = UseReportType::ALL;
  // Level number of the last level start sent in the new form.
  static inline int32_t mode_Level = 0;
  static bool isUseOldReport() { return useReportType == UseReportType::OldReport || useReportType == UseReportType::ALL; }
  static bool isUseNewReport() { return useReportType == UseReportType::NewReport || useReportType == UseReportType::ALL; }

  // Routed to the platform; no switch, no log line (but OnEventHomeApp's bridge line).
  static void OnEvent(const std::string& event_id, const std::string& label);
  static void OnEvent(const std::string& event_id, const std::string& label, int32_t n);
  // Durations here are in milliseconds, while the timer callbacks count in seconds.
  // ReportGameModelPlayTime multiplies by 1000 before calling.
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
    // The event key stands for the class in the cache. Two record classes with the same key would
    // share one slot, and the cast below would then treat one as the other.
    const std::string key = T::kEventKey;
    std::shared_ptr<T> record;
    auto it = dicJsonData.find(key);
    if (it == dicJsonData.end()) {
      // The first record of a class is cached even when IsNew is set, so that first caller holds
      // the same object later callers will get.
      record = std::make_shared<T>();
      dicJsonData.emplace(key, record);
    } else if (IsNew) {
      // Not stored, so the cached record keeps its contents. Use this when a record must stay
      // unchanged while others of its class are being filled.
      record = std::make_shared<T>();
    } else {
      // The cast is unchecked and relies on the slot having been filled under the key of this same
      // T. The caller gets shared ownership of the cached object, not a copy.
      record = std::static_pointer_cast<T>(it->second);
    }
    // Set on each fetch, because a cached record may have been filled while another game was
    // running.
    record->set_game_name(GameName());
    // Without the clear, a cached record still holds the fields of its last use. A caller passing
    // false must overwrite whatever may not be repeated, as the level report does with level, mode
    // and duration.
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

  // --- play time and levels ---

  // The level report: one level at a time, from start to its end, with its time.
  class GameLevelReport {
   public:
    // The numbers carry meaning: InProgress treats 100 and above as a level under way. A new state
    // must be placed on the right side of that line, or the app's pause and focus messages will
    // wrongly reach or miss the level.
    enum class LeveLReportState : int32_t {
      LvNoStart = 0,
      LvCanRevive = 1,
      LvQuit = 2,
      TempNone = 100,
      LvRunning = 101,
      LvPause = 102
    };
    static const char* StateName(LeveLReportState s);

    explicit GameLevelReport(ReportManager& owner);

    // Start is accepted in any state. Progress, Foul, Fail, Complete, GameDraw and Pause need
    // LvRunning, Revive needs LvCanRevive, and Continue needs LvPause or LvQuit. A refused call
    // sends an error record in place of its own and leaves the state alone.
    void Start(NUVSDK::NewReport::JsonProperties::game_start& r);
    void Progress(NUVSDK::NewReport::JsonProperties::game_progress& r);
    void Foul(NUVSDK::NewReport::JsonProperties::game_foul& r);
    void Fail(NUVSDK::NewReport::JsonProperties::game_fail& r);
    void Revive(NUVSDK::NewReport::JsonProperties::game_revive& r);
    void Complete(NUVSDK::NewReport::JsonProperties::game_complete& r);
    void GameDraw(NUVSDK::NewReport::JsonProperties::game_draw& r);
    void Pause(NUVSDK::NewReport::JsonProperties::game_pause& r);
    void Pause();
    void Continue(NUVSDK::NewReport::JsonProperties::game_continue& r);
    void Continue();
    void Skip(NUVSDK::NewReport::JsonProperties::game_skip& r);
    void Quit();
    void Stop();
    // Call once per frame. It moves the level timer only in LvRunning.
    void Update();
    void GamePause(bool IsPause);
    void GameFocus(bool IsFocus);

    LeveLReportState State() const { return m_LvReportState; }
    int32_t LevelId() const { return lvId; }
    const NUVSDK::Timer& LevelTimer() const { return lvTimer; }
    // True while the game itself has paused the level through NewReportGamePause. The app's
    // general pause message then leaves the level alone; otherwise returning to the app would
    // resume a level the player had paused.
    bool DrivingPauseLv = false;

   private:
    // LvRunning (101) and LvPause (102) count as in progress, LvCanRevive (1) and LvQuit (2) do
    // not.
    bool InProgress() const { return static_cast<int32_t>(m_LvReportState) >= 100; }
    bool CheckLvRunning();
    void ReportGameLvTimes(int32_t time, int32_t total);
    void LVGameForeground();
    void LVGameBackground();
    void PauseLv(bool IsPause);
    void ReportError(const std::string& message);
    template <class T>
    void SendTimed(T& r);

    // The manager contains this object, so the reference stays valid for its whole life. The timer
    // callback also captures this object's address, so it must not be copied or moved elsewhere.
    ReportManager& owner_;
    LeveLReportState m_LvReportState = LeveLReportState::LvNoStart;
    // Taken from the start record, 0 if that has no level. The records which the level report
    // builds itself (pause, continue, foreground, background, level time) are labelled with it.
    int32_t lvId = 0;
    NUVSDK::Timer lvTimer;
  };

  void StartMineGame() override;
  void StartGameModel(GameFrame::MineGameModel mineGameModel);
  void StartGameModel(const std::string& mineGameModel);
  void ReportGamePlayTime(int times) {}

  // Level operations; a null record sends nothing in the new form.
  void NewReportGameStart(NUVSDK::NewReport::JsonProperties::game_start* game_Start, int32_t LevelId);
  void NewReportGameFail(NUVSDK::NewReport::JsonProperties::game_fail* game_Fail, int32_t LevelId);
  void NewReportGameComplete(NUVSDK::NewReport::JsonProperties::game_complete* game_Complete, int32_t LevelId);
  // Without a number the record's level stands in (0 without one).
  void NewReportGameStart(NUVSDK::NewReport::JsonProperties::game_start* game_Start, std::optional<int32_t> LevelId);
  // A plain int32_t picks the overload above as the exact match; std::nullopt or an optional picks
  // this one.
  void NewReportGameFail(NUVSDK::NewReport::JsonProperties::game_fail* game_Fail, std::optional<int32_t> LevelId);
  void NewReportGameComplete(NUVSDK::NewReport::JsonProperties::game_complete* game_Complete,
                             std::optional<int32_t> LevelId);
  // This and the following level calls do nothing when the new form is switched off or the record
  // is null. Most of them hand over to the level report, which may still refuse the call because
  // of its state.
  void NewReportGameRevive(NUVSDK::NewReport::JsonProperties::game_revive* game_Revive);
  void NewReportGameSkip(NUVSDK::NewReport::JsonProperties::game_skip* game_skip);
  void NewReportGameProgress(NUVSDK::NewReport::JsonProperties::game_progress* r);
  void NewReportGameFoul(NUVSDK::NewReport::JsonProperties::game_foul* r);
  void NewReportGameDraw(NUVSDK::NewReport::JsonProperties::game_draw* r);
  void NewReportGamePause(NUVSDK::NewReport::JsonProperties::game_pause* r);
  void NewReportGameContinue(NUVSDK::NewReport::JsonProperties::game_continue* r);
  void NewReportGameLevelTime(NUVSDK::NewReport::JsonProperties::level_gaming* r);
  void NewReportGameQuit();
  // StartLevel and OverLevel send the old form only and touch neither the state nor the timer of
  // the level report.
  void StartLevel(int32_t LevelId);
  void OverLevel(int32_t LevelId, bool IsSuccess);
  int32_t lvTimes() const { return m_levelReport.LevelTimer().TotalTime(); }

  // Only one mode loop timer can exist at a time, so stop the previous one by its name before
  // adding another.
  void AddGmaeModeTimer(const std::string& name);
  void StopGameModeTimer(const std::string& name);
  int GetGameLevelTime();
  void StopGameLoopTimer(bool IsReportLastTimes);
  void PauseGameLoopTimer();
  void PlayGameLoopTimer();

  GameLevelReport& LevelReport() { return m_levelReport; }
  // Borrowed pointers, null until StartMineGame or the first StartGameModel has run. Each
  // StartMineGame replaces the game timer, so do not keep that pointer from one game to the next.
  NUVSDK::Timer* GameTimer() { return gameTimer.get(); }
  NUVSDK::Timer* ModeTimer() { return modeTimer.get(); }
  // The frame's work of the three timers.
  void UpdateTimers();
  void Update() override { UpdateTimers(); }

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
    // The comparison matters when a second manager has already taken the slot: destroying the
    // older one must not clear the pointer to the newer.
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  // The online-parameter reader reports through this manager while it lives.
  GameFrame::ServiceRegistration onlineConfigReport_;
  static std::optional<std::string> GameName();
  void MineGameExitLogic(const GameFrame::MsgArgs* args);
  void GameFocus(const GameFrame::MsgArgs* args);
  void GamePause(const GameFrame::MsgArgs* args);
  void NewStartMineGame();
  void NewReportGamePlayTime(int32_t times, int32_t total);
  void NewReportGameModelPlayTime(int32_t times, int32_t total);
  void ReportGameModelTimes(int t) { ReportGameModelPlayTime(t); }
  // Passed along when a mode's loop timer is removed, so the value delivered at removal is
  // reported in the same way as a regular tick.
  void RemoveGameModeLoopTimer(int t) { ReportGameModelPlayTime(t); }
  void ReportGameModelPlayTime(int t);
  void LoopTimerRemove(int) {}
  void PauseLoopTimer(int);
  void ReportGameTimes(int) {}
  void OldLevelStart(int32_t level);
  void OldLevelOver(int32_t level, bool success);

  static inline ReportManager* instance_ = nullptr;
  // One slot per event key, held as the common base type and cast back in GetNewReportJsonData.
  // Records stay here between events, which is why callers choose whether to clear them.
  std::map<std::string, std::shared_ptr<NUVSDK::NewReportJsonProperties>, std::less<>> dicJsonData;
  // Id of the level's timer in the time module, with -1 for none. StopGameLoopTimer puts it back
  // to -1, so a second stop does nothing.
  int32_t levelLoopTimer = -1;
  std::unique_ptr<NUVSDK::Timer> gameTimer;
  std::unique_ptr<NUVSDK::Timer> modeTimer;
  // Receives the manager while that is still being constructed, so its constructor may store the
  // reference but must not call through it.
  GameLevelReport m_levelReport{*this};
  // Mode name to timer id in the time module. AddGmaeModeTimer refuses a second entry, so it holds
  // one at most.
  std::map<std::string, int, std::less<>> dicGameModelLoopTimer;
  // Set back to false when the game exits, so that the listeners can be registered again for the
  // next game.
  bool IsalreadyAddListener = false;
};

// The Java side of ReportManager.
struct ReportAndroid {
  // These functions match the static event calls of ReportManager in name and parameters, so a new
  // platform event needs a declaration in both places.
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
