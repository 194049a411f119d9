#pragma once
#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace GameFrame {

// Tags of tagged log lines; a line is written only when all its bits lie in CLog::LogTagMask.
enum class LogTAG : uint32_t {
  AssetBundles = 1,
  Audio = 2,
  Config = 4,
  GameModel = 8,
  Download = 16,
  Effect = 32,
  Fsm = 64,
  Lang = 128,
  NetWork = 256,
  Time = 512,
  UI = 1024,
  Report = 2048,
  IAP = 4096,
  Login = 8192,
  Patch = 16384,
  SDK = 0x8000,
  Ads = 0x10000,
  GFDefault = 0x20000,
  GameTAG1 = 0x40000,
  GameTAG2 = 0x80000,
  GameTAG3 = 0x100000,
  GameTAG4 = 0x200000,
  GameTAG5 = 0x400000,
  GameTAG6 = 0x800000,
  AssetBundlesDetailed = 0x1000000,
};

constexpr LogTAG operator|(LogTAG a, LogTAG b) { return LogTAG(uint32_t(a) | uint32_t(b)); }
constexpr LogTAG operator&(LogTAG a, LogTAG b) { return LogTAG(uint32_t(a) & uint32_t(b)); }
constexpr LogTAG operator^(LogTAG a, LogTAG b) { return LogTAG(uint32_t(a) ^ uint32_t(b)); }
constexpr LogTAG operator~(LogTAG a) { return LogTAG(~uint32_t(a)); }
constexpr LogTAG& operator|=(LogTAG& a, LogTAG b) { return a = a | b; }
constexpr LogTAG& operator&=(LogTAG& a, LogTAG b) { return a = a & b; }

// Flags text: the member names joined by ", "; a value with no name (0, or unnamed bits) as its number.
std::string ToLogString(LogTAG tag);

namespace logtext {

template <class T>
concept HasLogString = requires(const T& v) {
  { ToLogString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& v) { os << v; };
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSmartPtr : std::false_type {};
template <class T, class D>
struct IsSmartPtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsSmartPtr<std::shared_ptr<T>> : std::true_type {};

void AppendFloat(std::string& out, double v, bool single);

// Appends one argument's text form: strings as they are, numbers in decimal,
// bool as "True"/"False", a null pointer as "null", named enums by name.
template <class T>
void Append(std::string& out, const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, std::nullptr_t>) {
    out += "null";
  } else if constexpr (std::is_same_v<U, bool>) {
    out += v ? "True" : "False";
  } else if constexpr (std::is_same_v<U, char>) {
    out += v;
  } else if constexpr (std::is_convertible_v<const U&, std::string_view> && !std::is_pointer_v<U>) {
    out += std::string_view(v);
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    if (v) out += v; else out += "null";
  } else if constexpr (HasLogString<U>) {
    out += ToLogString(v);
  } else if constexpr (std::is_enum_v<U>) {
    out += std::to_string(static_cast<std::underlying_type_t<U>>(v));
  } else if constexpr (std::is_floating_point_v<U>) {
    AppendFloat(out, static_cast<double>(v), std::is_same_v<U, float>);
  } else if constexpr (std::is_integral_v<U>) {
    out += std::to_string(v);
  } else if constexpr (std::is_pointer_v<U> || IsSmartPtr<U>::value) {
    if (!v) {
      out += "null";
    } else if constexpr (requires { Append(out, *v); } && !std::is_void_v<std::remove_pointer_t<U>>) {
      Append(out, *v);
    } else {
      std::ostringstream os;
      os << static_cast<const void*>(&*v);
      out += os.str();
    }
  } else if constexpr (IsOptional<U>::value) {
    if (!v) out += "null"; else Append(out, *v);
  } else if constexpr (Streamable<U>) {
    std::ostringstream os;
    os << v;
    out += os.str();
  } else {
    static_assert(Streamable<U>, "no text form for this log argument");
  }
}

template <class... A>
void Join(std::string& out, const A&... args) {
  bool first = true;
  ((first ? void(first = false) : void(out += ", "), Append(out, args)), ...);
}

}  // namespace logtext

// The one logging facility: tagged, time-stamped lines into the engine log.
struct CLog {
  // The switch; callers test it before building an expensive line.
  static inline bool IsShowLog = true;
  // A tagged line is written only when every bit of its tag lies inside the mask.
  static inline int32_t LogTagMask = 0xFFFFFF;

  // Where the time stamp comes from; tests pin it. Empty means the wall
  // clock in use (WallClock::Current), read as local time.
  static void SetClock(std::function<std::chrono::system_clock::time_point()> clock);

  template <class... A>
  static std::string ObjectsToString(const A&... args) {
    std::string out;
    logtext::Join(out, args...);
    return out;
  }
  // `prefix` goes in front when present.
  template <class... A>
  static std::string ObjectsToStringWithPrefix(std::optional<std::string_view> prefix, const A&... args) {
    std::string out;
    if (prefix) out += *prefix;
    logtext::Join(out, args...);
    return out;
  }

