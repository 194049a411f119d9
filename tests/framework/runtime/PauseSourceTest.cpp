/*
 * Drives the GameFrameMono host component in a headless engine and checks how it merges pause
 * sources, samples network reporting, loads the domain table and passes focus changes on to
 * timers. The fixture records the two pause and focus messages as text, so a test can compare a
 * whole sequence at once. Several tests are tables of cases that build a new component for each
 * row, while settings, listeners and the domain fetcher are static and must be reset between uses.
 * Notifications have an effect only once the component is marked initialized.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/GamePath.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/data/GlobalData.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/Services.h"
#include "framework/runtime/TimeModule.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/storage/XXTEAHelper.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;

namespace {

using Strings = std::vector<std::string>;

// A headless engine with a fresh host object and a record of the two messages.
class HostObjectTest : public ::testing::Test {
 protected:
  testsupport::ServiceUse services;
  HostObjectTest() {
    // Listeners are static, so any left by an earlier test are dropped before this fixture adds
    // its own.
    MsgDispatcher::ClearEvent();
    MsgDispatcher::AddEventListener("GF_GameFocus", [this](const MsgArgs* a) {
      sent.push_back(std::string("Focus(") + (std::any_cast<bool>((*a)[0]) ? "True" : "False") + ")");
    });
    MsgDispatcher::AddEventListener("GF_NewGamePause", [this](const MsgArgs* a) {
      // Arguments are read by position: the paused flag first, then the source. A sender that
      // changes the order or the types makes any_cast throw instead of recording a wrong line.
      sent.push_back(std::string("Pause(") + (std::any_cast<bool>((*a)[0]) ? "True" : "False") + "," +
                     ToLogString(std::any_cast<PauseSource>((*a)[1])) + ")");
    });
  }
  ~HostObjectTest() override {
    // The listeners capture this fixture, so they must go before its members do. The SDK stub and
    // the domain fetcher refer to locals of a test body, so their static registrations are cleared
    // here too.
    MsgDispatcher::ClearEvent();
    services.Use<IPlatformSDKService>(nullptr);
    GameFrameMono::SetDomainFetcher(nullptr);
    GameFrameMono::SetDomainTableAddress("");
  }

  testsupport::EngineHarness h;
  Strings sent;
};

enum class Step { FocusLost, FocusBack, Background, Foreground, Trigger, TriggerResume };

// The engine's notifications, as the component receives them (the engine
// itself drops repeats; the platform's may not).
void Apply(GameFrameMono* m, Step s) {
  // Trigger steps call SetPause directly with their own source, while the other steps go through
  // the engine callbacks, which choose the source themselves.
  switch (s) {
    case Step::FocusLost: m->OnApplicationFocus(false); break;
    case Step::FocusBack: m->OnApplicationFocus(true); break;
    case Step::Background: m->OnApplicationPause(true); break;
    case Step::Foreground: m->OnApplicationPause(false); break;
    case Step::Trigger: m->SetPause(true, PauseSource::ActiveTriggerPause); break;
    case Step::TriggerResume: m->SetPause(false, PauseSource::ActiveTriggerPause); break;
  }
}

}  // namespace

// Shows that a pause ends only when a source at least as strong as the current one resumes it;
// triggered is strongest, then background, then focus. In the first case focus loss pauses with
// AppFocus, and going to background raises the source to AppPause without a second message.
// Regained focus is then reported but does not resume, and the return to foreground ends the pause
// as AppPause.
TEST_F(HostObjectTest, PauseSourceSequences) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Strings messages;
    const char* logLine;  // a line that must be written, or null
    bool pausedAtEnd;
  } cases[] = {
      {"focus resume cannot end a background pause",
       {Step::FocusLost, Step::Background, Step::FocusBack, Step::Foreground},
       {"Focus(False)", "Pause(True,AppFocus)", "Focus(True)", "Pause(False,AppPause)"},
       "GamePause：游戏继续  来源[AppPause]",
       false},
      {"a triggered pause outlasts focus and background",
       {Step::Trigger, Step::FocusLost, Step::Background, Step::FocusBack, Step::Foreground},
       {"Pause(True,ActiveTriggerPause)", "Focus(False)", "Focus(True)"},
       nullptr,
       true},
      {"only a triggered resume ends a triggered pause",
       {Step::Trigger, Step::FocusLost, Step::FocusBack, Step::TriggerResume},
       {"Pause(True,ActiveTriggerPause)", "Focus(False)", "Focus(True)", "Pause(False,ActiveTriggerPause)"},
       "GamePause：游戏继续  来源[ActiveTriggerPause]",
       false},
      {"a triggered resume ends a focus pause",
       {Step::FocusLost, Step::TriggerResume},
       {"Focus(False)", "Pause(True,AppFocus)", "Pause(False,AppFocus)"},
       "GamePause：被更高优先级来源解除暂停  来源[ActiveTriggerPause]  当前状态来源[AppFocus]",
       false},
      {"focus reported twice is sent once",
       {Step::FocusLost, Step::FocusLost},
       {"Focus(False)", "Pause(True,AppFocus)"},
       nullptr,
       true},
      {"a resume while running does nothing",
       {Step::Foreground, Step::TriggerResume},
       {},
       nullptr,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh component per case; the instance is the last one made.
    engine::GameObject* go = engine::GameObject::Create("PauseCase");
    GameFrameMono* m = go->AddComponent<GameFrameMono>();
    // Set by hand instead of through Init, because a component that is not initialized ignores the
    // steps.
    m->IsInitialized = true;
    // Cleared after the component is created, so the comparison sees just the messages caused by
    // the steps.
    sent.clear();
    h.Log().Clear();
    for (Step s : c.steps) Apply(m, s);
    EXPECT_EQ(sent, c.messages);
    // A null logLine means the log is not checked for this case, not that it must be empty.
    if (c.logLine) {
      EXPECT_TRUE(h.Log().Contains(c.logLine));
    }
    EXPECT_EQ(m->PauseState() == GamePauseState::Pause, c.pausedAtEnd);
    // Destroyed at once so that the component of a finished case does not live on into the next
    // one.
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(HostObjectTest, NotificationsBeforeInitAreIgnoredAndInitRecordsTheMainThread) {
  GameFrameMono* m = GameFrameMono::GetInstance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->Name(), "GameFrameMono");
  // Asking again returns the existing component and does not create a second host object.
  EXPECT_EQ(GameFrameMono::GetInstance(), m);
  h.InjectFocus(false);
  h.InjectPause(true);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(m->PauseState(), GamePauseState::Normal);
  // Bring the engine back to focused and running. The engine drops repeated notifications, so
  // without this the focus loss injected after Init would count as a repeat and never reach the
  // component.
  h.InjectFocus(true);
  h.InjectPause(false);

  GameFrameMono::Init();
  EXPECT_TRUE(m->IsInitialized);
  EXPECT_TRUE(h.Log().Contains("初始化GameFrameMono"));
  // Init records the thread it is called on, so it has to be called from the main thread.
  EXPECT_EQ(GameFrameMono::MainThreadId(), std::this_thread::get_id());
  EXPECT_TRUE(engine::Log::IsMainThread());
  h.InjectFocus(false);
  EXPECT_EQ(sent, (Strings{"Focus(False)", "Pause(True,AppFocus)"}));
  h.InjectFocus(true);
}

namespace {

// Stands in for the platform SDK. An absent parameter and an unknown key both come back as an
// empty string, so the component has to treat empty as not configured.
class OnlineParams : public IPlatformSDKService {
 public:
  std::string value;
  bool present = false;
  std::string GetOnlineConfigParams(const std::string& key) override {
    return present && key == "net_status_game_statistic_filter" ? value : std::string();
  }
};

}  // namespace

// A device reports when its stored sample is at or above the threshold, which is 20 unless the
// online parameter replaces it. So 20 reports and 19 does not, and a parameter of 5 lets 10
// through. Spaces around a number are accepted: 60 filters out a sample of 50. Text such as 12x is
// refused as a whole; if its leading 12 were used, a sample of 19 would report.
TEST_F(HostObjectTest, NetworkReportSample) {
  struct Case {
    const char* name;
    int storedSample;  // -1: not drawn yet
    const char* online;  // null: no online parameter
    bool reports;
  } cases[] = {
      {"sample 20, no parameter: reports", 20, nullptr, true},
      {"sample 19, no parameter: does not report", 19, nullptr, false},
      {"parameter lowers the threshold", 10, "5", true},
      {"parameter raises the threshold", 50, " 60 ", false},
      {"parameter that does not parse keeps 20", 25, "abc", true},
      {"parameter that does not parse keeps 20 (below)", 19, "12x", false},
  };
  OnlineParams sdk;
  services.Use<IPlatformSDKService>(&sdk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Preferences, paths and settings are static, so each case starts them afresh before storing
    // its own sample.
    UserDataPrefs::ResetForTests();
    GamePath::ResetForTests();
    AppSetting::ResetForTests();
    AppSetting::SetMineGameName("CarPark");
    UserDataPrefs::OnInit();
    GlobalData::SetNetReportUserRatio(c.storedSample);
    sdk.present = c.online != nullptr;
    // A std::string must not be assigned from a null pointer, so a missing parameter becomes empty
    // text here and present carries the difference.
    sdk.value = c.online ? c.online : "";
    engine::GameObject* go = engine::GameObject::Create("Sample");
    GameFrameMono* m = go->AddComponent<GameFrameMono>();
    h.Log().Clear();
    m->InitNetReportFilter();
    // The flag says that reporting is filtered out, so it is the opposite of reports.
    EXPECT_EQ(!m->IsNetReportFiltered, c.reports);
    EXPECT_TRUE(h.Log().Contains("网络随机上报1:" + std::to_string(c.storedSample)));
    engine::Object::DestroyImmediate(go);
  }

  // A first run draws a sample in [1, 100], stores it and saves the options at once.
  UserDataPrefs::ResetForTests();
  GamePath::ResetForTests();
  AppSetting::SetMineGameName("CarPark");
  UserDataPrefs::OnInit();
  // A fixed seed makes the drawn sample the same on every run, though the checks below accept the
  // whole range.
  RandomHelper::Seed(1);
  sdk.present = false;
  GameFrameMono* m = engine::GameObject::Create("Draw")->AddComponent<GameFrameMono>();
  m->InitNetReportFilter();
  const int drawn = GlobalData::NetReportUserRatio();
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 100);
  // No save is requested here, so the file can exist only if drawing the sample wrote it.
  EXPECT_TRUE(FileManager::Instance().IsFileExists(UserDataPrefs::FilePath()));
  EXPECT_TRUE(h.Log().Contains("网络随机上报2:20"));
  UserDataPrefs::ResetForTests();
  GamePath::ResetForTests();
  AppSetting::ResetForTests();
}

namespace {

// Builds a response body the way the component expects to receive it: the table text encrypted
// with the stored-text key.
std::vector<uint8_t> Encrypted(const std::string& text) {
  return XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), std::string_view(CipherKeys::StoredTextKey()));
}

// Entries 1 and 2 share the same GN and BN, so they compete for one lookup, while entry 3 differs
// by its BN and must be found only when that is asked for.
const char* kTable = R"({"Datas":[
  {"id":1,"GN":"CarPark","BN":"","D":"x","TD":"test-a.example","RD":"rel-a.example"},
  {"id":2,"GN":"CarPark","BN":"","D":"x","TD":"test-b.example","RD":"rel-b.example"},
  {"id":3,"GN":"CarPark","BN":"pay","TD":"test-pay.example","RD":"rel-pay.example"}]})";

}  // namespace

TEST(DomainData, LastMatchingEntryWins) {
  DomainData d = DomainData::FromJson(kTable);
  ASSERT_EQ(d.Datas.size(), 3u);
  EXPECT_EQ(d.GetValue("CarPark", DType::TD, ""), "test-b.example");
  // DType::RTD answers from the RD field of the table, while DType::RD finds nothing and gives an
  // empty string, as an unknown game does.
  EXPECT_EQ(d.GetValue("CarPark", DType::RTD, ""), "rel-b.example");
  EXPECT_EQ(d.GetValue("CarPark", DType::RD, ""), "");
  EXPECT_EQ(d.GetValue("CarPark", DType::TD, "pay"), "test-pay.example");
  EXPECT_EQ(d.GetValue("Other", DType::TD, ""), "");
  EXPECT_THROW(DomainData::FromJson("not json"), std::exception);
}

TEST_F(HostObjectTest, DomainTableFetch) {
  GameFrameMono* m = engine::GameObject::Create("Domains")->AddComponent<GameFrameMono>();
  GameFrameMono::SetDomainTableAddress("https://config.example/domains");
  // Shared by the fetcher, which puts a new operation here for each request, and by finish, which
  // completes the latest one. This lets the test decide when the answer arrives.
  std::shared_ptr<DomainFetchOperation> pending;
  std::vector<std::string> urls;
  GameFrameMono::SetDomainFetcher([&](const std::string& url) {
    urls.push_back(url);
    pending = std::make_shared<DomainFetchOperation>();
    return pending;
  });
  auto finish = [&](bool error, std::vector<uint8_t> body) {
    // The result is filled in before Complete, so code woken by the completion finds it ready. The
    // engine step afterwards gives the waiting component a frame in which to process it.
    pending->isError = error;
    pending->body = std::move(body);
    pending->Complete();
    h.Step();
  };

  // A good table replaces the empty one once the answer arrives.
  m->StartStoredRequest();
  EXPECT_TRUE(h.Log().Contains("加载域名表：ReadDomainConfig"));
  EXPECT_EQ(urls, Strings{"https://config.example/domains"});
  h.Step();
  // A frame has passed but the request is still open, so lookups give empty text and do not fail.
  EXPECT_EQ(m->GetDomainValue("CarPark", DType::TD, ""), "");
  finish(false, Encrypted(kTable));
  EXPECT_TRUE(h.Log().Contains("加载域名表成功"));
  EXPECT_EQ(m->GetDomainValue("CarPark", DType::TD, ""), "test-b.example");

  struct Case {
    const char* name;
    bool error;
    std::vector<uint8_t> body;
    const char* errorLine;  // null: silent
  } failures[] = {
      {"request error", true, {}, nullptr},
      {"body that does not decrypt", false, {1, 2, 3}, "加载域名错误:"},
      {"text that is not the table", false, Encrypted("[1,2"), "加载域名错误:"},
  };
  // The cases run on the component that already holds the good table, so each one also proves that
  // a failure does not replace or clear it.
  for (auto& c : failures) {
    SCOPED_TRACE(c.name);
    h.Log().Clear();
    m->StartStoredRequest();
    finish(c.error, c.body);
    EXPECT_EQ(m->GetDomainValue("CarPark", DType::TD, ""), "test-b.example");  // the old table stays
    if (c.errorLine) {
      EXPECT_TRUE(h.Log().Contains(c.errorLine));
    } else {
      EXPECT_TRUE(h.Log().Lines(engine::LogType::Error).empty());
    }
  }

  // A plain-http address is never fetched.
  urls.clear();
  // The address differs from the accepted one just in its scheme, and the fetcher is not called at
  // all.
  GameFrameMono::SetDomainTableAddress("http://config.example/domains");
  m->StartStoredRequest();
  EXPECT_TRUE(urls.empty());
}

TEST_F(HostObjectTest, FocusLossReachesTheTimers) {
  GameFrameMono* m = engine::GameObject::Create("Timers")->AddComponent<GameFrameMono>();
  m->IsInitialized = true;
  TimeModule tm;
  tm.Init({});
  tm.Start();
  std::vector<int> handedOver;
  // The period of 60 s is longer than all the time simulated here, so a value reaches the callback
  // through the pause and not because the timer came round.
  const int id = tm.AddLoopTimer(60, true, [&](int s) { handedOver.push_back(s); });
  // 50 steps of 0.125 s make 6.25 s, of which 6 whole seconds are handed over on focus loss. The
  // step size is exact in binary, so the sum has no rounding error.
  for (int i = 0; i < 50; ++i) tm.Update(0.125f, 0.125f);

  h.InjectFocus(false);  // the pause hands over the partial step, focus stops the timer
  EXPECT_EQ(handedOver, std::vector<int>{6});
  EXPECT_FALSE(TimeModule::HasFocus());
  for (int i = 0; i < 50; ++i) tm.Update(0.125f, 0.125f);
  // Another 6.25 s went by without focus and must not be counted.
  EXPECT_EQ(tm.GetLoopTimerValue(id), 6);

  h.InjectFocus(true);
  EXPECT_TRUE(TimeModule::HasFocus());
  for (int i = 0; i < 10; ++i) tm.Update(0.125f, 0.125f);
  // 10 steps add 1.25 s after focus returns, which takes the value from 6 to 7.
  EXPECT_EQ(tm.GetLoopTimerValue(id), 7);
  tm.Shutdown();
}
