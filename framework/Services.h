#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/ServiceRegistration.h"
#include "framework/boot/TeamType.h"

namespace engine {
class Camera;
}

namespace GameFrame {

// What the framework calls in the layers above it (analytics, platform SDK,
// windows, audio, input, ads). The framework declares each interface; the
// layer that implements it registers itself at start-up and keeps the
// registration for as long as it lives. Until then, and after, the accessor
// gives an empty pointer and the caller acts as for an absent service.
// Operations added after an interface's first two have empty defaults, so an
// implementation overrides only what it answers.

// The analytics sender.
class IReportService {
 public:
  virtual ~IReportService() = default;
  virtual void Reportclient_error(int errorId, const std::string& errorMsg) = 0;
  virtual void ReportSaveUserData(const std::string& info) = 0;
  // Starts play-time reporting for the running game.
  virtual void StartMineGame() {}
  // Logging is open in a release build (event "gmtool_showlog").
  virtual void ReportGMLogOpen() {}
  virtual void ReportLoginUserIDChange(const std::string& oldId, const std::string& newId) {}
  virtual void ReportGameNetInfo(int netType, const std::string& url, const std::string& result, int errorCode,
                                 const std::string& errorMsg, int time) {}
  // A new-form event: the record's class name as event key ("login_nethttperror")
  // and its properties as a JSON object text.
  virtual void NewReport(const std::string& eventKey, const std::string& propertiesJson) {}
};

// The platform SDK facade (SDK tool manager, SDK manager, permission and user managers).
class IPlatformSDKService {
 public:
  virtual ~IPlatformSDKService() = default;
  // Initialises the SDK layer; later calls only reset its per-game state.
  virtual void InitSDK() {}
  // Whether the platform permits logging in a release build.
  virtual bool IsSupportLogStatic() { return false; }
  // The platform reports a debug build.
  virtual bool IsDebugVer() { return false; }
  virtual void ShowToast(const std::string& message) {}
  // The game has started (the loading screen is up).
  virtual void EngineGameStart_Override() {}
  // Requests the permission due for this home-screen count and scaled seconds played.
  virtual void RequestDuePermission(int homeEnterCount, float secondsPlayed) {}
  // Disables permission handling and forgets every entry.
  virtual void ClearPermissions() {}
  // Lets the platform show its app-update dialog if it has one.
  virtual void ShowUpdateDalogStatic() {}
  // The game's network (domain) group as released; empty when unknown.
  virtual std::string GetGameNetGroup() { return {}; }
  // An online parameter's value; empty when absent.
  virtual std::string GetOnlineConfigParams(const std::string& key) { return {}; }
  // Loads the domain-isolation list at application load.
  virtual void LoadDomainCongfig() {}
  // Stores the one callback run when the platform asks to start a game by name.
  virtual void AdddStartGameAction(std::function<void(const std::string& gameName)> action) {}
  // Returns to the platform's game-collection home.
  virtual void GoUnionGameHomeStatic() {}
  // Shows the platform's game collection.
  virtual void ShowUnionGameStatic(int gameType, const std::string& gameName) {}
  // Tells the platform the logged-in game account and its server group.
  virtual void SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                                     const std::string& serverId) {}
  // The app's and device's information; empty when unknown.
  virtual std::string GetVersionName() { return {}; }
  virtual std::string GetPackageName() { return {}; }
  // The content-server address of a server group for the package resource mode; empty when unknown.
  virtual std::string GetGameNewCDNDomainByTeam(TeamType team) { return {}; }
  // The platform account id.
  virtual std::string GetNuvId() { return {}; }
  virtual std::string GetDeviceId() { return {}; }
  // Writes the domain-isolation information to the log.
  virtual void LogDonmainInfo() {}
};

// The window module: the scene-transition overlay, open windows, their texts.
class IUIService {
 public:
  virtual ~IUIService() = default;
  // Hides the transition overlay, then calls onDone once: at once when it is
  // already hidden, after the running animation when it is moving. A request
  // is never dropped: a game switch waits on it.
  virtual void TransitionHide(std::function<void()> onDone) {
    if (onDone) onDone();
  }
  // Fades the overlay back in once a switch has reached the next scene; onDone
  // at once when the screen is not covered.
  virtual void TransitionShow(std::function<void()> onDone) {
    if (onDone) onDone();
  }
  // Closes every open window at once and forgets them.
  virtual void CloseAllNow() {}
  // Refreshes every language-keyed text under the window canvas.
  virtual void RefreshLang() {}
};

