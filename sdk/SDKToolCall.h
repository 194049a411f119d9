#pragma once
// The tool manager's shared pieces, for its own source files only.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/NumberField.h"
#include "sdk/AndroidClass.h"
#include "sdk/ISDK.h"
#include "sdk/SdkCall.h"

namespace sdktool {

inline const engine::AndroidJavaClass& H() { return AndroidClass::GameActHelper(); }
inline const engine::AndroidJavaClass& Base() { return AndroidClass::BaseActivityHelper(); }

// A Java method with a result, through the call shape.
template <class R, class... A>
R Java(R (ISDK::*other)(const A&...), const char* method, const A&... args) {
  return SdkCall::Shape<R>([&](ISDK& o) { return (o.*other)(args...); },
                           [&] { return SdkCall::Bridge<R>(H(), {}, method, args...); });
}
template <class R>
R Java(R (ISDK::*other)(), const char* method) {
  return SdkCall::Shape<R>([&](ISDK& o) { return (o.*other)(); }, [&] { return SdkCall::Bridge<R>(H(), {}, method); });
}
inline void JavaVoid(void (ISDK::*other)(), const char* method) {
  SdkCall::Shape<void>([&](ISDK& o) { (o.*other)(); }, [&] { SdkCall::BridgeVoid(H(), {}, method); });
}

// A whole decimal number of 32 (or 64) bits; none otherwise.
inline std::optional<int32_t> WholeNumber(const std::string& s) { return GameFrame::numberfield::WholeFromText<int32_t>(s); }
inline std::optional<int64_t> WholeNumber64(const std::string& s) { return GameFrame::numberfield::WholeFromText<int64_t>(s); }

}  // namespace sdktool

// The tool manager's sources read these names unqualified.
using GameFrame::AppSetting;
using GameFrame::CLog;
using GameFrame::LogTAG;
using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;
using Text = std::optional<std::string>;
using sdktool::Base;
using sdktool::H;
using sdktool::Java;
using sdktool::JavaVoid;
using sdktool::WholeNumber;
using sdktool::WholeNumber64;
