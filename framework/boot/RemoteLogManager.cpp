/*
 * Turns log lines into numbered records, packs them into JSON payloads and paces the step that
 * takes them. OnLogMessage filters and formats a line, and AddRecord stamps it with the time and
 * the identifiers held at that moment. TrySend applies the limits, picks a payload and starts a
 * routine for it. Activation and stopping are polled: CheckActivate and CheckStop act only when
 * called.
 */
#include "framework/boot/RemoteLogManager.h"

#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"

namespace GameFrame {

namespace {
// A function-local static is built on first use, so a source can be set even during static
// initialisation.
RemoteLogManager::RandomBits& RandomSource() {
  static RemoteLogManager::RandomBits source;
  return source;
}
// An installed source makes batch identifiers repeatable; otherwise one generator, seeded once per
// process, supplies the bits. Installing an empty function goes back to that generator.
uint64_t NextBits() {
  if (RandomSource()) return RandomSource()();
  static std::mt19937_64 device{std::random_device{}()};
  return device();
}
std::string LocalTimeText() {
  const DateTime t = WallClock::Current().LocalNow();
  char buf[32];
  // With a four-digit year the text takes 19 characters plus the terminator, and the zero padding
  // makes records sort by time as plain text.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                t.Second());
  return buf;
}
// An identifier as the log shows it: its first four characters and "****".
std::string Shortened(const std::string& id) { return (id.size() > 4 ? id.substr(0, 4) : std::string()) + "****"; }
const char* LevelName(engine::LogType level) {
  switch (level) {
    case engine::LogType::Warning: return "Warning";
    case engine::LogType::Error: return "Error";
    default: return "Info";
  }
}
}  // namespace

void RemoteLogManager::SetRandomSource(RandomBits source) { RandomSource() = std::move(source); }

// Looks the object up on each call instead of caching a pointer, so a destroyed manager is
// replaced and an existing one is reused.
RemoteLogManager* RemoteLogManager::Instance() {
  engine::GameObject* go = engine::GameObject::Find("RemoteLogManager");
  if (!go) go = engine::GameObject::Create("RemoteLogManager");
  auto* manager = go->GetComponent<RemoteLogManager>();
  if (!manager) manager = go->AddComponent<RemoteLogManager>();
  engine::Object::DontDestroyOnLoad(go);
  return manager;
}

void RemoteLogManager::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  // Without an SDK service these stay empty and records carry empty strings.
  if (IPlatformSDKService* sdk = Services::SDK()) {
    appver_ = sdk->GetVersionName();
    pkg_ = sdk->GetPackageName();
    nuv_id_ = sdk->GetNuvId();
  }
  batch_.clear();
  queue_.clear();
}

void RemoteLogManager::OnLogMessage(const std::string& text, const std::string& stackTrace, engine::LogType level) {
  if (!CLog::IsShowLog) return;
  AddRecord(std::string(kPrefix) + LevelName(level) + text + "\n" + stackTrace + "\n");
}

void RemoteLogManager::AddRecord(const std::string& text) {
  // Tested before the push: a batch of 50 still takes one more, and at 51 further lines are
  // dropped. A dropped line uses no number, so seq shows no gap for it.
  if (batch_.size() > kBatchLimit) return;
  ++recordCount_;
  batch_.push_back({LocalTimeText(), appver_, pkg_, dev_id_, text, nuv_id_, recordCount_});
}

std::string RemoteLogManager::PackBatch() {
  const uint64_t high = NextBits(), low = NextBits();
  char hex[33];
  // Each half is padded to 16 digits, so the text is 32 long even for small values, plus the
  // terminator: a half of 1 becomes fifteen zeros and a 1.
  std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (const MsgLogData& r : batch_)
    data.push_back({{"time", r.time}, {"appver", r.appver}, {"pkg", r.pkg}, {"dev_id", r.dev_id},
                    {"message", r.message}, {"nuv_id", r.nuv_id}, {"seq", r.seq}});
  nlohmann::ordered_json message;
  message["uuid"] = std::string(hex) + std::to_string(TimeHelper::ToTimestampLong(WallClock::Current().LocalNow()));
  message["data"] = std::move(data);
  // Only the records go; recordCount_ runs on, so after a batch ending at seq 3 the next record is
  // 4.
  batch_ = {};
  return message.dump();
}

void RemoteLogManager::TrySend() {
  if (sendCount_ > kSendLimit) {
    CLog::Warning("远程日志：发送数据过多");
    return;
  }
  const double now = engine::Time::ScaledTime();
  if (now < nextSendTime_) return;
  // The slot is taken before looking for work. If a call at 5.0 finds nothing, a record added at
  // 5.2 waits until 6.0.
  nextSendTime_ = now + kSendInterval;
  std::string payload;
  if (!queue_.empty()) {
    payload = std::move(queue_.front());
    queue_.pop_front();
  } else if (!batch_.empty()) {
    payload = PackBatch();
  } else {
    return;
  }
  ++sendCount_;
  // The payload is moved into a by-value parameter, which the coroutine keeps in its own frame
  // across the suspension.
  StartRoutine(SendRoutine(std::move(payload)));
}

// The transport is not part of this build: the step only takes its frame.
engine::Routine RemoteLogManager::SendRoutine(std::string payload) { co_await engine::NextFrame{}; }

// Needs at least two calls: one that finds no device id only fetches it, and a later one
// activates. While the fetched id is empty, each call tries again.
void RemoteLogManager::CheckActivate() {
  if (activated_) return;
  if (dev_id_.empty()) {
    FetchDeviceId();
    return;
  }
  CLog::ReleaseLog("获取到设备ID，激活远端日志");
  IsActive = true;
  activated_ = true;
  // The ids stay shortened in the log: the device id is a guest's login id.
  CLog::ReleaseLog("远端日志工具初始化信息appVer=" + appver_ + " pkg=" + pkg_ + " nuv_id=" + Shortened(nuv_id_) +
                   " 设备ID=" + Shortened(dev_id_));
  if (AppSetting::IsXYXEnvironment())
    if (IPlatformSDKService* sdk = Services::SDK()) sdk->LogDonmainInfo();
}

void RemoteLogManager::FetchDeviceId() {
  if (IPlatformSDKService* sdk = Services::SDK()) dev_id_ = sdk->GetDeviceId();
}

void RemoteLogManager::SetStop(double deadline) {
  stop_ = true;
  stopDeadline_ = deadline;
}

void RemoteLogManager::CheckStop() {
  // stop_ keeps the default deadline of 0 from counting as passed. The comparison is strict: with
  // a deadline of 10, time 10.0 carries on and 10.1 stops.
  if (!stop_ || engine::Time::ScaledTime() <= stopDeadline_) return;
  CLog::Warning("远程日志:发送消息失败次数过多，停止远程日志模块");
  IsActive = false;
}

}  // namespace GameFrame
