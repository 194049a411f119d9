/*
 * Keeps keyed texts and uploads the changed ones in packets of limited size, on a timer or on
 * demand. An entry in state 1 waits for upload and one in state 0 has been handed to the sender.
 * Sent packets are remembered by serial number, so a failure message can put their entries back to
 * state 1 for the next round. Start must run before timer and result messages have an effect, and
 * Dispose ends both.
 */
#include "framework/net/NetworkDataContainer.h"

#include <algorithm>
#include <any>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/net/HttpManager.h"

namespace GameFrame {

namespace {
constexpr const char* kServerError = "GF_HttpServerErrorCode";
constexpr const char* kRequestError = "GF_HttpWebRequestError";
constexpr const char* kSuccess = "GF_HttpServerSuccess";

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

// The pointer form of any_cast gives null on another type instead of throwing. The type must match
// exactly: an int64_t argument is not converted.
std::optional<int32_t> IntArg(const MsgArgs& a, size_t i) {
  if (i >= a.size()) return std::nullopt;
  if (const auto* v = std::any_cast<int32_t>(&a[i])) return *v;
  return std::nullopt;
}
}  // namespace

// The manager is looked up at each send, so the container may be built before it exists. Without
// one the result is -1, the same as a failed send.
NetworkDataContainer::NetworkDataContainer() {
  sender_ = [](const std::map<std::string, std::string>& datas) -> int32_t {
    HttpManager* m = HttpManager::Current();
    return m ? m->SendGameData(datas) : -1;
  };
}

NetworkDataContainer::~NetworkDataContainer() {
  if (handleId_ != -999) Dispose();
}

void NetworkDataContainer::Start() {
  // Drops whatever was added earlier, so AddData belongs after Start.
  entries_.clear();
  handleId_ = UpdateManager::AddHandle(UpdateHandle::Of(this, &NetworkDataContainer::Tick));
  MsgDispatcher::AddEventListener(kServerError, this, &NetworkDataContainer::OnFailure);
  MsgDispatcher::AddEventListener(kRequestError, this, &NetworkDataContainer::OnFailure);
  MsgDispatcher::AddEventListener(kSuccess, this, &NetworkDataContainer::OnSuccess);
  listening_ = true;
}

void NetworkDataContainer::Dispose() {
  if (handleId_ > 0 && engine::Application::IsPlaying()) UpdateManager::RemoveHandleById(handleId_);
  handleId_ = -999;
  // The dispatcher was given `this`, so the listeners must go before the object does, even when
  // the application is no longer playing.
  if (listening_) {
    MsgDispatcher::RemoveEventListener(kServerError, this, &NetworkDataContainer::OnFailure);
    MsgDispatcher::RemoveEventListener(kRequestError, this, &NetworkDataContainer::OnFailure);
    MsgDispatcher::RemoveEventListener(kSuccess, this, &NetworkDataContainer::OnSuccess);
    listening_ = false;
  }
}

void NetworkDataContainer::AddData(const std::string& key, const std::string& text) {
  if (key.empty()) {
    CLog::FrameworkLog("NetworkDataContainer:数据的key不能为空");
    return;
  }
  bool found = false;
  for (auto& e : entries_) {
    if (e.key != key) continue;
    e.UpdateValue(text);
    found = true;
  }
  if (found) return;
  NetworkDataEntry e;
  e.key = key;
  e.UpdateValue(text);
  entries_.push_back(std::move(e));
}

void NetworkDataContainer::UploadNow() {
  CLog::FrameworkLog("NetworkDataContainer:手动触发数据上传");
  SendChanged();
  // Moves the planned time, not the current one: with an interval of 10 and the next send due at
  // 50, a call at 45 makes it 60.
  nextSendTime_ += static_cast<float>(sendInterval_);
}

void NetworkDataContainer::Tick() {
  const float now = Now();
  if (now <= nextSendTime_) return;
  // Counted from now, so a long pause leads to one send and not to a burst of missed ones.
  nextSendTime_ = now + static_cast<float>(sendInterval_);
  SendChanged();
}

// Packs the largest entries first. With a limit of 100 and sizes 120, 60, 50 and 30, the 120
// travels alone, 60 + 50 would be 110 and closes the packet, and 50 + 30 share the last one.
// Oversized entries are not split, and a sum of exactly 100 still fits.
std::vector<std::vector<std::string>> NetworkDataContainer::BuildPackets() const {
  std::vector<const NetworkDataEntry*> changed;
  for (const auto& e : entries_)
    if (e.state == 1) changed.push_back(&e);
  std::stable_sort(changed.begin(), changed.end(),
                   [](const NetworkDataEntry* a, const NetworkDataEntry* b) { return a->size > b->size; });
  std::vector<std::vector<std::string>> packets;
  std::vector<std::string> current;
  int64_t total = 0;
  auto close = [&] {
    if (!current.empty()) packets.push_back(std::move(current));
    current.clear();
    total = 0;
  };
  for (const auto* e : changed) {
    if (e->size > packetLimit_) {
      close();
      packets.push_back({e->key});
    } else if (total + e->size <= packetLimit_) {
      current.push_back(e->key);
      total += e->size;
    } else {
      close();
      current.push_back(e->key);
      total = e->size;
    }
  }
  close();
  return packets;
}

void NetworkDataContainer::SendChanged() {
  for (const auto& keys : BuildPackets()) {
    std::map<std::string, std::string> table;
    for (const auto& k : keys)
      for (const auto& e : entries_)
        if (e.key == k) table[k] = e.value;
    const int32_t serial = sender_ ? sender_(table) : -1;
    // A failed packet leaves its entries in state 1, so a later round takes them again; the
    // remaining packets are still tried.
    if (serial == -1) {
      CLog::FrameworkLog("NetworkDataContainer:发送数据包发送失败");
      continue;
    }
    for (auto& e : entries_)
      if (std::find(keys.begin(), keys.end(), e.key) != keys.end()) e.state = 0;
    packets_.push_back(NetworkDataPacket{serial, keys});
  }
}

void NetworkDataContainer::OnSuccess(const MsgArgs* args) {
  if (!args || args->size() != 1) return;
  if (auto serial = IntArg(*args, 0)) PacketResult(*serial, true);
}

// Both failure messages carry four arguments with the serial last, while success carries the
// serial alone.
void NetworkDataContainer::OnFailure(const MsgArgs* args) {
  if (!args || args->size() != 4) return;
  if (auto serial = IntArg(*args, 3)) PacketResult(*serial, false);
}

void NetworkDataContainer::PacketResult(int32_t serialId, bool success) {
  CLog::FrameworkLog("NetworkDataContainer:发送数据包[" + std::to_string(serialId) + "] 发送成功[" +
                     (success ? "True" : "False") + "]");
  if (!success) {
    // Serials of requests that this container did not send find no packet and end here without
    // effect.
    auto it = std::find_if(packets_.rbegin(), packets_.rend(),
                           [&](const NetworkDataPacket& p) { return p.serialId == serialId; });
    if (it == packets_.rend()) {
      CLog::FrameworkLog("NetworkDataContainer：" + std::to_string(serialId) + "未找到对象");
      return;
    }
    for (const auto& key : it->keys) {
      for (auto& e : entries_) {
        // An entry already in state 1 has been changed since and is waiting anyway. The resend
        // takes the value held at that time, not the one that failed.
        if (e.key != key || e.state != 0) continue;
        e.state = 1;
        CLog::FrameworkLog("NetworkDataContainer:改变数据类[" + key + "]的状态，等待重发");
      }
    }
  }
  // Removed after a failure too: the resend goes out as a new packet with its own serial.
  packets_.erase(std::remove_if(packets_.begin(), packets_.end(),
                                [&](const NetworkDataPacket& p) { return p.serialId == serialId; }),
                 packets_.end());
}

}  // namespace GameFrame