  static bool TagPasses(LogTAG tag) {
    return (static_cast<uint32_t>(tag) & ~static_cast<uint32_t>(LogTagMask)) == 0;
  }

  // Always written.
  template <class... A>
  static void Error(const A&... args) { WriteError(ObjectsToString(args...)); }
  template <class... A>
  static void ErrorNoCrashReport(const A&... args) { WriteErrorNoCrashReport(ObjectsToString(args...)); }
  template <class... A>
  static void ReleaseLog(const A&... args) { WriteRelease(ObjectsToString(args...)); }

  // Written while the switch is on.
  template <class... A>
  static void Warning(const A&... args) {
    if (IsShowLog) WriteWarning(ObjectsToString(args...));
  }
  template <class... A>
  static void LogProcedure(const A&... args) {
    if (IsShowLog) WriteProcedure(ObjectsToString(args...));
  }
  template <class... A>
  static void Log(LogTAG tag, const A&... args) {
    if (!IsShowLog || !TagPasses(tag)) return;
    WriteTagged(tag, {}, ObjectsToString(args...));
  }
  template <class... A>
  static void Log(const A&... args) { Log(LogTAG::GameTAG1, args...); }
  template <class... A>
  static void LogByColor(LogTAG tag, std::string_view colour, const A&... args) {
    if (!IsShowLog || !TagPasses(tag)) return;
    WriteTagged(tag, colour, ObjectsToString(args...));
  }
  template <class... A>
  static void LogByColor(LogTAG tag, const engine::Color& colour, const A&... args) {
    if (!IsShowLog || !TagPasses(tag)) return;
    WriteTagged(tag, ColorToHex(colour), ObjectsToString(args...));
  }
  template <class... A>
  static void LogByColor(std::string_view colour, const A&... args) { LogByColor(LogTAG::GameTAG1, colour, args...); }
  template <class... A>
  static void LogByColor(const engine::Color& colour, const A&... args) { LogByColor(LogTAG::GameTAG1, colour, args...); }

  template <class... A>
  static void UILog(const A&... args) { Log(LogTAG::UI, args...); }
  template <class... A>
  static void LangLog(const A&... args) { Log(LogTAG::Lang, args...); }
  template <class... A>
  static void IAPLog(const A&... args) { Log(LogTAG::IAP, args...); }
  template <class... A>
  static void NetLog(const A&... args) { LogByColor(LogTAG::NetWork, std::string_view("D95BA5"), args...); }
  template <class... A>
  static void AssetBundlesLog(const A&... args) { Log(LogTAG::AssetBundles, args...); }
  template <class... A>
  static void DownloadLog(const A&... args) { Log(LogTAG::Download, args...); }
  template <class... A>
  static void GameModelLog(const A&... args) { Log(LogTAG::GameModel, args...); }
  template <class... A>
  static void FrameworkLog(const A&... args) { Log(LogTAG::GFDefault, args...); }
  template <class... A>
  static void SDKLog(const A&... args) { Log(LogTAG::SDK, args...); }
  template <class... A>
  static void AdsLog(const A&... args) { Log(LogTAG::Ads, args...); }
  template <class... A>
  static void AudioLog(const A&... args) { Log(LogTAG::Audio, args...); }
  template <class... A>
  static void EffectLog(const A&... args) { Log(LogTAG::Effect, args...); }
  template <class... A>
  static void ReportLog(const A&... args) { LogByColor(LogTAG::Report, engine::Color(0, 1, 0, 1), args...); }

  // Writes "开启日志"/"关闭日志" whatever the switch says, then sets it.
  static void SetIsShowLog(bool on);

  // Six upper-case hexadecimal digits for red, green, blue; alpha ignored.
  static std::string ColorToHex(const engine::Color& c);
  // "[HH:mm:ss:fff-frame]"; the frame only on the main thread.
  static std::string Header();

  static void WriteTagged(LogTAG tag, std::string_view colour, std::string_view text);
  static void WriteError(std::string_view text);
  static void WriteErrorNoCrashReport(std::string_view text);
  static void WriteRelease(std::string_view text);
  static void WriteWarning(std::string_view text);
  static void WriteProcedure(std::string_view text);
};

struct GlobalEngineAPI {
  // Destroys the object unless it is null or already destroyed.
  static void Destroy(engine::Object* obj);
  template <class T>
  static void Destroy(const engine::Ref<T>& ref) {
    if constexpr (std::is_base_of_v<engine::Object, T>)
      Destroy(static_cast<engine::Object*>(ref.Get()));
    else
      Destroy(dynamic_cast<engine::Object*>(ref.Get()));
  }
};

}  // namespace GameFrame
