#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One value of the platform as a diagnostic window shows it; empty when the
// platform does not report it.
using PlatformValue = std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<std::string>>;

// "True"/"False", whole numbers in decimal, other numbers in their shortest
// text, lists joined with "; ", an absent value as "".
std::string PlatformValueText(const PlatformValue& v);

// The device and platform facts that the engine itself does not keep (the
// processor, memory, battery, graphics device, screen extras, sensors), by
// the property names the platform gives them ("Device Model", "Battery Level").
class IPlatformInfoProvider {
 public:
  virtual ~IPlatformInfoProvider() = default;
  virtual PlatformValue Get(std::string_view name) const = 0;
};

// Over Linux: uname, /proc and /sys, the null graphics device of the headless
// renderer; what Linux cannot tell stays absent.
class LinuxPlatformInfo final : public IPlatformInfoProvider {
 public:
  LinuxPlatformInfo();
  PlatformValue Get(std::string_view name) const override;

 private:
  std::map<std::string, PlatformValue, std::less<>> facts_;
};

// Fixed values, for tests and pictures.
class FixedPlatformInfo final : public IPlatformInfoProvider {
 public:
  explicit FixedPlatformInfo(std::map<std::string, PlatformValue, std::less<>> values) : values_(std::move(values)) {}
  PlatformValue Get(std::string_view name) const override {
    auto it = values_.find(name);
    return it == values_.end() ? PlatformValue{} : it->second;
  }

 private:
  std::map<std::string, PlatformValue, std::less<>> values_;
};

struct PlatformInfo {
  // The provider in use: the Linux one unless another was installed.
  static const IPlatformInfoProvider& Current();
  static PlatformValue Get(std::string_view name) { return Current().Get(name); }
  // Installs `provider` (not owned; must outlive its use) or, with null, the Linux one again.
  static void Install(const IPlatformInfoProvider* provider);
};

// The quality levels stand-in: named levels and the current one.
struct QualitySettings {
  static const std::vector<std::string>& Names();
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static void Reset();
};

// Sensor switches of the stand-in platform: no sensor reports readings here.
struct Sensors {
  static bool LocationRunning();
  static void StartLocation();
  static void StopLocation();
  static bool GyroEnabled();
  static void SetGyroEnabled(bool on);
  static bool CompassEnabled();
  static void SetCompassEnabled(bool on);
  static void Reset();
};

}  // namespace engine
