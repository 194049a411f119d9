#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/bridge/JavaBridge.h"
#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"
#include "sdk/ISDK.h"

// The one shape of every facade operation that reaches the platform:
//   1. ignore: AppSetting::IsIgnoreSDK gives the result type's default, nothing is called;
//   2. other platform: in mini-game native mode with an ISDK installed, the ISDK operation;
//   3. Java: otherwise the bridge operation of the same name.
// Text results are std::optional<std::string>: none is the platform's null.
namespace SdkCall {

// The installed other-platform SDK when its branch applies, else empty.
ISDK* OtherPlatform();

template <class R>
R Default() {
  if constexpr (std::is_void_v<R>) return;
  else return R{};
}

// `onOther` takes the ISDK; `onJava` takes nothing.
template <class R, class OnOther, class OnJava>
R Shape(OnOther&& onOther, OnJava&& onJava) {
  if (GameFrame::AppSetting::IsIgnoreSDK) return Default<R>();
  if (ISDK* other = OtherPlatform()) return onOther(*other);
  return onJava();
}

// Operations only another platform provides: the default outside its branch.
template <class R, class OnOther>
R OtherOnly(OnOther&& onOther) {
  if (GameFrame::AppSetting::IsIgnoreSDK) return Default<R>();
  if (ISDK* other = OtherPlatform()) return onOther(*other);
  return Default<R>();
}

// A device identifier as logs show it: the first four characters and "****",
// so a line never carries the whole id (the device id is a guest's login id).
inline std::string Shortened(const std::optional<std::string>& id) {
  if (!id) return "null";
  return (id->size() > 4 ? id->substr(0, 4) : std::string()) + "****";
}

// The line some operations write after the call in every branch:
// "调用代理层" + method + arguments + " 结果为:[" + result + "]".
template <class T>
void ProxyLog(GameFrame::LogTAG tag, std::string_view method, std::string_view args, const T& result) {
  if (!GameFrame::CLog::IsShowLog || !GameFrame::CLog::TagPasses(tag)) return;
  std::string line = "调用代理层";
  line.append(method).append(args).append(" 结果为:[");
  GameFrame::logtext::Append(line, result);
  line += "]";
  GameFrame::CLog::Log(tag, line);
}

// One argument of a bridge call without result, logged as name[value].
template <class T>
struct Named {
  const char* name;
  const T& value;
};
template <class T>
Named(const char*, const T&) -> Named<T>;

// How a bridge operation logs: under a tag, or not at all.
struct BridgeLog {
  GameFrame::LogTAG tag = GameFrame::LogTAG::SDK;
  bool quiet = false;
  static BridgeLog Quiet() { return {GameFrame::LogTAG::SDK, true}; }
};

// A bridge operation with a result: one static Java call, then
// "调用安卓" + method + "::  返回值为：[" + result + "]".
template <class R, class... A>
R Bridge(const engine::AndroidJavaClass& handle, BridgeLog log, const char* method, const A&... args) {
  R r = handle.CallStatic<R>(method, args...);
  if (!log.quiet && GameFrame::CLog::IsShowLog && GameFrame::CLog::TagPasses(log.tag)) {
    std::string line = "调用安卓";
    line.append(method).append("::  返回值为：[");
    GameFrame::logtext::Append(line, r);
    line += "]";
    GameFrame::CLog::Log(log.tag, line);
  }
  return r;
}

// A bridge operation without a result: the call, then
// "调用安卓" + method + ": " + each argument as name[value], blank-separated.
template <class... A>
void BridgeVoid(const engine::AndroidJavaClass& handle, BridgeLog log, const char* method, const Named<A>&... args) {
  handle.CallStatic<void>(method, args.value...);
  if (!log.quiet && GameFrame::CLog::IsShowLog && GameFrame::CLog::TagPasses(log.tag)) {
    std::string line = "调用安卓";
    line.append(method).append(": ");
    [[maybe_unused]] bool first = true;
    [[maybe_unused]] auto one = [&](const char* name, const auto& v) {
      if (!first) line += " ";
      first = false;
      line.append(name).append("[");
      GameFrame::logtext::Append(line, v);
      line += "]";
    };
    (one(args.name, args.value), ...);
    GameFrame::CLog::Log(log.tag, line);
  }
}

}  // namespace SdkCall
