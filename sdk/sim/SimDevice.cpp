/*
 * Answers SDK device methods by name from the loaded settings and a small persisted JSON state.
 * Behave is the entry: it handles the language and the requests with side effects first, steps
 * aside for scripted answers, then computes the remaining values. Requests that have a callback
 * send it one or more frames later through JavaBridge, while queries fill the result directly.
 * What belongs to one launch sits beside the persisted document in one static object; the first
 * call of Device reads that document and counts the launch. Reset empties the object, so
 * OnSettingsLoaded has to come after it for the online-parameter wait to hold.
 */
#include "sdk/sim/SimDevice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/runtime/WallClock.h"
#include "sdk/sim/SimLocale.h"
#include "sdk/sim/SimulatedSdk.h"

using engine::JavaBridge;
using engine::JavaValue;
using nlohmann::json;
namespace fs = std::filesystem;

namespace SimDevice {
namespace {

constexpr int64_t kEightHoursMs = 8 * 3600 * 1000LL;
constexpr int64_t kDayMs = 86'400'000LL;

// Only `file` reaches the disk; the other members last until Reset.
struct State {
  bool loaded = false;
  json file = json::object();  // what SimDeviceState.json holds
  bool firstStartOfVersion = false;
  int64_t onlineReadyFrame = 0;
  std::map<std::string, int64_t> packReadyFrame;  // packs downloaded in this launch
  std::optional<std::string> clipboard;
  std::map<int32_t, int32_t> photoAsked;  // permission type -> answer given
};
State& S() {
  static State s;
  return s;
}

const json& Settings() { return SimulatedSdk::Settings(); }

// A value that is no object has no keys to find, so a wrong type in the settings reads as absent.
// The pointer looks into j and is good only while j is unchanged.
const json* Find(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() ? &*it : nullptr;
}

// The key's presence counts, whatever its value. The device profile is left out, so a method that
// only the profile names can still be computed by Behave.
bool Scripted(const std::string& method) {
  const json* answers = Find(Settings(), "answers");
  return answers && answers->is_object() && answers->contains(method);
}

// Whether the answers or the device profile give the method's answer.
bool Named(const char* method) {
  for (const char* section : {"answers", "deviceProfile"})
    if (const json* sec = Find(Settings(), section); sec && sec->is_object() && sec->contains(method)) return true;
  return false;
}

// A deviceProfile or answers text, for values the state derives from.
std::string ProfileText(const char* method) {
  // answers outrank deviceProfile; an entry that is no text is passed over, so the profile can
  // still supply the value.
  for (const char* section : {"answers", "deviceProfile"})
    if (const json* sec = Find(Settings(), section); sec && sec->is_object())
      if (const json* v = Find(*sec, method); v && v->is_string()) return v->get<std::string>();
  return {};
}

int64_t UnixNowMs() {
  // Ticks count from the start of year 1, and 62135596800 seconds lie between that and 1970;
  // taking them off leaves Unix time.
  constexpr int64_t kUnixEpochTicks = 62135596800LL * GameFrame::DateTime::TicksPerSecond;
  return (GameFrame::WallClock::Current().UtcNow().Ticks() - kUnixEpochTicks) / GameFrame::DateTime::TicksPerMillisecond;
}

// A missing argument and one of another type both read as empty, so Behave needs no checks of its
// own.
std::string Text(std::span<const JavaValue> args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}
int32_t Int(std::span<const JavaValue> args, size_t i) {
  if (i < args.size())
    if (auto* v = std::get_if<int32_t>(&args[i])) return *v;
  return 0;
}

// Writes S().file as it stands, so callers go through Device first; otherwise the empty initial
// object would replace the saved facts.
void Save() {
  std::error_code ec;
  fs::create_directories(fs::path(StateFile()).parent_path(), ec);
  std::string text = S().file.dump();
  engine::SaveQueue::Write(StateFile(), std::vector<uint8_t>(text.begin(), text.end()), [](const engine::FileWriteResult& r) {
    if (!r) engine::Log::Warning("SimSDK: device state not written: " + r.what);
  });
}

// The state of this launch: read once, the launch counted once.
json& Device() {
  State& s = S();
  if (s.loaded) return s.file;
  // Marked before the read, so later calls return the same document and the start count rises once
  // per launch.
  s.loaded = true;
  auto bytes = engine::SaveQueue::ReadAsSaved(StateFile());
  // A missing file gives an empty object without a warning; text that does not parse is no object
  // and starts a new device.
  json j = bytes ? json::parse(bytes->begin(), bytes->end(), nullptr, false) : json::object();
  if (!j.is_object()) {
    engine::Log::Warning("SimSDK: device state unreadable; a new device");
    j = json::object();
  }
  const int64_t now = UnixNowMs();
  const std::string version = ProfileText("getVersionName");
  if (!j.contains("firstLaunchMs")) {
    j["firstLaunchMs"] = now;
    j["installVersion"] = version;
    j["startCount"] = 0;
  }
  // The previous launch time has to be copied before it is overwritten: with 1000 stored and now
  // at 5000, lastLaunchMs becomes 1000 and launchMs 5000. On a new device both are now.
  j["lastLaunchMs"] = j.value("launchMs", now);
  j["launchMs"] = now;
  j["startCount"] = j.value("startCount", 0) + 1;
  // The default differs even from an empty version, so a device with no lastVersion counts as a
  // first start. The comparison must precede the store on the next line.
  s.firstStartOfVersion = j.value("lastVersion", std::string("\x01")) != version;
  j["lastVersion"] = version;
  // Download appends to packs and PackDownloaded walks it, so it has to be an array from here on.
  if (!j.contains("packs") || !j["packs"].is_array()) j["packs"] = json::array();
  s.file = std::move(j);
  Save();
  return s.file;
}

const json* PackRow(const std::string& name) {
  const json* packs = Find(Settings(), "assetPacks");
  if (!packs || !packs->is_array()) return nullptr;
  for (const json& row : *packs)
    if (row.is_object() && row.value("name", std::string()) == name) return &row;
  return nullptr;
}

bool PackDownloaded(const std::string& name) {
  for (const json& p : Device()["packs"])
    if (p.is_string() && p.get<std::string>() == name) {
      // A pack saved by an earlier launch has no ready frame and counts at once; one requested in
      // this launch counts only when its frame is reached.
      auto it = S().packReadyFrame.find(name);
      return it == S().packReadyFrame.end() || engine::Time::FrameCount() >= it->second;
    }
  return false;
}

std::string PackFolder(const json& row) {
  fs::path folder(row.value("folder", std::string()));
  // Without this check an empty folder would resolve to the persistent path itself.
  if (folder.empty()) return {};
  if (folder.is_relative()) folder = fs::path(engine::Application::PersistentDataPath()) / folder;
  return folder.lexically_normal().string();
}

std::string PackPath(const std::string& name) {
  const json* row = PackRow(name);
  if (!row) return {};
  if (row->value("mode", 0) == 1) return "assets/" + name;
  return PackDownloaded(name) ? PackFolder(*row) : std::string();
}

void Send(const char* callback, const json& body, int frames) {
  JavaBridge::SendMessage(SimulatedSdk::kReceiver, callback, body.dump(), frames);
}

void Download(const std::string& name) {
  const json* row = PackRow(name);
  // A known pack gets in here only when its row has errorCode, so the lookup below finds the key.
  // An errorCode that is no integer is sent as -2 too.
  if (!row || row->contains("errorCode")) {
    // -2: the store has no such pack.
    int code = row && (*row)["errorCode"].is_number_integer() ? (*row)["errorCode"].get<int>() : -2;
    Send("downloadGoogleAssetFailCallBack", {{"moduleName", name}, {"errorCode", std::to_string(code)}}, 2);
    return;
  }
  // A size of 1000 reports 500 of 1000 after one frame, 1000 of 1000 after two and success after
  // three.
  const int64_t size = row->value("size", int64_t{1000});
  Send("downloadGoogleAssetScheduleCallBack",
       {{"moduleName", name}, {"downloadSize", std::to_string(size / 2)}, {"totalSize", std::to_string(size)}}, 1);
  Send("downloadGoogleAssetScheduleCallBack",
       {{"moduleName", name}, {"downloadSize", std::to_string(size)}, {"totalSize", std::to_string(size)}}, 2);
  Send("downloadGoogleAssetSuccessCallBack", {{"moduleName", name}}, 3);
  json& packs = Device()["packs"];
  bool known = false;
  for (const json& p : packs) known = known || (p.is_string() && p.get<std::string>() == name);
  // A repeated download adds no second entry, but its ready frame is set anew, so the pack reads
  // as not downloaded until that frame.
  if (!known) packs.push_back(name);
  // The folder is there by the time the success arrives.
  S().packReadyFrame[name] = engine::Time::FrameCount() + 2;
  Save();
}

// The initial frame 0 makes the parameters ready at once when no wait is configured.
bool OnlineReady() { return engine::Time::FrameCount() >= S().onlineReadyFrame; }

// The server's time in its own zone (UTC+8); 0 before it is available.
int64_t ServerTimeZoned() {
  const json* st = Find(Settings(), "serverTime");
  if (!st || !st->is_object()) return 0;
  if (engine::Time::RealtimeSinceStartup() < st->value("availableAfterSeconds", 0.0)) return 0;
  // At Unix time 1000000 with a skew of 500 this gives 1000000 + 28800000 + 500 = 29800500.
  return UnixNowMs() + kEightHoursMs + st->value("skewMs", int64_t{0});
}

std::string Masked(std::string text) {
  const json* words = Find(Settings(), "sensitiveWords");
  if (!words || !words->is_array()) return text;
  for (const json& w : *words) {
    if (!w.is_string() || w.get<std::string>().empty()) continue;
    const std::string word = w.get<std::string>();
    // Each match becomes as many asterisks as the word has bytes, so the length stays: "abab" with
    // the word "ab" turns into "**ab", then "****". Resuming one past the match keeps a word made
    // of asterisks from matching the same place forever.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
      text.replace(at, word.size(), std::string(word.size(), '*'));
  }
  return text;
}

}  // namespace

std::string StateFile() { return (fs::path(engine::Application::PersistentDataPath()) / "SimDeviceState.json").string(); }

void Reset() {
  State& s = S();
  s = State{};
}

void OnSettingsLoaded() {
  const json* frames = Find(Settings(), "onlineParamsReadyFrames");
  S().onlineReadyFrame = 0;
  if (!frames || !frames->is_number_integer()) return;
  // Zero or a negative setting waits one frame. Readiness and callback share n, so the parameters
  // can be read when the callback arrives.
  int n = std::max(1, frames->get<int>());
  S().onlineReadyFrame = engine::Time::FrameCount() + n;
  Send("onlineParamLoadStateCallBack", {{"code", "1"}}, n);
}

// False leaves the answer to the caller. A new request with side effects belongs above the
// Scripted check, a computed answer below it.
bool Behave(const std::string& name, std::span<const JavaValue> args, JavaValue& result) {
  State& s = S();
  // The device's language is the user's locale, unless the settings name one.
  if ((name == "getLocaleLanguageCode" || name == "getSystemLanguage") && !Named(name.c_str())) {
    result = SimLocale::LanguageCode(SimLocale::UserLocale());
    return true;
  }
  // Side effects first: these run whatever the scripted answers say.
  if (name == "setAppChannelId") {
    Device()["channelId"] = Int(args, 0);
    Save();
    return true;
  }
  if (name == "downloadGoogleAsset") {
    Download(Text(args, 0));
    return true;
  }
  if (name == "copyMsgToClipboard") {
    s.clipboard = Text(args, 0);
    return true;
  }
  if (name == "getOnlineOsCountryCode") {
    const json* code = Find(Settings(), "onlineCountryCode");
    // Without a text in onlineCountryCode the answer falls back to the country the answers or the
    // profile give for getOsCountryCode.
    Send("OnlineIsoCountryCodeCallback",
         {{"result", code && code->is_string() ? code->get<std::string>() : ProfileText("getOsCountryCode")}}, 1);
    return true;
  }
  if (name == "createQRcodeAsyncStatic") {
    JavaBridge::SendMessage(SimulatedSdk::kReceiver, "createQRcodeCallback", "sim-qr:" + Text(args, 0), 1);
    return true;
  }
  if (name == "checkThirdSensitiveInfoStatic") {
    const std::string info = Text(args, 1);
    // The text to check is the second argument; it passes when masking leaves it unchanged.
    const bool clean = Masked(info) == info;
    // This object travels as text inside the result field, so the receiver has to parse twice.
    json inner = {{"code", "200"},
                  {"data", {{"riskDescription", clean ? "" : "sensitive word"},
                            {"riskresult", clean ? "PASS" : "REJECT"},
                            {"levelFlag", clean}}}};
    Send("checkThirdSensitiveInfoCallback", {{"result", inner.dump()}}, 1);
    return true;
  }
  if (name == "showPhotoCameraAuthorizationStatic") {
    const json* p = Find(Settings(), "photoPermission");
    int32_t answer = p && p->is_number_integer() ? p->get<int32_t>() : 1;
    // Remembered at once, so the state query already gives this answer before the callback
    // arrives.
    s.photoAsked[Int(args, 0)] = answer;
    Send("showPhotoCameraAuthorizationCallback", {{"type", std::to_string(Int(args, 0))}, {"result", std::to_string(answer)}},
         1);
    return true;
  }
  if (name == "fileSelectorStatic") {
    const json* p = Find(Settings(), "filePickerPath");
    Send("serverFileSelectorCallBack", {{"path", p && p->is_string() ? p->get<std::string>() : ""}}, 1);
    return true;
  }

  // From here on a scripted answer wins over the computed one; the requests above return before
  // this check and so keep their effects.
  if (Scripted(name)) return false;
  if (name == "getOnlineConfigParams" || name == "getOnlineConfigParamsByAppVer" ||
      name == "getAllOnlineConfigJsonParamsStatic") {
    // Once ready, the caller supplies the value; until then the answer is an empty value.
    if (OnlineReady()) return false;
    result = JavaValue();
    return true;
  }
  if (name == "getAllOnlineConfigParamsStatic") {
    // The members of one object between brackets, as the platform writes the whole list.
    const json* params = Find(Settings(), "onlineParams");
    std::string all = OnlineReady() && params && params->is_object() ? params->dump() : "{}";
    // The dump has at least its two braces, so cutting one character at each end is in range:
    // {"a":"1"} becomes ["a":"1"], and {} becomes [].
    result = "[" + all.substr(1, all.size() - 2) + "]";
    return true;
  }
  if (name == "isOnlineParamReady") {
    result = OnlineReady();
    return true;
  }
  if (name == "getServerTimeByServerTimeZoneStatic") {
    result = ServerTimeZoned();
    return true;
  }
  if (name == "getServerTimeStatic") {
    int64_t zoned = ServerTimeZoned();
    // Zero means not available and is passed on as it is; subtracting the eight hours would make
    // it a negative time.
    result = zoned == 0 ? int64_t{0} : zoned - kEightHoursMs;
    return true;
  }
  if (name == "getDurationTimeStatic") {
    result = static_cast<int32_t>(engine::Time::RealtimeSinceStartup());
    return true;
  }
  if (name == "getFirstInstallTime") {
    result = Device().value("firstLaunchMs", int64_t{0});
    return true;
  }
  if (name == "getAppLastLaunchTimeStatic") {
    result = Device().value("lastLaunchMs", int64_t{0});
    return true;
  }
  if (name == "getStartNum") {
    result = Device().value("startCount", int32_t{0});
    return true;
  }
  if (name == "getInstallVersion") {
    result = Device().value("installVersion", std::string());
    return true;
  }
  if (name == "isInstallVersion") {
    result = Device().value("installVersion", std::string()) == ProfileText("getVersionName");
    return true;
  }
  if (name == "isFirstStartVer") {
    // Called for its effect: firstStartOfVersion is worked out while the state loads, and s refers
    // to that same object.
    Device();
    result = s.firstStartOfVersion;
    return true;
  }
  if (name == "getDaysByFirstLaunch") {
    // A test may set the device's age in days outright.
    if (const json* days = Find(Settings(), "daysSinceFirstLaunch"); days && days->is_number_integer()) {
      result = days->get<int32_t>();
      return true;
    }
    int64_t first = Device().value("firstLaunchMs", UnixNowMs());
    // Counts full 24-hour spans, not calendar dates: 23 hours give 0, 25 hours give 1.
    result = static_cast<int32_t>((UnixNowMs() - first) / kDayMs);
    return true;
  }
  if (name == "getAppChannelId") {
    // Until setAppChannelId has stored a channel, the answer is left to the caller.
    if (!Device().contains("channelId")) return false;
    result = Device().value("channelId", int32_t{-1});
    return true;
  }
  if (name == "getGoogleAssetPath") {
    result = PackPath(Text(args, 0));
    return true;
  }
  if (name == "getGoogleAssetTotalSize" || name == "getGoogleAssetDownloadSize") {
    const json* row = PackRow(Text(args, 0));
    int64_t size = row ? row->value("size", int64_t{1000}) : 0;
    bool have = row && (row->value("mode", 0) == 1 || PackDownloaded(Text(args, 0)));
    // The total size is given for a known pack in any state; the downloaded size jumps from 0 to
    // the full size with no partial values. An unknown pack gives 0 for both.
    result = name == "getGoogleAssetTotalSize" || have ? size : int64_t{0};
    return true;
  }
  if (name == "getClipboardMsg") {
    // An empty value means nothing was copied in this launch, which differs from a copied empty
    // text.
    result = s.clipboard ? JavaValue(*s.clipboard) : JavaValue();
    return true;
  }
  if (name == "createQRcodeSyncStatic") {
    result = "sim-qr:" + Text(args, 0);
    return true;
  }
  if (name == "checkSensitiveWord") {
    result = Masked(Text(args, 0));
    return true;
  }
  if (name == "getPhotoCameraAuthorizationStateStatic") {
    auto it = s.photoAsked.find(Int(args, 0));
    // 0 stands for a permission type not asked for since the last Reset.
    result = it == s.photoAsked.end() ? int32_t{0} : it->second;
    return true;
  }
  return false;
}

}  // namespace SimDevice
