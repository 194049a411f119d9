/*
 * Measures speed as the bytes still held in nodes_ divided by the real time they cover. Recording
 * only adds bytes; Update ages the nodes, drops those past the record interval and refreshes
 * currentSpeed_ once per update interval.
 */
#include "framework/net/DownloadCounter.h"

#include <algorithm>

#include "framework/boot/GameFrameException.h"

namespace GameFrame {

DownloadCounter::DownloadCounter(float updateInterval, float recordInterval)
    : updateInterval_(updateInterval), recordInterval_(recordInterval) {
  if (updateInterval <= 0) throw GameFrameException("Update interval is invalid.");
  if (recordInterval <= 0) throw GameFrameException("Record interval is invalid.");
  Reset();
}

void DownloadCounter::Reset() {
  nodes_.clear();
  currentSpeed_ = 0;
  accumulator_ = 0;
  timeLeft_ = 0;
}

void DownloadCounter::RecordDownloadedLength(int64_t downloadedLength) {
  if (downloadedLength <= 0) return;
  if (!nodes_.empty() && nodes_.back().ElapseSeconds < updateInterval_) {
    nodes_.back().DownloadedLength += downloadedLength;
    return;
  }
  nodes_.push_back({downloadedLength, 0});
}

void DownloadCounter::Update(float, float realElapseSeconds) {
  if (nodes_.empty()) return;
  // The divisor grows with the window until it is full. With a record interval of 10, 4000 bytes
  // after 2 seconds give 2000; after 12 seconds the total is divided by 10.
  accumulator_ = std::min(accumulator_ + realElapseSeconds, recordInterval_);
  timeLeft_ -= realElapseSeconds;
  for (auto& n : nodes_) n.ElapseSeconds += realElapseSeconds;
  while (!nodes_.empty() && nodes_.front().ElapseSeconds >= recordInterval_) nodes_.pop_front();
  if (nodes_.empty()) {
    Reset();
    return;
  }
  if (timeLeft_ <= 0) {
    int64_t total = 0;
    for (const auto& n : nodes_) total += n.DownloadedLength;
    currentSpeed_ = accumulator_ > 0 ? static_cast<float>(static_cast<double>(total) / accumulator_) : 0;
    // Adding keeps the overshoot: -0.3 with an interval of 1 becomes 0.7.
    timeLeft_ += updateInterval_;
  }
}

}  // namespace GameFrame