// The audio manager, started and ended by the start-up entry.
class IAudioService {
 public:
  virtual ~IAudioService() = default;
  virtual void InitAudioManager() {}
  virtual void DestroyAudioManager() {}
};

// The platform's sound pool, which plays the pooled one-shot sounds. With
// none registered every call answers as with the SDK switched off: nothing
// is preloaded or played and a play gives the sound id 0.
class ISoundPoolService {
 public:
  virtual ~ISoundPoolService() = default;
  // `paths`: the files to preload, each followed by ",".
  virtual void PreloadEffect(const std::string& paths) = 0;
  // The platform's sound id, 0 when nothing plays.
  virtual int PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void StopEffect(int soundId) {}
  virtual void SetEffectsVolume(float volume) {}
  // Ends the pool (at audio teardown).
  virtual void End() {}
};

// The touch input manager, shut down with the framework.
class IInputService {
 public:
  virtual ~IInputService() = default;
  // Drops every touch, key and pinch listener.
  virtual void InputShutdown() {}
};

// The ads manager; absent while the ads layer is not set up.
class IAdsService {
 public:
  virtual ~IAdsService() = default;
  virtual void SetGameName(const std::string& name) {}
  virtual void HideBanner() {}
};

// The purchase manager.
class IIapService {
 public:
  virtual ~IIapService() = default;
  // Forgets the running purchase procedure.
  virtual void CloseIapProcedure() {}
};

class ResourcesInfo;
struct ConfigAsset;

// The resource front ends of both modes, as the start-up entry uses them to
// load the configuration. Registered by the resource modules.
class IResourceLoadService {
 public:
  virtual ~IResourceLoadService() = default;
  // Old mode: loads a bundle by name ("data/config") and hands it over (null on failure).
  virtual void LoadAsset(const std::string& name, std::function<void(ResourcesInfo*)> onLoaded) {
    if (onLoaded) onLoaded(nullptr);
  }
  // Loads a scene through the running resource mode (old mode: the resource
  // module's bundles; new mode: the package front end). False when not handled.
  virtual bool LoadScene(const std::string& name) { return false; }
  // New mode: the package resource module runs in web play mode.
  virtual bool IsWebPlayMode() { return false; }
  // New mode, web play: loads every asset under `location` ("all") at once.
  virtual void LoadAllAssets(const std::string& location,
                             std::function<void(const std::vector<ConfigAsset>&)> onLoaded) {}
};

// The running level owner, for what culls against its camera. Registered by the level owner.
class ILevelCameraService {
 public:
  virtual ~ILevelCameraService() = default;
  // The level's main camera; empty while it has none.
  virtual engine::Camera* LevelCamera() = 0;
};

// The accessors read the implementation registered last, or null while none
// is (see ServiceRegistration.h). Register with the interface named:
//   registration_ = Services::Register<IReportService>(*this);
class Services {
 public:
  static IReportService* Report() { return ServiceSlotOf<IReportService>().Get(); }
  static IPlatformSDKService* SDK() { return ServiceSlotOf<IPlatformSDKService>().Get(); }
  static IUIService* UI() { return ServiceSlotOf<IUIService>().Get(); }
  static IAudioService* Audio() { return ServiceSlotOf<IAudioService>().Get(); }
  static ISoundPoolService* SoundPool() { return ServiceSlotOf<ISoundPoolService>().Get(); }
  static IInputService* Input() { return ServiceSlotOf<IInputService>().Get(); }
  static IAdsService* Ads() { return ServiceSlotOf<IAdsService>().Get(); }
  static IIapService* Iap() { return ServiceSlotOf<IIapService>().Get(); }
  static IResourceLoadService* ResourceLoad() { return ServiceSlotOf<IResourceLoadService>().Get(); }
  static ILevelCameraService* LevelCamera() { return ServiceSlotOf<ILevelCameraService>().Get(); }

  template <class I>
  [[nodiscard]] static ServiceRegistration Register(std::type_identity_t<I>& impl) {
    static_assert(IsService<I>, "Services holds the interfaces declared in Services.h");
    return ServiceSlotOf<I>().Register(impl);
  }

 private:
  template <class I>
  static constexpr bool IsService =
      std::is_same_v<I, IReportService> || std::is_same_v<I, IPlatformSDKService> || std::is_same_v<I, IUIService> ||
      std::is_same_v<I, IAudioService> || std::is_same_v<I, IInputService> || std::is_same_v<I, IAdsService> ||
      std::is_same_v<I, IIapService> || std::is_same_v<I, IResourceLoadService> ||
      std::is_same_v<I, ISoundPoolService> || std::is_same_v<I, ILevelCameraService>;
};

}  // namespace GameFrame
