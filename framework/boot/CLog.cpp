/*
 * Formats log lines and hands them to the engine log. Most writers start with Header, which joins
 * the time and, on the main thread, the frame number; the release and procedure writers use
 * shorter prefixes of their own. The Write methods do not consult IsShowLog. The clock override is
 * shared by all of them through TimeText.
 */
#include "framework/boot/CLog.h"

#include <charconv>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/runtime/WallClock.h"

namespace GameFrame {

namespace {

struct NamedTag {
  uint32_t bit;
  const char* name;
};

// Each entry is a single bit, and the table order is the order of names in ToLogString's output.
constexpr NamedTag kTagNames[] = {
    {1, "AssetBundles"}, {2, "Audio"}, {4, "Config"}, {8, "GameModel"}, {16, "Download"},
    {32, "Effect"}, {64, "Fsm"}, {128, "Lang"}, {256, "NetWork"}, {512, "Time"},
    {1024, "UI"}, {2048, "Report"}, {4096, "IAP"}, {8192, "Login"}, {16384, "Patch"},
    {0x8000, "SDK"}, {0x10000, "Ads"}, {0x20000, "GFDefault"}, {0x40000, "GameTAG1"},
    {0x80000, "GameTAG2"}, {0x100000, "GameTAG3"}, {0x200000, "GameTAG4"},
    {0x400000, "GameTAG5"}, {0x800000, "GameTAG6"}, {0x1000000, "AssetBundlesDetailed"},
};

// Empty by default, which makes TimeText read WallClock instead.
std::function<std::chrono::system_clock::time_point()>& Clock() {
  static std::function<std::chrono::system_clock::time_point()> clock;
  return clock;
}

std::string TimeText() {
  if (!Clock()) {
    // The wall clock's local reading, so that a test clock sets it in any zone.
    const DateTime now = WallClock::Current().LocalNow();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%03d", now.Hour(), now.Minute(), now.Second(), now.Millisecond());
    return buf;
  }
  auto now = Clock()();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // The remainder keeps the sign of the count, so an instant before the epoch can give -250, which
  // becomes 750 and fits the three-digit field.
  if (ms < 0) ms += 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%03d", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(ms));
  return buf;
}

}  // namespace

// A combined value lists its names: 3 gives "AssetBundles, Audio". Zero, or a value with even one
// bit outside the table, is written as a plain number, so no unknown bit is silently lost.
std::string ToLogString(LogTAG tag) {
  uint32_t v = static_cast<uint32_t>(tag);
  uint32_t named = 0;
  for (const auto& t : kTagNames) named |= t.bit;
  if (v == 0 || (v & ~named) != 0) return std::to_string(v);
  std::string out;
  for (const auto& t : kTagNames) {
    if (!(v & t.bit)) continue;
    if (!out.empty()) out += ", ";
    out += t.name;
  }
  return out;
}

namespace logtext {
// to_chars writes the shortest text that reads back to the same value. A float widened to double
// must be narrowed first, or 0.1f would print as 0.10000000149011612 instead of 0.1. It adds no
// terminator, hence the append up to res.ptr.
void AppendFloat(std::string& out, double v, bool single) {
  char buf[64];
  auto res = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v))
                    : std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}
}  // namespace logtext

// Passing an empty function restores the wall clock.
void CLog::SetClock(std::function<std::chrono::system_clock::time_point()> clock) { Clock() = std::move(clock); }

std::string CLog::Header() {
  std::string h = "[";
  h += TimeText();
  h += '-';
  // Other threads leave the frame number out, giving "[12:30:05:007-]".
  if (engine::Log::IsMainThread()) h += std::to_string(engine::Time::FrameCount());
  h += ']';
  return h;
}

std::string CLog::ColorToHex(const engine::Color& c) {
  auto byte = [](float f) {
    // Clamping keeps each channel within two hex digits; adding 0.5 rounds, so 0.5 becomes 128,
    // written "80". Alpha is dropped.
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    return static_cast<unsigned>(f * 255.0f + 0.5f);
  };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

void CLog::WriteTagged(LogTAG tag, std::string_view colour, std::string_view text) {
  std::string line = Header();
  // Without a colour only the tag is tinted; with one, given as hex digits without "#", the whole
  // message is.
  if (colour.empty()) {
    line += "<color=#F1EB0C>[";
    line += ToLogString(tag);
    line += ":] </color>";
    line += text;
  } else {
    line += "<color=#";
    line += colour;
    line += ">[";
    line += ToLogString(tag);
    line += ":]";
    line += text;
    line += "</color>";
  }
  engine::Log::Info(line);
}

void CLog::WriteError(std::string_view text) {
  std::string line = Header();
  line += text;
  engine::Log::Error(line);
}

void CLog::WriteWarning(std::string_view text) {
  std::string line = Header();
  line += text;
  engine::Log::Warning(line);
}

void CLog::WriteErrorNoCrashReport(std::string_view text) {
  // Information level on purpose: collectors of error lines must not see it.
  std::string line = "<color=#FF0000>" + Header() + "--[ErrorNoCrashReport:] </color>";
  line += text;
  engine::Log::Info(line);
}

void CLog::WriteRelease(std::string_view text) {
  // No frame number here, so the engine's time and thread state are not read.
  std::string line = "[rslease--" + TimeText() + "]";
  line += text;
  engine::Log::Info(line);
}

void CLog::WriteProcedure(std::string_view text) {
  std::string line = "<color=#4688BC>[Fsm:]";
  line += text;
  line += "</color>";
  engine::Log::Info(line);
}

void CLog::SetIsShowLog(bool on) {
  // Written straight to the engine log, so the switch is recorded whether logging goes on or off.
  engine::Log::Info(on ? "开启日志" : "关闭日志");
  IsShowLog = on;
}

void GlobalEngineAPI::Destroy(engine::Object* obj) {
  // Null, dead and already dying objects are ignored, so a repeated request does nothing.
  if (!obj || !obj->IsAlive() || obj->IsDestroying()) return;
  engine::Object::Destroy(obj);
}

}  // namespace GameFrame
