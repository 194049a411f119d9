#pragma once
#include <cstdint>
#include <deque>

namespace GameFrame {

// The overall download speed: received bytes in nodes of one update interval
// each, averaged over the last record interval of real time.
class DownloadCounter {
 public:
  struct DownloadCounterNode {
    int64_t DownloadedLength = 0;
    float ElapseSeconds = 0;
  };

  // Throws on an interval of 0 or less.
  DownloadCounter(float updateInterval, float recordInterval);

  void RecordDownloadedLength(int64_t downloadedLength);
  // Only the real (unscaled) seconds count.
  void Update(float elapseSeconds, float realElapseSeconds);
  // Bytes per second.
  float CurrentSpeed() const { return currentSpeed_; }
  void Shutdown() { Reset(); }

 private:
  void Reset();

  std::deque<DownloadCounterNode> nodes_;
  float updateInterval_;
  float recordInterval_;
  float currentSpeed_ = 0;
  float accumulator_ = 0;
  float timeLeft_ = 0;
};

}  // namespace GameFrame
