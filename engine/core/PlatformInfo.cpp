/*
 * Answers named questions about the machine from facts gathered out of uname, /proc and /sys, and
 * holds process-wide settings for quality level and sensors. PlatformInfo::Current picks the
 * installed provider, or else the Linux one, whose constructor fills a table that Get later
 * searches. Battery values are the exception and are read from /sys on each request. The quality
 * and sensor functions only read and write static variables, without locking.
 */
#include "engine/core/PlatformInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {

namespace {

// A file that can't be opened gives an empty string, which callers take as "not known".
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// "key : value" lines of /proc/cpuinfo and /proc/meminfo.
std::string Field(const char* path, std::string_view key) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // The key need only begin the line, and the first match wins, so for /proc/cpuinfo the answer
    // describes the first processor listed.
    if (line.rfind(key, 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string v = line.substr(colon + 1);
    // Drops the blanks after the colon: "cpu MHz : 2400.000" yields "2400.000", which from_chars
    // can parse, as it doesn't skip leading blanks itself.
    const size_t a = v.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : v.substr(a);
  }
  return {};
}

const IPlatformInfoProvider*& Installed() {
  static const IPlatformInfoProvider* p = nullptr;
  return p;
}

struct SensorState {
  bool location = false, gyro = false, compass = false;
};
SensorState& Sens() {
  static SensorState s;
  return s;
}
int& Quality() {
  static int level = 3;
  return level;
}

}  // namespace

// Gives each alternative one text form: no value becomes an empty string, and a list of "a" and
// "b" becomes "a; b".
std::string PlatformValueText(const PlatformValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const {
      char buf[64];
      // Without a precision, to_chars writes the shortest text that reads back as the same double,
      // whatever the locale, and 64 bytes are ample for that. It adds no terminating zero, so the
      // string is built from the end pointer.
      auto r = std::to_chars(buf, buf + sizeof buf, d);
      return std::string(buf, r.ptr);
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const std::vector<std::string>& list) const {
      std::string out;
      for (const std::string& s : list) out += (out.empty() ? "" : "; ") + s;
      return out;
    }
  };
  return std::visit(Visitor{}, v);
}

LinuxPlatformInfo::LinuxPlatformInfo() {
  utsname u{};
  if (uname(&u) == 0) {
    facts_["Device Name"] = std::string(u.nodename);
    facts_["Operating System"] = std::string(u.sysname) + " " + u.release + " " + u.machine;
  }
  // The explicit std::string picks the variant's text alternative; under older conversion rules a
  // bare literal could be stored as the bool.
  facts_["Operating System Family"] = std::string("Linux");
  facts_["Device Type"] = std::string("Desktop");
  // Facts that can't be read are left out of the table, so Get returns an empty value for them.
  if (std::string model = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name"); !model.empty()) facts_["Device Model"] = model;
  if (std::string cpu = Field("/proc/cpuinfo", "model name"); !cpu.empty()) facts_["Processor Type"] = cpu;
  facts_["Processor Count"] = static_cast<int64_t>(std::thread::hardware_concurrency());
  if (std::string mhz = Field("/proc/cpuinfo", "cpu MHz"); !mhz.empty()) {
    double v = 0;
    std::from_chars(mhz.data(), mhz.data() + mhz.size(), v);
    // The fraction is cut off: "2893.202" is stored as 2893.
    facts_["Processor Frequency"] = static_cast<int64_t>(v);
  }
  if (std::string mem = Field("/proc/meminfo", "MemTotal"); !mem.empty()) {
    long long kb = 0;
    // Parsing stops at the blank before the unit, so "16384000 kB" gives 16384000, stored as 16000
    // after the division by 1024.
    std::from_chars(mem.data(), mem.data() + mem.size(), kb);
    facts_["System Memory Size"] = static_cast<int64_t>(kb / 1024);
  }
  // The headless renderer draws without a graphics device.
  facts_["Graphics Device Name"] = std::string("Null Device");
  facts_["Graphics Device Type"] = std::string("Null");
  facts_["Graphics Device Vendor"] = std::string("");
  facts_["Graphics Memory Size"] = int64_t{0};
  facts_["Supports Audio"] = true;
  facts_["Processor Count"] = static_cast<int64_t>(std::thread::hardware_concurrency());
}

PlatformValue LinuxPlatformInfo::Get(std::string_view name) const {
  if (name == "Battery Level") {
    const std::string cap = ReadFirstLine("/sys/class/power_supply/BAT0/capacity");
    // -1 marks a machine with no readable BAT0; otherwise the percentage becomes a fraction, 87
    // giving 0.87.
    if (cap.empty()) return -1.0;
    int v = 0;
    std::from_chars(cap.data(), cap.data() + cap.size(), v);
    return v / 100.0;
  }
  if (name == "Battery Status") {
    const std::string s = ReadFirstLine("/sys/class/power_supply/BAT0/status");
    return s.empty() ? std::string("Unknown") : s;
  }
  auto it = facts_.find(name);
  return it == facts_.end() ? PlatformValue{} : it->second;
}

const IPlatformInfoProvider& PlatformInfo::Current() {
  static LinuxPlatformInfo* linux = new LinuxPlatformInfo();  // read once, kept for the process
  // The Linux provider is built on the first call even when another is installed, and that one is
  // consulted afresh each time.
  return Installed() ? *Installed() : *linux;
}

// Only the pointer is kept, so the provider must outlive its use. Null brings back the Linux one.
void PlatformInfo::Install(const IPlatformInfoProvider* provider) { Installed() = provider; }

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}
int QualitySettings::GetQualityLevel() { return Quality(); }
void QualitySettings::SetQualityLevel(int level, bool) {
  // Levels outside 0 to 5, the indexes of Names, are ignored and the current level stays.
  if (level >= 0 && level < static_cast<int>(Names().size())) Quality() = level;
}
// Level 3 is "High", the same as the starting value in Quality; the two must be changed together.
void QualitySettings::Reset() { Quality() = 3; }

bool Sensors::LocationRunning() { return Sens().location; }
void Sensors::StartLocation() { Sens().location = true; }
void Sensors::StopLocation() { Sens().location = false; }
bool Sensors::GyroEnabled() { return Sens().gyro; }
void Sensors::SetGyroEnabled(bool on) { Sens().gyro = on; }
bool Sensors::CompassEnabled() { return Sens().compass; }
void Sensors::SetCompassEnabled(bool on) { Sens().compass = on; }
// A fresh SensorState has all three flags off.
void Sensors::Reset() { Sens() = SensorState{}; }

}  // namespace engine
