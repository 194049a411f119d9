/*
 * Times a new player's login against a local server, from LoginControl's OnInit until its success
 * flag is set. Thirty small record types are registered as models, which gives the sync 30 records
 * to upload. With the timer paused, each iteration builds a fresh server and harness, resets the
 * shared singletons and points the network settings at that server. The timed part then drives the
 * harness and the state machines by hand. Afterwards, untimed again, it checks what reached the
 * server and clears the singletons for the next login.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "framework/boot/CLog.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/ModelRegister.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/net/HttpManager.h"
#include "framework/runtime/FsmManager.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/online/LoginControl.h"
#include "sdk/Util.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LocalGameServer.h"

namespace loginbench {

// Models are registered by type, so the number makes each instantiation a type of its own with its
// own key: N = 7 gives "BenchRecord7".
template <int N>
class BenchRecord : public GameFrame::DataManagerBase {
 public:
  std::string DataKey() const override { return "BenchRecord" + std::to_string(N); }
  void OnInit() override { UpdataData(false); }
  void OnSave() override { SaveLocalData(record); }
  void OnRelease() override {}
  // A new player's record of 2 KB.
  void UpdateDataCallBack(const std::string& json) override {
    // Empty text means nothing is stored yet, so a record of 2,011 characters is made: 2,000 of
    // filler and 11 of JSON around it. Any other text is kept unchanged.
    record = json.empty() ? "{\"blob\":\"" + std::string(2000, 'x') + "\"}" : json;
  }
  std::string record;
};
// One line for each type, under the game name that the benchmark sets below. A record added here
// also needs its RegisterModel call in BM_WholeLogin.
MODEL_REGISTER(BenchRecord<0>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<1>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<2>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<3>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<4>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<5>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<6>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<7>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<8>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<9>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<10>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<11>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<12>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<13>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<14>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<15>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<16>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<17>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<18>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<19>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<20>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<21>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<22>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<23>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<24>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<25>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<26>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<27>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<28>, "LoginBenchGame", true)
MODEL_REGISTER(BenchRecord<29>, "LoginBenchGame", true)

}  // namespace loginbench

using namespace GameFrame;
using Clock = std::chrono::steady_clock;

namespace {

// A whole login of a new player on loopback: server check, login, the sync
// uploading 30 records of 2 KB, the data-uploaded answer.
void BM_WholeLogin(benchmark::State& state) {
  // Keeps the cost of log output out of the measured login.
  CLog::IsShowLog = false;
  RegisterCoreTypes();
  RegisterModel<loginbench::BenchRecord<0>>();
  RegisterModel<loginbench::BenchRecord<1>>();
  RegisterModel<loginbench::BenchRecord<2>>();
  RegisterModel<loginbench::BenchRecord<3>>();
  RegisterModel<loginbench::BenchRecord<4>>();
  RegisterModel<loginbench::BenchRecord<5>>();
  RegisterModel<loginbench::BenchRecord<6>>();
  RegisterModel<loginbench::BenchRecord<7>>();
  RegisterModel<loginbench::BenchRecord<8>>();
  RegisterModel<loginbench::BenchRecord<9>>();
  RegisterModel<loginbench::BenchRecord<10>>();
  RegisterModel<loginbench::BenchRecord<11>>();
  RegisterModel<loginbench::BenchRecord<12>>();
  RegisterModel<loginbench::BenchRecord<13>>();
  RegisterModel<loginbench::BenchRecord<14>>();
  RegisterModel<loginbench::BenchRecord<15>>();
  RegisterModel<loginbench::BenchRecord<16>>();
  RegisterModel<loginbench::BenchRecord<17>>();
  RegisterModel<loginbench::BenchRecord<18>>();
  RegisterModel<loginbench::BenchRecord<19>>();
  RegisterModel<loginbench::BenchRecord<20>>();
  RegisterModel<loginbench::BenchRecord<21>>();
  RegisterModel<loginbench::BenchRecord<22>>();
  RegisterModel<loginbench::BenchRecord<23>>();
  RegisterModel<loginbench::BenchRecord<24>>();
  RegisterModel<loginbench::BenchRecord<25>>();
  RegisterModel<loginbench::BenchRecord<26>>();
  RegisterModel<loginbench::BenchRecord<27>>();
  RegisterModel<loginbench::BenchRecord<28>>();
  RegisterModel<loginbench::BenchRecord<29>>();
  // Raised before use, so five iterations log in as 50001 to 50005 and none meets an earlier
  // player's records.
  int64_t uid = 50000;
  for (auto _ : state) {
    state.PauseTiming();
    // Declared outside the inner block, so the server is still there when the harness is
    // destroyed.
    testsupport::LocalGameServer server(CipherKeys::DefaultMessageKey());
    server.SetLoginAnswer(++uid, false, false);
    {
      testsupport::EngineHarness h;
      // These singletons outlive an iteration, so they are reset before anything is set up. The
      // game name is set before the paths are looked up and the pool is initialised.
      HttpManager::ResetForTests();
      AppSetting::SetMineGameName("LoginBenchGame");
      GamePath::ResetForTests();
      DataManagerPool::Instance().ResetForTests();
      GameDataVersionMgr::Instance().ResetForTests();
      UserDataPrefs::ResetForTests();
      UserDataPrefs::OnInit();
      GamePath::Instance().FindMineGamePath();
      auto netServices = RegisterNetDataServices();
      DataManagerPool::Instance().SetFullInitialization(true);
      DataManagerPool::Instance().OnInit();
      GameFrameEntry::ResetForTests();
      // Fetched after the reset, so it belongs to this iteration's modules. The loop below updates
      // it directly.
      auto* fsm = GameFrameEntry::GetModule<FsmManager>();
      GameFrameEntry::Initialize(fsm, nullptr);
      LoginUserData user;
      user.type = "0";
      user.userId = "bench-device-" + std::to_string(uid);
      // Saved before the control starts, so the login has a user to find.
      Util::SaveLoginUserInfo(user);
      Proj_zelk::Net::NetTool::ResetForTests();
      Proj_zelk::Net::NetTool::Settings().scheme = "http";
      Proj_zelk::Net::NetTool::Settings().port = server.Port();
      // Every host name resolves to this machine, so no request depends on outside name lookup.
      // The port comes from this iteration's server, which is why the settings are made anew each
      // time.
      Proj_zelk::Net::NetTool::SetDomainLookup([](const std::string&, int32_t, const std::string&) { return "127.0.0.1"; });
      auto* control = Proj_zelk::LoginControl::Instance();
      state.ResumeTiming();

      control->OnInit();
      control->CheckServerConnection();
      auto last = Clock::now();
      // A login that never finishes ends the loop after 30 seconds instead of hanging the run.
      const auto limit = last + std::chrono::seconds(30);
      while (!control->IsSucssLogin && Clock::now() < limit) {
        auto now = Clock::now();
        // Real elapsed time, since the server's answers also arrive in real time: a pass that took
        // 2 ms steps by 0.002.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        h.StepReal(dt, dt);
        fsm->Update(dt, dt);
        // Gives other threads a turn without a sleep, whose length would be added to the result.
        std::this_thread::yield();
      }

      state.PauseTiming();
      // The success flag alone does not show that the records arrived, so the first and last keys
      // are looked up on the server. The size test passes for a full record, 2,011 characters
      // against 2,000.
      const bool ok = control->IsSucssLogin && server.GetRecord(uid, "BenchRecord29").has_value() &&
                      server.GetRecord(uid, "BenchRecord0")->json.size() > 2000;
      // The control goes first, while the pool and network state it worked with still stand.
      control->Dispose();
      DataManagerPool::Instance().ResetForTests();
      GameDataVersionMgr::Instance().ResetForTests();
      HttpManager::ResetForTests();
      GameFrameEntry::ResetForTests();
      Proj_zelk::Net::NetTool::ResetForTests();
      // Reported only after the cleanup, so a failed login leaves the singletons reset too.
      // SkipWithError does not leave the loop by itself, hence the break.
      if (!ok) {
        state.SkipWithError("the login or the sync did not complete");
        break;
      }
    }
    // The timer must be running again when the next iteration pauses it. The harness has been
    // destroyed by now, so its teardown is not timed.
    state.ResumeTiming();
  }
}

// Target: under 200 ms on this machine.
BENCHMARK(BM_WholeLogin)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
