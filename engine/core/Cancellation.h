#pragma once
#include <memory>

namespace engine {

// What a wait checks to end early: a source cancels, every token of it sees.
class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
  bool IsCancellationRequested() const { return flag_ && *flag_; }

 private:
  std::shared_ptr<const bool> flag_;
};

class CancellationSource {
 public:
  void Cancel() { *flag_ = true; }
  bool IsCancellationRequested() const { return *flag_; }
  CancellationToken Token() const { return CancellationToken(flag_); }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

}  // namespace engine
