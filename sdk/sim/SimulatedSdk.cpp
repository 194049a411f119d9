/*
 * Stands in for the platform SDK by registering its Java static methods with the bridge and
 * answering them from a JSON settings object. Each registered call lands in Answer, which records
 * it, lets Behave act on it, falls back to the "answers" and "deviceProfile" sections for the
 * return value, and finally queues the configured callbacks. Behave passes the call along the ad,
 * store, device, redeem and account handlers before its own branches. The static State holds
 * settings, recorded calls and the sound pool, and outlives Install. The setters edit the settings
 * in place, so they affect the next call.
 */
#include "sdk/sim/SimulatedSdk.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SaveQueue.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/GamePath.h"
#include "sdk/sim/SimDevice.h"
#include "sdk/sim/SimRedeem.h"
#include "sdk/sim/SimulatedAds.h"
#include "sdk/sim/SimulatedStore.h"

using engine::JavaBridge;
using engine::JavaType;
using engine::JavaValue;
namespace fs = std::filesystem;

namespace {

enum class SimGroup { AppInfo, Ads, Report, AppUser, SDKTool, Iap };
struct SimMethod {
  const char* name;
  const char* args;
  char result;
  SimGroup group;
};
// Static storage matters here: the handlers registered by Install keep references to these
// entries.
const SimMethod kMethods[] = {
#include "sdk/sim/SimMethods.inc"
};

constexpr const char* kCommon = "com.common.game.GameActHelper";
constexpr const char* kGameAct = "com.tovrind.game.GameActHelper";
constexpr const char* kBaseActivity = "com.tovrind.common.BaseActivityHelper";
constexpr const char* kUserApp = "com.tovrind.common.UserAppHelper";
constexpr const char* kAdsTemplate = "com.tovrind.ad.AdsManagerTemplate";
constexpr const char* kAdsView = "com.tovrind.game.feed.Cocos2dxAdsViewHelper";
constexpr const char* kFeedAds = "com.tovrind.game.feed.FeedAdsGameHelper";
constexpr const char* kAdsManager = "com.tovrind.ad.AdsManager";
constexpr const char* kShare = "com.tovrind.game.helper.ShareHelper";
constexpr const char* kPay = "com.tovrind.ad.PayManagerTemplate";

// The own class of a method while the common class is switched off.
std::vector<const char*> OwnClasses(const SimMethod& m) {
  // The view makes the comparisons below compare text; comparing the raw pointers would not.
  std::string_view n = m.name;
  // Named exceptions come first and the last return of a group covers the rest. For example,
  // showAdsStatic belongs to the ads view class, while an Ads method not named here goes to the
  // ads template class.
  switch (m.group) {
    case SimGroup::AppInfo:
      if (n == "getOnlineConfigParams" || n == "getOnlineConfigParamsByAppVer") return {kBaseActivity};
      if (n == "getUmengAppKey") return {kUserApp};
      return {kGameAct};
    case SimGroup::AppUser: return {n == "shareApp" ? kShare : kGameAct};
    case SimGroup::SDKTool:
      if (n == "setAppDebugStatic" || n == "getAppDebugStatic") return {kBaseActivity};
      return {kGameAct};
    case SimGroup::Iap: return {kGameAct, kPay};
    case SimGroup::Ads:
      if (n == "delayShowBigAdsStatic") return {kGameAct};
      if (n == "getAdsStatusStatic" || n == "showAdsStatic" || n == "removeAdsWidgetStatic" || n == "setAdsVisibleStatic")
        return {kAdsView};
      if (n == "requestGameOverBigAdsStatic") return {kFeedAds};
      if (n == "getDrawVideoButtonStatusStatic" || n == "showDrawVideoStatic" || n == "showInterstitialResult" ||
          n == "isInterstitialReadyStatic")
        return {kAdsManager};
      return {kAdsTemplate};
    case SimGroup::Report:
      if (n == "trackVideoStatic") return {kAdsTemplate};
      if (n == "onEventHomeApp") return {kGameAct};
      return {kBaseActivity};
  }
  return {kGameAct};
}

// Reads one letter per argument, with '[' joining the letter after it: "SZ[I" gives String, Bool,
// IntArray. A '[' must be followed by its element letter, and any element other than 'I' makes a
// string array. Letters without a case add no argument.
std::vector<JavaType> ArgTypes(std::string_view code) {
  std::vector<JavaType> out;
  for (size_t i = 0; i < code.size(); ++i) {
    switch (code[i]) {
      case 'S': out.push_back(JavaType::String); break;
      case 'Z': out.push_back(JavaType::Bool); break;
      case 'I': out.push_back(JavaType::Int); break;
      case 'J': out.push_back(JavaType::Long); break;
      case 'F': out.push_back(JavaType::Float); break;
      case '[':
        ++i;
        out.push_back(code[i] == 'I' ? JavaType::IntArray : JavaType::StringArray);
        break;
    }
  }
  return out;
}

JavaType ResultType(char c) {
  switch (c) {
    case 'S': return JavaType::String;
    case 'Z': return JavaType::Bool;
    case 'I': return JavaType::Int;
    case 'J': return JavaType::Long;
    case 'F': return JavaType::Float;
    default: return JavaType::Void;
  }
}

nlohmann::json ToJson(const JavaValue& v) {
  // The case numbers follow the order of the alternatives in JavaValue and must change together
  // with it. An empty value becomes JSON null.
  switch (v.index()) {
    case 1: return std::get<std::string>(v);
    case 2: return std::get<bool>(v);
    case 3: return std::get<int32_t>(v);
    case 4: return std::get<int64_t>(v);
    case 5: return std::get<float>(v);
    case 6: return std::get<std::vector<int32_t>>(v);
    case 7: return std::get<std::vector<std::string>>(v);
    default: return nullptr;
  }
}

// A scripted answer in the method's result type; anything that does not fit gives the default.
JavaValue FromAnswer(const nlohmann::json& a, JavaType result) {
  switch (result) {
    case JavaType::String:
      if (a.is_string()) return a.get<std::string>();
      if (a.is_null()) return {};
      return a.dump();
    case JavaType::Bool: return a.is_boolean() ? a.get<bool>() : false;
    case JavaType::Int:
      if (a.is_number_integer()) {
        int64_t v = a.get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : int32_t{0};
      }
      return int32_t{0};
    case JavaType::Long: return a.is_number_integer() ? a.get<int64_t>() : int64_t{0};
    case JavaType::Float: return a.is_number() ? a.get<float>() : 0.0f;
    default: return {};
  }
}

// The value a method returns when nothing supplies another one. Text, array and void results start
// out empty.
JavaValue Default(JavaType result) {
  switch (result) {
    case JavaType::Bool: return false;
    case JavaType::Int: return int32_t{0};
    case JavaType::Long: return int64_t{0};
    case JavaType::Float: return 0.0f;
    default: return {};
  }
}

struct Sound {
  engine::VoiceId voice = 0;
  std::string path;
};

struct State {
  nlohmann::json settings = nlohmann::json::object();
  std::vector<SimulatedSdk::Call> calls;
  // Turned off, calls still run and answer as usual but leave no entry in calls.
  bool recording = true;
  // sound pool
  int32_t nextSoundId = 1;
  float effectsVolume = 1.0f;
  // Keyed by the id given to the game, which is separate from the backend's voice id.
  std::map<int32_t, Sound> sounds;
  // Decoded clips by resolved file path, shared by all plays of the same file.
  std::map<std::string, engine::AudioClipPtr> clips;
};
State& S() {
  static State s;
  return s;
}

// Gives null for a missing section as well as for one that is not an object. The pointer leads
// into the live settings, so it must not be kept across a load of new ones.
const nlohmann::json* Section(const char* name) {
  auto it = S().settings.find(name);
  return it != S().settings.end() && it->is_object() ? &*it : nullptr;
}

// A missing or non-string argument reads as empty text.
std::string Text(std::span<const JavaValue> args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

// Writes one JSON object per line with time, method and arguments, so the file can grow by
// appending alone.
void AppendAnalytics(const std::string& method, std::span<const JavaValue> args) {
  nlohmann::json line;
  line["time"] = GameFrame::TimeHelper::ToTimestampLong(GameFrame::WallClock::Current().LocalNow());
  line["method"] = method;
  nlohmann::json a = nlohmann::json::array();
  for (const auto& v : args) a.push_back(ToJson(v));
  line["args"] = std::move(a);
  std::error_code ec;
  // The error code overload keeps a failed folder creation from throwing into the game's call.
  fs::create_directories(fs::path(SimulatedSdk::SimAnalyticsFile()).parent_path(), ec);
  // Off the main thread, in order with the other saved files.
  engine::SaveQueue::Append(SimulatedSdk::SimAnalyticsFile(), line.dump() + '\n');
}

// The pool is on unless the settings hold "enabled" as an explicit false; a missing or non-boolean
// value leaves it on.
bool SoundPoolOn() {
  const nlohmann::json* pool = Section("soundPool");
  if (!pool) return true;
  auto it = pool->find("enabled");
  return it == pool->end() || !it->is_boolean() || it->get<bool>();
}

bool Inside(const fs::path& base, const fs::path& p) {
  if (base.empty()) return false;
  fs::path b = base.lexically_normal();
  fs::path q = p.lexically_normal();
  auto bi = b.begin(), qi = q.begin();
  for (; bi != b.end(); ++bi, ++qi) {
    if (bi->empty()) continue;  // a trailing separator
    if (qi == q.end() || *bi != *qi) return false;
  }
  return true;
}

// A pooled file: under the streaming-assets folder or the download folder, nowhere else.
std::optional<fs::path> ResolveSound(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const fs::path bases[] = {fs::path(engine::Application::StreamingAssetsPath()),
                            fs::path(GameFrame::GamePath::Instance().AssetsDataPath())};
  fs::path p(path);
  for (const auto& base : bases) {
    if (base.empty()) continue;
    // A relative path is tried under streaming assets first and then under downloads, so a file
    // present in both is taken from streaming assets. An absolute path is kept and has to lie
    // inside one of the two.
    fs::path candidate = p.is_absolute() ? p : base / p;
    if (!Inside(base, candidate)) continue;
    std::error_code ec;
    // The normalized form doubles as the key of the clip cache, so different spellings of one path
    // find the same clip for play and unload.
    if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

// Null while there is no audio system; callers have to check.
engine::AudioBackend* Backend() {
  engine::AudioSystem* a = engine::AudioSystem::Current();
  return a ? &a->Backend() : nullptr;
}

// Returns the new sound id, or 0 when nothing was played: pool off, file not found, clip not
// decoded, no audio backend, or no voice given.
int32_t PlayEffect(std::span<const JavaValue> args) {
  State& s = S();
  if (!SoundPoolOn()) return 0;
  std::string path = Text(args, 0);
  auto file = ResolveSound(path);
  if (!file) {
    engine::Log::Warning("SimSDK: sound pool file not under streaming assets or downloads: " + path);
    return 0;
  }
  // The reference points into the map, so storing through it fills the cache. A clip that failed
  // to decode leaves a null entry, and the next play reads the file again.
  engine::AudioClipPtr& clip = s.clips[file->string()];
  if (!clip) {
    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    clip = engine::AudioClip::FromBytes(file->filename().string(), bytes);
  }
  engine::AudioBackend* backend = Backend();
  if (!clip || !backend) return 0;
  engine::VoiceParams params;
  params.loop = args.size() > 1 && std::holds_alternative<bool>(args[1]) && std::get<bool>(args[1]);
  float gain = 1.0f;
  // The long form adds pitch, pan and gain. std::get throws on another type, so the registered
  // signature must have floats in these three places.
  if (args.size() == 5) {
    params.pitch = std::get<float>(args[2]);
    params.pan = std::get<float>(args[3]);
    gain = std::get<float>(args[4]);
  }
  // A gain of 0.5 under an effects volume of 0.8 starts the voice at 0.4.
  params.volume = gain * s.effectsVolume;
  engine::VoiceId voice = backend->Play(clip, params);
  if (voice == 0) return 0;
  // Taken after the voice has started, so a failed play uses up no id.
  int32_t id = s.nextSoundId++;
  s.sounds[id] = {voice, path};
  return id;
}

// Does nothing for an unknown id or without a backend. The operation is a plain function pointer,
// so the lambdas passed in cannot capture anything.
void ForSound(std::span<const JavaValue> args, void (*op)(engine::AudioBackend&, Sound&)) {
  if (args.empty() || !std::holds_alternative<int32_t>(args[0])) return;
  auto it = S().sounds.find(std::get<int32_t>(args[0]));
  engine::AudioBackend* b = Backend();
  if (it != S().sounds.end() && b) op(*b, it->second);
}

void StopAll() {
  if (engine::AudioBackend* b = Backend())
    for (auto& [id, snd] : S().sounds) b->Stop(snd.voice);
  // The ids are forgotten even when there is no backend to stop their voices.
  S().sounds.clear();
}

// The platform account and domain tables of the settings ("account", "domains", "cdnDomains").
bool BehaveAccount(const std::string& name, std::span<const JavaValue> args, JavaValue& result) {
  const nlohmann::json* account = Section("account");
  if (name == "serverLoginGetUserInfoStatic" && account && account->contains("record")) {
    const auto& record = (*account)["record"];
    result = record.is_string() ? record.get<std::string>() : record.dump();
    return true;
  }
  if (name == "loginComStatic" && account && account->contains("loginCode")) {
    nlohmann::json answer = {{"code", (*account)["loginCode"]}, {"userInfo", account->value("userInfo", "")}};
    JavaBridge::SendMessage(SimulatedSdk::kReceiver, "loginCallback", answer.dump(), 1);
    // The login outcome travels by the callback queued above. Returning false still lets
    // "deviceProfile" supply the direct return value.
    return false;
  }
  // The platform's log-out and account cancellation answer on the next frame.
  if (name == "serverLoginExitStatic") {
    JavaBridge::SendMessage(SimulatedSdk::kReceiver, "serverLoginStateExitCallBack", std::nullopt, 1);
    return false;
  }
  if (name == "doAccountLoginOffSuccessStatic") {
    JavaBridge::SendMessage(SimulatedSdk::kReceiver, "serverLoginUserOverCallBack", std::nullopt, 1);
    return false;
  }
  if (name == "getGameBizDomainStatic" || name == "getGameBizIpStatic") {
    const nlohmann::json* domains = Section("domains");
    if (!domains) return false;
    // Once the table exists it decides alone: an unknown game or host gives an empty value and
    // counts as handled, so "deviceProfile" is not asked. Without the table the method falls
    // through.
    result = JavaValue();
    auto game = domains->find(Text(args, 0));
    if (game != domains->end() && game->is_object())
      if (auto host = game->find(Text(args, 1)); host != game->end() && host->is_string()) result = host->get<std::string>();
    return true;
  }
  if (name == "getGameCDNDomainStatic") {
    const nlohmann::json* cdn = Section("cdnDomains");
    if (!cdn) return false;
    result = JavaValue();
    if (auto it = cdn->find(Text(args, 0)); it != cdn->end() && it->is_string()) result = it->get<std::string>();
    return true;
  }
  return false;
}

// What the sim does besides answering; true when the method is fully handled here.
bool Behave(const std::string& name, std::span<const JavaValue> args, JavaValue& result) {
  State& s = S();
  // A scripted answer wins over the ad network and the store.
  const nlohmann::json* answers = Section("answers");
  // The presence of the key decides, not its value, so even a scripted null keeps the ad network
  // and the store out of the call.
  if (!(answers && answers->contains(name)) &&
      (SimulatedAds::Handle(name, args, result) || SimulatedStore::Handle(name, args, result)))
    return true;
  // Unlike its neighbours this runs with a scripted answer too, and when it returns true its
  // result stands instead of the script.
  if (SimDevice::Behave(name, args, result)) return true;
  if (!(answers && answers->contains(name)) && SimRedeem::Handle(name, args, result)) return true;
  if (!(answers && answers->contains(name)) && BehaveAccount(name, args, result)) return true;
  if (name == "showToast") {
    engine::Log::Info("SimSDK toast: " + Text(args, 0));
  } else if (name == "showExitDialog") {
    engine::Log::Info("SimSDK exit dialog");
  } else if (name == "shareImage" || name == "shareText" || name == "shareApp") {
    engine::Log::Info("SimSDK share: " + name);
  } else if (name == "showEvaluate" || name == "showFeedback" || name == "showEligibleAgeAlertStatic" ||
             name == "showPreferences") {
    // The store's rating page, the feedback page, the age notice and the app settings.
    engine::Log::Info("SimSDK page: " + name);
  } else if (name == "vibrateStatic") {
    engine::Log::Info("SimSDK vibrate: " + (args.empty() ? std::string() : ToJson(args[0]).dump()) + " ms");
  } else if (name == "onEvent" || name == "onEventDuration" || name == "onEventOnlyOnce" || name == "trackVideoStatic" ||
             name == "onEventHomeApp" || name == "onNewEvent" || name == "onNewEventOnlyOnce" ||
             name == "onNewEventToGravity") {
    AppendAnalytics(name, args);
  } else if (name == "getOnlineConfigParams" || name == "getOnlineConfigParamsByAppVer") {
    const nlohmann::json* params = Section("onlineParams");
    // Clears the result so that an unknown key gives an empty value. A parameter that is not text
    // is returned as its JSON text, so 5 becomes "5".
    result = JavaValue();
    if (params)
      if (auto it = params->find(Text(args, 0)); it != params->end()) result = FromAnswer(*it, JavaType::String);
    return true;
  } else if (name == "getAllOnlineConfigParamsStatic" || name == "getAllOnlineConfigJsonParamsStatic") {
    const nlohmann::json* params = Section("onlineParams");
    result = params ? params->dump() : std::string("{}");
    return true;
  } else if (name == "playEffect") {
    result = PlayEffect(args);
    // Returning true keeps the id from PlayEffect; a scripted answer for this method is not
    // consulted.
    return true;
  } else if (name == "stopEffect") {
    ForSound(args, [](engine::AudioBackend& b, Sound& snd) { b.Stop(snd.voice); });
    // Erased after the stop, because ForSound needs the entry to find the voice.
    if (!args.empty() && std::holds_alternative<int32_t>(args[0])) s.sounds.erase(std::get<int32_t>(args[0]));
  } else if (name == "pauseEffect") {
    ForSound(args, [](engine::AudioBackend& b, Sound& snd) { b.SetPaused(snd.voice, true); });
  } else if (name == "resumeEffect") {
    ForSound(args, [](engine::AudioBackend& b, Sound& snd) { b.SetPaused(snd.voice, false); });
  } else if (name == "getEffectsVolume") {
    result = SoundPoolOn() ? s.effectsVolume : 0.0f;
    return true;
  } else if (name == "setEffectsVolume") {
    if (SoundPoolOn() && !args.empty() && std::holds_alternative<float>(args[0])) {
      s.effectsVolume = std::get<float>(args[0]);
      if (engine::AudioBackend* b = Backend())
        for (auto& [id, snd] : s.sounds) b->SetVolume(snd.voice, s.effectsVolume);
    }
  } else if (name == "unloadEffect") {
    // Drops the cached clip, and the next play reads the file again. The sound table is left as it
    // is.
    if (auto file = ResolveSound(Text(args, 0))) s.clips.erase(file->string());
  } else if (name == "pauseAllEffects" || name == "resumeAllEffects") {
    if (engine::AudioBackend* b = Backend())
      for (auto& [id, snd] : s.sounds) b->SetPaused(snd.voice, name == "pauseAllEffects");
  } else if (name == "stopAllEffects" || name == "end") {
    StopAll();
  }
  // The branches that end here act without settling the return value, which Answer then looks up
  // in the settings.
  return false;
}

// The class name is the one the game called through, so a recorded call shows whether it went by
// the common class or by the method's own.
JavaValue Answer(const char* className, const SimMethod& m, JavaType result, std::span<const JavaValue> args) {
  State& s = S();
  const std::string name = m.name;
  // Recorded before Behave runs, so a call appears in the list ahead of what it sets off.
  if (s.recording) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& v : args) a.push_back(ToJson(v));
    s.calls.push_back({className, name, std::move(a)});
  }
  // Set before Behave, because handlers may report a method as handled without touching the
  // result.
  JavaValue out = Default(result);
  bool handled = Behave(name, args, out);
  if (!handled) {
    // The first section that has the method wins, so an entry in "answers" hides one in
    // "deviceProfile". If neither has it, the value from Default or Behave stays.
    for (const char* section : {"answers", "deviceProfile"}) {
      const nlohmann::json* sec = Section(section);
      if (!sec) continue;
      auto it = sec->find(name);
      if (it == sec->end()) continue;
      out = FromAnswer(*it, result);
      break;
    }
  }
  // Runs for handled and unhandled methods alike, so configured callbacks come in addition to
  // those a handler sends itself.
  if (const nlohmann::json* cbs = Section("callbacks")) {
    auto it = cbs->find(name);
    if (it != cbs->end() && it->is_array()) {
      for (const auto& cb : *it) {
        if (!cb.is_object() || !cb.contains("name") || !cb["name"].is_string()) continue;
        std::optional<std::string> text;
        // A missing or null text sends the message without an argument. Other JSON that is not a
        // string goes out as its JSON text.
        if (auto t = cb.find("text"); t != cb.end() && !t->is_null()) text = t->is_string() ? t->get<std::string>() : t->dump();
        int frames = 1;
        if (auto f = cb.find("frames"); f != cb.end() && f->is_number_integer()) {
          int64_t v = f->get<int64_t>();
          // Kept between 1 and 100000 frames: 0 becomes 1, and 250000 becomes 100000. The check is
          // made in 64 bits, before the value is narrowed to int.
          frames = v < 1 ? 1 : (v > 100000 ? 100000 : static_cast<int>(v));
        }
        JavaBridge::SendMessage(SimulatedSdk::kReceiver, cb["name"].get<std::string>(), std::move(text), frames);
      }
    }
  }
  return out;
}

}  // namespace

// Resets the handlers' own state and the sound pool, but keeps the settings and the recorded
// calls, so settings loaded earlier stay in force.
void SimulatedSdk::Install() {
  SimDevice::Reset();
  SimulatedAds::Reset();
  SimulatedStore::Reset();
  SimRedeem::Reset();
  for (const char* c : {kCommon, kGameAct, kBaseActivity, kUserApp, kAdsTemplate, kAdsView, kFeedAds, kAdsManager, kShare,
                        kPay})
    JavaBridge::RegisterClass(c);
  for (const SimMethod& m : kMethods) {
    std::vector<JavaType> args = ArgTypes(m.args);
    JavaType result = ResultType(m.result);
    std::vector<const char*> classes = OwnClasses(m);
    // Each method is reachable through its own class or classes and through the common one. An Iap
    // method, for example, is registered three times.
    classes.push_back(kCommon);
    for (const char* cls : classes)
      JavaBridge::RegisterStatic(cls, m.name, args, result, [cls, &m, result](std::span<const JavaValue> a) {
        return Answer(cls, m, result, a);
      });
  }
  // A new installation is a new device: its sound pool starts empty, with ids from 1.
  State& s = S();
  s.sounds.clear();
  s.clips.clear();
  s.nextSoundId = 1;
  s.effectsVolume = 1.0f;
}

// The first candidate that opens is used, even if its content then turns out to be unusable. False
// means that no file opened or that the text was rejected.
bool SimulatedSdk::LoadBuiltinSettings() {
  // The packer ships built-in files beside the streaming assets; a bare data folder may hold them too.
  const fs::path candidates[] = {fs::path(engine::Application::StreamingAssetsPath()) / "builtin" / "SdkSimSettings.json",
                                 fs::path(engine::Application::DataPath()) / "builtin" / "SdkSimSettings.json"};
  std::ifstream in;
  for (const fs::path& p : candidates) {
    in.open(p, std::ios::binary);
    if (in) break;
    in.clear();
  }
  if (!in.is_open()) {
    engine::Log::Warning("SimSDK: no settings file builtin/SdkSimSettings.json");
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadSettingsText(text);
}

bool SimulatedSdk::LoadSettingsText(const std::string& text) {
  // Parsing with exceptions off gives a discarded value for bad text, and the object check below
  // rejects it along with valid JSON of another kind.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("SimSDK: the settings are no JSON object; kept the previous ones");
    return false;
  }
  // Replaces everything instead of merging: answers, online parameters and callbacks set earlier
  // by code are gone unless the new text has them.
  S().settings = std::move(j);
  // Comes after the assignment, so that Settings() already returns the new values during this
  // call.
  SimDevice::OnSettingsLoaded();
  return true;
}

const nlohmann::json& SimulatedSdk::Settings() { return S().settings; }

// Creates the "answers" section if it is missing and replaces an earlier answer for the method.
// From then on the ad, store, redeem and account handlers are skipped for it.
void SimulatedSdk::SetAnswer(const std::string& method, nlohmann::json answer) {
  S().settings["answers"][method] = std::move(answer);
}

// Without a value the key is stored as null: a single lookup then returns an empty value, while
// the lookup of all parameters still lists the key.
void SimulatedSdk::SetOnlineParam(const std::string& key, std::optional<std::string> value) {
  S().settings["onlineParams"][key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

void SimulatedSdk::AddCallback(const std::string& method, const std::string& callback, std::optional<std::string> text,
                               int frames) {
  nlohmann::json cb = {{"name", callback}, {"frames", frames}};
  cb["text"] = text ? nlohmann::json(*text) : nlohmann::json(nullptr);
  // Adds to the method's list, which starts as an array on the first push, so several callbacks
  // for one method are all sent in the order added.
  S().settings["callbacks"][method].push_back(std::move(cb));
}

const std::vector<SimulatedSdk::Call>& SimulatedSdk::Calls() { return S().calls; }

// Counts by method name alone, whichever class the call came through, among the calls recorded
// since the last ClearCalls.
size_t SimulatedSdk::CallCount(const std::string& method) {
  size_t n = 0;
  for (const auto& c : S().calls) n += c.method == method;
  return n;
}

void SimulatedSdk::ClearCalls() { S().calls.clear(); }
void SimulatedSdk::SetRecording(bool on) { S().recording = on; }

std::string SimulatedSdk::SimAnalyticsFile() {
  return (fs::path(engine::Application::PersistentDataPath()) / "SimAnalytics.jsonl").string();
}

// Counts the ids in the sound table. An entry leaves it through stopEffect, stopAllEffects, end or
// Install, not when its voice reaches the end of the clip.
size_t SimulatedSdk::PlayingSounds() { return S().sounds.size(); }
