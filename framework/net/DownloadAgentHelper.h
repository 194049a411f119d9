#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "framework/net/DownloadEventArgs.h"

namespace GameFrame {

class IDownloadAgentHelper;
using DownloadUpdateBytesHandler = std::function<void(IDownloadAgentHelper& sender, DownloadAgentHelperUpdateBytesEventArgs& e)>;
using DownloadUpdateLengthHandler = std::function<void(IDownloadAgentHelper& sender, DownloadAgentHelperUpdateLengthEventArgs& e)>;
using DownloadCompleteHandler = std::function<void(IDownloadAgentHelper& sender, DownloadAgentHelperCompleteEventArgs& e)>;
using DownloadErrorHandler = std::function<void(IDownloadAgentHelper& sender, DownloadAgentHelperErrorEventArgs& e)>;

// Fetches one file at a time and reports its body pieces, their lengths and its end.
class IDownloadAgentHelper {
 public:
  using Token = uint64_t;
  virtual ~IDownloadAgentHelper() = default;
  virtual Token AddDownloadAgentHelperUpdateBytes(DownloadUpdateBytesHandler h) = 0;
  virtual void RemoveDownloadAgentHelperUpdateBytes(Token t) = 0;
  virtual Token AddDownloadAgentHelperUpdateLength(DownloadUpdateLengthHandler h) = 0;
  virtual void RemoveDownloadAgentHelperUpdateLength(Token t) = 0;
  virtual Token AddDownloadAgentHelperComplete(DownloadCompleteHandler h) = 0;
  virtual void RemoveDownloadAgentHelperComplete(Token t) = 0;
  virtual Token AddDownloadAgentHelperError(DownloadErrorHandler h) = 0;
  virtual void RemoveDownloadAgentHelperError(Token t) = 0;
  virtual void Download(const std::string& downloadUri, const std::any& userData) = 0;
  virtual void Download(const std::string& downloadUri, int64_t fromPosition, const std::any& userData) = 0;
  virtual void Reset() = 0;
  virtual void Shutdown() = 0;
};

// A helper component; its scene object survives scene loads.
class DownloadAgentHelperBase : public engine::Behaviour, public IDownloadAgentHelper {
 public:
  static constexpr long RangeNotSatisfiableErrorCode = 416;
  void Awake() override { engine::Object::DontDestroyOnLoad(gameObject()); }
  using IDownloadAgentHelper::Download;
  virtual void Download(const std::string& downloadUri, int64_t fromPosition, int64_t toPosition,
                        const std::any& userData) = 0;
};

// The four event lists of a helper, over `Base` (the interface or the
// component base), for helpers to raise.
template <class Base>
class DownloadHelperEvents : public Base {
 public:
  using Token = IDownloadAgentHelper::Token;
  Token AddDownloadAgentHelperUpdateBytes(DownloadUpdateBytesHandler h) override { return updateBytes_.Add(std::move(h)); }
  void RemoveDownloadAgentHelperUpdateBytes(Token t) override { updateBytes_.Remove(t); }
  Token AddDownloadAgentHelperUpdateLength(DownloadUpdateLengthHandler h) override { return updateLength_.Add(std::move(h)); }
  void RemoveDownloadAgentHelperUpdateLength(Token t) override { updateLength_.Remove(t); }
  Token AddDownloadAgentHelperComplete(DownloadCompleteHandler h) override { return complete_.Add(std::move(h)); }
  void RemoveDownloadAgentHelperComplete(Token t) override { complete_.Remove(t); }
  Token AddDownloadAgentHelperError(DownloadErrorHandler h) override { return error_.Add(std::move(h)); }
  void RemoveDownloadAgentHelperError(Token t) override { error_.Remove(t); }

 protected:
  template <class E>
  using Handlers = engine::Event<IDownloadAgentHelper&, E&>;
  Handlers<DownloadAgentHelperUpdateBytesEventArgs> updateBytes_;
  Handlers<DownloadAgentHelperUpdateLengthEventArgs> updateLength_;
  Handlers<DownloadAgentHelperCompleteEventArgs> complete_;
  Handlers<DownloadAgentHelperErrorEventArgs> error_;
};

// The helper over the engine's web requests: the body goes to the agent piece
// by piece as it arrives. Content is fetched over https, or plain http from
// this machine only; any other address fails the download.
class EngineWebRequestDownloadAgentHelper : public DownloadHelperEvents<DownloadAgentHelperBase> {
 public:
  void Download(const std::string& downloadUri, const std::any& userData) override;
  void Download(const std::string& downloadUri, int64_t fromPosition, const std::any& userData) override;
  void Download(const std::string& downloadUri, int64_t fromPosition, int64_t toPosition,
                const std::any& userData) override;
  void Reset() override;
  void Shutdown() override;
  void Dispose();

  void Update() override;
  void OnDestroy() override { Dispose(); }

  // The running engine request, or null (for checks).
  const engine::WebRequestPtr& CurrentRequest() const { return request_; }

 private:
  template <class E>
  void Raise(const Handlers<E>& list, E& e) {
    list.Invoke(*this, e);
    e.Clear();
  }
  bool HandlersReady() const;
  void Send(const std::string& uri, const std::string& range);
  void OnBody(const char* data, size_t size);

  engine::WebRequestPtr request_;
  std::string refused_;  // a refused address, reported as an error on the next frame
  bool disposed_ = false;
};

}  // namespace GameFrame
