#pragma once
#include <cstdint>
#include <memory>

#include "game/shell/config/ConfigRows.h"

struct ProcessConst {
  enum class ChannelType : int32_t { NoAB = -1, ChannelA = 0, ChannelB = 1, ChannelC = 2, ChannelD = 3 };
};

// The build's process (a variant of the game's flow), chosen by release
// platform and A/B channel, and the fixed feature switches.
class ProcessControl {
 public:
  // The stored channel a debug switch set; only logged at start-up.
  static constexpr const char* kABChannelKey = "ABChannel";

  static ProcessControl& I();
  static ProcessControl& EnsureInstance() { return I(); }
  // The next access makes a fresh controller with no configuration.
  static void ClearProcessControl();

  // Chooses from the release platform and the platform's channel.
  void InitProcess();
  // The process row of the platform's column for the channel (channels 0-3,
  // any other value the no-A/B column); null with an error line when the
  // platform or the process has no row.
  std::shared_ptr<const ProcessConfig> GetProcessConfig(int32_t platform, int32_t channel) const;
  // Debug console: stores the channel, chooses again at once and resets the skins.
  void GM_SetChannel(int32_t channel);

  bool UseNewDefaultSkin() const { return false; }
  bool UseNewSkin() const { return false; }
  static constexpr bool UseAltUfoSetting = true;
  static constexpr bool UseNewParkingEffect = true;

  std::shared_ptr<const ProcessConfig> curProcrssConfig;
};
