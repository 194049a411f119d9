#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Drives every running web request over one libcurl multi handle, without
// blocking, at the start of each frame.
class WebRequestSystem : public EngineSystem {
 public:
  WebRequestSystem();
  ~WebRequestSystem() override;
  int Order() const override { return -50; }
  void OnFrameBegin() override { Pump(); }

  void Start(const std::shared_ptr<WebRequest>& request);
  void Abort(WebRequest& request);
  // Moves the transfers on and completes the finished ones.
  void Pump();
  size_t Running() const { return running_.size(); }

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);
  static int OnProgress(void* user, long long dlTotal, long long dlNow, long long ulTotal, long long ulNow);
  bool Configure(WebRequest& r);
  void* multi_;
  std::vector<std::shared_ptr<WebRequest>> running_;
};

}  // namespace engine
