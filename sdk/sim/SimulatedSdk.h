#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The stand-in for the maker's Android SDK: registers its Java classes with
// the engine's bridge and answers every static method the SDK facade calls.
// Answers and callbacks come from a JSON settings file (see
// content/builtin/SdkSimSettings.json):
//   "deviceProfile" and "answers": method name -> answer (answers win);
//   "onlineParams": parameter -> text, for the online-parameter reads;
//   "callbacks": method name -> [{"name", "text", "frames"}], sent to the
//     SDK object after the call, "frames" frames later (at least 1);
//   "account": {"record": the account record of "serverLoginGetUserInfoStatic",
//     "loginCode" and "userInfo": the loginCallback sent after "loginComStatic"};
//     "serverLoginExitStatic" and "doAccountLoginOffSuccessStatic" answer with the
//     log-out and cancellation callbacks on the next frame;
//   "domains": game -> business -> host, for "getGameBizDomainStatic";
//   "cdnDomains": key -> domain, for "getGameCDNDomainStatic";
//   "soundPool": {"enabled": bool};
//   "ads": the ad network (SimulatedAds.h); "store": the store (SimulatedStore.h);
//   "redeem", "cloudArchive": redeem codes and the cloud archive (SimRedeem.h).
// A method without an answer gives its type's default (null text).
// Toasts, the exit dialog, shares and vibration are logged; the analytics
// methods append one JSON line each to SimAnalyticsFile() under the
// persistent path.
class SimulatedSdk {
 public:
  struct Call {
    std::string className;
    std::string method;
    nlohmann::json args;  // an array, in call order
  };

  // Registers the classes and methods (again after a bridge reset); the ad
  // network and the store forget their memory, as at a process start.
  static void Install();
  // The built-in settings: "builtin/SdkSimSettings.json" under the streaming assets (or the data
  // folder); false when missing or bad (logged).
  static bool LoadBuiltinSettings();
  // Replaces the settings; false (settings unchanged, logged) when the text is no JSON object.
  static bool LoadSettingsText(const std::string& text);
  static const nlohmann::json& Settings();

  // Scripting for tests.
  static void SetAnswer(const std::string& method, nlohmann::json answer);
  static void SetOnlineParam(const std::string& key, std::optional<std::string> value);
  static void AddCallback(const std::string& method, const std::string& callback, std::optional<std::string> text,
                          int frames = 1);

  static const std::vector<Call>& Calls();
  static size_t CallCount(const std::string& method);
  static void ClearCalls();
  // Whether calls are recorded (benchmarks switch it off).
  static void SetRecording(bool on);

  static std::string SimAnalyticsFile();
  // The sounds the pool plays now: sound id -> path.
  static size_t PlayingSounds();

  static constexpr const char* kReceiver = "NUVSDKManager";
};
