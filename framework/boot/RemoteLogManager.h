#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace GameFrame {

// One log line as the remote sink records it.
struct MsgLogData {
  std::string time;  // local "yyyy-MM-dd HH:mm:ss"
  std::string appver;
  std::string pkg;
  std::string dev_id;
  std::string message;
  std::string nuv_id;
  int32_t seq = 0;
};

// A second log sink that numbers engine log lines into batches and paces
// their sending. It is inert: nothing attaches it to the engine log, and its
// send step transmits nothing.
class RemoteLogManager : public engine::Behaviour {
 public:
  // One packed batch.
  struct Message {
    std::string uuid;
    std::vector<MsgLogData> data;
  };

  static constexpr size_t kBatchLimit = 50;
  static constexpr int kSendLimit = 20;
  static constexpr float kSendInterval = 1.0f;
  static constexpr const char* kPrefix = "Engine:";

  // Where the batch identifiers' random bits come from; empty: the device's.
  using RandomBits = std::function<uint64_t()>;
  static void SetRandomSource(RandomBits source);

  // The component on the kept object "RemoteLogManager", created when missing.
  static RemoteLogManager* Instance();

  bool IsActive = false;

  void Awake() override;
  void OnLogMessage(const std::string& text, const std::string& stackTrace, engine::LogType level);
  void AddRecord(const std::string& text);
  std::string PackBatch();
  void TrySend();
  engine::Routine SendRoutine(std::string payload);
  void CheckActivate();
  void FetchDeviceId();
  void CheckStop();
  // What a failing send step would set: the sink stops once `deadline` (engine time) has passed.
  void SetStop(double deadline);

  const std::vector<MsgLogData>& Batch() const { return batch_; }
  int SendCount() const { return sendCount_; }

 private:
  bool activated_ = false;
  std::string appver_, pkg_, nuv_id_, dev_id_;
  std::vector<MsgLogData> batch_;
  std::deque<std::string> queue_;
  int32_t recordCount_ = 0;
  int sendCount_ = 0;
  double nextSendTime_ = 0;
  bool stop_ = false;
  double stopDeadline_ = 0;
};

}  // namespace GameFrame
