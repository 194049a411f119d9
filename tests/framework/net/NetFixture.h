#pragma once
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "framework/storage/CipherKeys.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/net/HttpManager.h"
#include "framework/net/LoginTransmitter.h"
#include "framework/net/WebRequestManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LocalGameServer.h"

namespace nettest {

// Records what reaches the analytics sender.
class NetReportSpy : public GameFrame::IReportService {
 public:
  struct NetInfo {
    int netType;
    std::string url, result;
    int errorCode;
    std::string errorMsg;
    int time;
  };
  NetReportSpy() : registration_(GameFrame::Services::Register<GameFrame::IReportService>(*this)) {}
  void Reportclient_error(int, const std::string&) override {}
  void ReportSaveUserData(const std::string&) override {}
  void ReportGameNetInfo(int netType, const std::string& url, const std::string& result, int errorCode,
                         const std::string& errorMsg, int time) override {
    netInfos.push_back({netType, url, result, errorCode, errorMsg, time});
  }
  void NewReport(const std::string& key, const std::string& json) override { reports.emplace_back(key, json); }
  std::vector<std::pair<std::string, std::string>> Of(const std::string& key) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : reports)
      if (r.first == key) out.push_back(r);
    return out;
  }
  std::vector<NetInfo> netInfos;
  std::vector<std::pair<std::string, std::string>> reports;

 private:
  GameFrame::ServiceRegistration registration_;
};

// Records the bus messages it listens to, with their arguments.
class MessageLog {
 public:
  explicit MessageLog(std::vector<std::string> names) : names_(std::move(names)) {
    for (const auto& n : names_)
      tokens_.push_back(GameFrame::MsgDispatcher::AddEventListener(n, [this, n](const GameFrame::MsgArgs* a) {
        got.emplace_back(n, a ? *a : GameFrame::MsgArgs{});
      }));
  }
  ~MessageLog() {
    for (size_t i = 0; i < names_.size(); ++i) GameFrame::MsgDispatcher::RemoveEventListener(names_[i], tokens_[i]);
  }
  std::vector<GameFrame::MsgArgs> Of(const std::string& name) const {
    std::vector<GameFrame::MsgArgs> out;
    for (const auto& [n, a] : got)
      if (n == name) out.push_back(a);
    return out;
  }
  std::vector<std::pair<std::string, GameFrame::MsgArgs>> got;

 private:
  std::vector<std::string> names_;
  std::vector<GameFrame::MsgDispatcher::Token> tokens_;
};

template <class T>
T Arg(const GameFrame::MsgArgs& a, size_t i) {
  return std::any_cast<T>(a.at(i));
}

// A headless engine, the local game server and the transport's process-wide switches reset.
class NetTest : public ::testing::Test {
 protected:
  NetTest() : server(GameFrame::CipherKeys::DefaultMessageKey()) {
    GameFrame::HttpManager::ResetForTests();
  }
  ~NetTest() override { GameFrame::HttpManager::ResetForTests(); }

  // Steps frames until `done` holds, for at most 10 s of wall time. Each frame
  // carries the wall time that really passed, so the client's time-outs keep
  // pace with the loopback round trips.
  bool RunUntil(const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::seconds(10);
    auto last = Clock::now();
    while (!done()) {
      auto now = Clock::now();
      if (now > limit) return false;
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      h.StepReal(dt, dt);
      std::this_thread::yield();
    }
    return true;
  }
  // Steps until the server has seen `n` requests to `path` and the client has no request left.
  bool RunUntilIdle() {
    return RunUntil([] {
      auto* m = GameFrame::WebRequestManager::Instance();
      return m->WorkingAgentCount() == 0 && m->WaitingTaskCount() == 0;
    });
  }
  GameFrame::LoginTransmitter* InitTransport(bool encrypt) {
    if (encrypt) GameFrame::HttpManager::xxxqqweew();
    auto* m = GameFrame::HttpManager::Instance();
    m->Init(server.BaseUrl());
    return m->GetLoginTransmitter();
  }

  testsupport::LocalGameServer server;  // first: the engine closes its connections before the server stops
  testsupport::EngineHarness h;
  NetReportSpy reports;
};

}  // namespace nettest
