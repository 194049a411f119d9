#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/DataServices.h"
#include "framework/boot/MsgDispatcher.h"

namespace GameFrame {

struct NetworkDataEntry {
  std::string key;
  std::string value;  // the record's latest JSON text
  int32_t state = 0;  // 1: changed, not yet sent; 0: sent or unchanged
  int32_t size = 0;   // UTF-8 bytes of value
  void UpdateValue(const std::string& text) {
    value = text;
    size = static_cast<int32_t>(text.size());
    state = 1;
  }
};

struct NetworkDataPacket {
  int32_t serialId = 0;
  std::vector<std::string> keys;
};

// Keeps the latest text of every synchronised record and uploads the changed
// ones in packets of at most 8192 bytes of values, every 3 seconds of real
// time or at once when asked. A packet whose request fails is marked for
// sending again. The data manager pool owns one.
class NetworkDataContainer : public INetworkDataContainer {
 public:
  // Sends one packet; the web request serial id or -1. Default: HttpManager::SendGameData.
  using Sender = std::function<int32_t(const std::map<std::string, std::string>&)>;
  static constexpr int32_t kSendInterval = 3;
  static constexpr int32_t kPacketLimit = 8192;

  NetworkDataContainer();
  ~NetworkDataContainer() override;

  void Start() override;
  void AddData(const std::string& key, const std::string& text) override;
  void UploadNow() override;
  void Dispose();

  void SetSender(Sender s) { sender_ = std::move(s); }
  const std::vector<NetworkDataEntry>& Entries() const { return entries_; }
  const std::vector<NetworkDataPacket>& PacketsInFlight() const { return packets_; }
  float NextSendTime() const { return nextSendTime_; }
  int32_t HandleId() const { return handleId_; }

  // The packets the changed entries would form now, as lists of keys in sending order.
  std::vector<std::vector<std::string>> BuildPackets() const;

 private:
  void Tick();
  void SendChanged();
  void OnSuccess(const MsgArgs* args);
  void OnFailure(const MsgArgs* args);
  void PacketResult(int32_t serialId, bool success);

  std::vector<NetworkDataEntry> entries_;
  int32_t handleId_ = 0;
  int32_t sendInterval_ = kSendInterval;
  int32_t packetLimit_ = kPacketLimit;
  float nextSendTime_ = 0;
  std::vector<NetworkDataPacket> packets_;
  Sender sender_;
  bool listening_ = false;
};

}  // namespace GameFrame
