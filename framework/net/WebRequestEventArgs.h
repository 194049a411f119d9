/*
 * Carries the data of web request events by value, from helper to agent and from manager to result
 * callback. The static Create methods move their arguments into a fresh record, and the sender
 * calls Clear once the receivers have returned. Manager events share a serial id, address and user
 * data, while helper events hold just the response or the error text.
 */
#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "framework/boot/GameFrameEventArgs.h"

namespace GameFrame {

// Event records of the web request manager and its helpers. Each is made for
// one event and cleared as soon as the receiver returns: copy what you keep.
// Response bytes travel in a std::string used as a byte buffer.

class WebRequestBaseEventArgs : public GameFrameEventArgs {
 public:
  int32_t SerialId = 0;
  std::string WebRequestUri;
  std::any UserData;
  // Leaves the record as if newly made; derived records call this first and then empty their own
  // field.
  void Clear() override {
    SerialId = 0;
    WebRequestUri.clear();
    UserData.reset();
  }
};

class WebRequestStartEventArgs : public WebRequestBaseEventArgs {
 public:
  static WebRequestStartEventArgs Create(int32_t serialId, std::string uri, std::any userData) {
    WebRequestStartEventArgs e;
    e.SerialId = serialId;
    e.WebRequestUri = std::move(uri);
    // Moving the std::any hands over the caller's copy; the task keeps its own, so the later
    // success or failure event can carry the same user data.
    e.UserData = std::move(userData);
    return e;
  }
};

class WebRequestSuccessEventArgs : public WebRequestBaseEventArgs {
 public:
  static WebRequestSuccessEventArgs Create(int32_t serialId, std::string uri, std::string bytes, std::any userData) {
    WebRequestSuccessEventArgs e;
    e.SerialId = serialId;
    e.WebRequestUri = std::move(uri);
    e.bytes_ = std::move(bytes);
    e.UserData = std::move(userData);
    return e;
  }
  // The reference points into the record, and Clear empties that string, so it is of no use after
  // the callback returns.
  const std::string& GetWebResponseBytes() const { return bytes_; }
  void Clear() override {
    WebRequestBaseEventArgs::Clear();
    bytes_.clear();
  }

 private:
  std::string bytes_;
};

class WebRequestFailureEventArgs : public WebRequestBaseEventArgs {
 public:
  static WebRequestFailureEventArgs Create(int32_t serialId, std::string uri, std::string error, std::any userData) {
    WebRequestFailureEventArgs e;
    e.SerialId = serialId;
    e.WebRequestUri = std::move(uri);
    e.ErrorMessage = std::move(error);
    e.UserData = std::move(userData);
    return e;
  }
  std::string ErrorMessage;
  // The override matters because a receiver may hold the record through its base type: clearing by
  // base reference still empties the error text.
  void Clear() override {
    WebRequestBaseEventArgs::Clear();
    ErrorMessage.clear();
  }
};

class WebRequestAgentHelperCompleteEventArgs : public GameFrameEventArgs {
 public:
  static WebRequestAgentHelperCompleteEventArgs Create(std::string bytes) {
    WebRequestAgentHelperCompleteEventArgs e;
    e.bytes_ = std::move(bytes);
    return e;
  }
  const std::string& GetWebResponseBytes() const { return bytes_; }
  void Clear() override { bytes_.clear(); }

 private:
  std::string bytes_;
};

class WebRequestAgentHelperErrorEventArgs : public GameFrameEventArgs {
 public:
  static WebRequestAgentHelperErrorEventArgs Create(std::string error) {
    WebRequestAgentHelperErrorEventArgs e;
    e.ErrorMessage = std::move(error);
    return e;
  }
  std::string ErrorMessage;
  void Clear() override { ErrorMessage.clear(); }
};

}  // namespace GameFrame
