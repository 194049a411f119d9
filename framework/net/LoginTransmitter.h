#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/net/BaseHttpNetTransmitter.h"
#include "framework/net/HttpProtocol.h"

namespace GameFrame {

// The game's one transmitter: the protocol table of ids 2 to 19 and the
// request operations of the login and the cloud save.
class LoginTransmitter : public BaseHttpNetTransmitter {
 public:
  static constexpr int32_t kQueueFrames = 3;

  void InitProtocol() override;
  void Update() override;

  int32_t RequestServerTime();
  int32_t RequestLogin(const GameFrame::RequestLogin& record);
  int32_t SendGameData(const std::map<std::string, std::string>& datas);
  // Leaves with the others queued meanwhile, on the fourth Update after the first.
  void QueueGameData(const std::string& key, const std::string& text);
  int32_t RequestPlayerData(const std::vector<std::string>& keys);
  int32_t RequestDataVersion(const std::vector<std::string>& keys);
  int32_t RequestAllDataVersions();
  int32_t RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId, int64_t guestUid);
  int32_t UploadUserExtNet(const std::string& userExt);
  int32_t RequestDataUploaded();
  // Deregisters the logged-in account; the answer comes as "GF_ReceiveLoginOut".
  int32_t RequestLoginOut();

  const std::map<std::string, std::string>& PendingUploads() const { return pending_; }
  bool IsPending() const { return pendingFlag_; }

 private:
  std::map<std::string, std::string> pending_;
  bool pendingFlag_ = false;
  int32_t countdown_ = kQueueFrames;
};

// The answer handlers: each parses the (decrypted) answer text into its record.
struct HttpNetAcion {
  static void ServerTimeNetAction(const std::string& text);
  static void LoginNetAction(const std::string& text);
  static void UpLoadPlayerDataNetAction(const std::string& text);
  static void GetPlayerDataNetAction(const std::string& text);
  static void GetOtherPlayerDataNetAction(const std::string& text);
  static void ReceiveGameDataVersion(const std::string& text);
  static void ReceiveCutoverLoginData(const std::string& text);
  static void LoginOutNetAction(const std::string& text);
  static void ReceiveForcedBind(const std::string& text);
  static void DataUploadedNetAction(const std::string& text);
  static void ReceiveUserAttachment(const std::string& text);
  static void Nothing(const std::string& text) {}
};

}  // namespace GameFrame
