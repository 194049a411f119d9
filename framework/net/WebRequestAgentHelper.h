#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "framework/net/WebRequestEventArgs.h"

namespace GameFrame {

class IWebRequestAgentHelper;
using WebRequestHeaders = std::map<std::string, std::string>;
using HelperCompleteHandler = std::function<void(IWebRequestAgentHelper& sender, WebRequestAgentHelperCompleteEventArgs& e)>;
using HelperErrorHandler = std::function<void(IWebRequestAgentHelper& sender, WebRequestAgentHelperErrorEventArgs& e)>;

// Drives one engine web request at a time and reports its end through two events.
class IWebRequestAgentHelper {
 public:
  using Token = uint64_t;
  virtual ~IWebRequestAgentHelper() = default;
  virtual Token AddWebRequestAgentHelperComplete(HelperCompleteHandler h) = 0;
  virtual void RemoveWebRequestAgentHelperComplete(Token t) = 0;
  virtual Token AddWebRequestAgentHelperError(HelperErrorHandler h) = 0;
  virtual void RemoveWebRequestAgentHelperError(Token t) = 0;
  // A GET; `headers` may be null.
  virtual void Request(const std::string& webRequestUri, const WebRequestHeaders* headers) = 0;
  // A POST carrying the bytes unchanged.
  virtual void Request(const std::string& webRequestUri, const std::string& postData,
                       const WebRequestHeaders* headers) = 0;
  virtual void Reset() = 0;
  virtual void Shutdown() = 0;
};

// A helper component; its scene object survives scene loads.
class WebRequestAgentHelperBase : public engine::Behaviour, public IWebRequestAgentHelper {
 public:
  void Awake() override { engine::Object::DontDestroyOnLoad(gameObject()); }
};

// The helper over the engine's web requests: fixes method, content type and
// shared headers, and reports every finished request to analytics with its
// duration. "X-Encrypted" is sent only when the caller's headers carry it,
// that is when this body was encrypted.
class EngineWebRequestAgentHelper : public WebRequestAgentHelperBase {
 public:
  static constexpr const char* kContentType = "application/json;charset=UTF-8";

  Token AddWebRequestAgentHelperComplete(HelperCompleteHandler h) override;
  void RemoveWebRequestAgentHelperComplete(Token t) override;
  Token AddWebRequestAgentHelperError(HelperErrorHandler h) override;
  void RemoveWebRequestAgentHelperError(Token t) override;
  void Request(const std::string& webRequestUri, const WebRequestHeaders* headers) override;
  void Request(const std::string& webRequestUri, const std::string& postData,
               const WebRequestHeaders* headers) override;
  void Reset() override;
  void Shutdown() override;
  void Dispose();

  void Update() override;
  void OnDestroy() override { Dispose(); }

  // The running engine request, or null (for checks).
  const engine::WebRequestPtr& CurrentRequest() const { return request_; }

 private:
  void Send(const engine::WebRequestPtr& r, const WebRequestHeaders* headers);
  template <class H>
  struct Handlers {
    std::vector<std::pair<Token, H>> list;
  };

  engine::WebRequestPtr request_;
  bool disposed_ = false;
  Handlers<HelperCompleteHandler> complete_;
  Handlers<HelperErrorHandler> error_;
  Token nextToken_ = 1;
  double sendTime_ = 0;  // unscaled seconds since start
};

// Creates helper components on scene objects of their own.
struct Helper {
  template <class T>
  static T* CreateHelper(const std::string& typeName) {
    engine::GameObject* go = engine::GameObject::Create(typeName);
    return go->AddComponent<T>();
  }
};

}  // namespace GameFrame
