/*
 * Plays the server side of redeem codes and a key-value cloud archive. Handle picks the branch by
 * method name, and the outcome goes out through Send as a later callback, not as the return value.
 * Issued codes live in static memory and move from handed out to used, while the archive is read
 * from and written to one JSON file on each request. Settings are looked up at every call, so
 * changed settings apply to the next request.
 */
#include "sdk/sim/SimRedeem.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SaveQueue.h"
#include "sdk/sim/SimulatedSdk.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A used code stays in the map, so later requests for it are refused like unknown ones.
struct Issued {
  std::string activity;
  bool used = false;
};
struct State {
  std::map<std::string, Issued> codes;
  int serial = 0;
};
State& S() {
  static State s;
  return s;
}

const json& Section(const char* name) {
  // Static, so the returned reference stays valid after the call when the section is missing or no
  // object.
  static const json empty = json::object();
  const json& settings = SimulatedSdk::Settings();
  auto it = settings.find(name);
  return it != settings.end() && it->is_object() ? *it : empty;
}

std::string Arg(std::span<const engine::JavaValue> args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

// A text from the settings replaces only what is sent; the work done in Handle, such as issuing a
// code, has still taken place. A replacement that is no string is sent as its JSON form.
void Send(const char* section, const std::string& callback, const json& answer) {
  const json& sec = Section(section);
  std::string text = answer.dump();
  if (auto t = sec.find("texts"); t != sec.end() && t->is_object())
    if (auto r = t->find(callback); r != t->end()) text = r->is_string() ? r->get<std::string>() : r->dump();
  int frames = 1;
  // At least one frame, so an answer does not arrive within the request itself.
  if (auto f = sec.find("frames"); f != sec.end() && f->is_number_integer()) frames = std::clamp(f->get<int>(), 1, 100000);
  engine::JavaBridge::SendMessage(SimulatedSdk::kReceiver, callback, text, frames);
}

json Activities() {
  auto it = Section("redeem").find("activities");
  // Both calls of Section give the same object, even the shared empty one, so the iterators may be
  // compared.
  return it != Section("redeem").end() && it->is_array() ? *it : json::array();
}

// Ids are compared as text, so an activity with the number 7 as its id is found by "7".
bool KnownActivity(const std::string& id) {
  for (const json& a : Activities())
    if (a.is_object() && a.contains("id") && (a["id"].is_string() ? a["id"].get<std::string>() : a["id"].dump()) == id)
      return true;
  return false;
}

json Refused() {
  const json& redeem = Section("redeem");
  auto f = redeem.find("failCode");
  return {{"code", f != redeem.end() && f->is_number_integer() ? f->get<int>() : 2}, {"msg", "refused"}};
}

// A missing file and one that does not parse to an object both read as an empty archive, so
// callers can index the result directly.
json ReadArchive() {
  auto bytes = engine::SaveQueue::ReadAsSaved(SimRedeem::ArchiveFile());
  if (!bytes) return json::object();
  json j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
  return j.is_object() ? j : json::object();
}

}  // namespace

namespace SimRedeem {

void Reset() { S() = State{}; }

std::string ArchiveFile() { return (fs::path(engine::Application::PersistentDataPath()) / "SimCloudArchive.json").string(); }

bool Handle(const std::string& method, std::span<const engine::JavaValue> args, engine::JavaValue& result) {
  State& s = S();
  if (method == "redeemGetAllInfoStatic") {
    Send("redeem", "redeemGetAllInfoCallback", {{"code", 1}, {"msg", Activities().dump()}});
  } else if (method == "redeemGetCodeStatic") {
    const std::string activity = Arg(args, 0);
    if (!KnownActivity(activity)) {
      Send("redeem", "redeemGetCodeCallback", Refused());
      return true;
    }
    // The first code for activity 7 is SIM7X1. The serial runs across all activities, which keeps
    // codes distinct; Reset restarts it together with the map.
    const std::string code = "SIM" + activity + "X" + std::to_string(++s.serial);
    s.codes[code] = {activity, false};
    Send("redeem", "redeemGetCodeCallback", {{"code", 1}, {"msg", code}});
  } else if (method == "redeemVerifyCodeStatic") {
    auto it = s.codes.find(Arg(args, 0));
    // Verifying does not use a code up, so it can be repeated until the write-off.
    if (it == s.codes.end() || it->second.used) {
      Send("redeem", "redeemVerifyCodeCallback", Refused());
      return true;
    }
    // An activity without a configured record verifies with an empty object, sent as the text {}.
    json record = json::object();
    const json& redeem = Section("redeem");
    if (auto r = redeem.find("records"); r != redeem.end() && r->is_object())
      if (auto one = r->find(it->second.activity); one != r->end() && one->is_object()) record = *one;
    Send("redeem", "redeemVerifyCodeCallback", {{"code", 1}, {"msg", record.dump()}});
  } else if (method == "redeemOffCodeStatic") {
    auto it = s.codes.find(Arg(args, 1));
    // The activity comes first and the code second here, and a code is refused for an activity
    // other than the one it was issued for.
    if (it == s.codes.end() || it->second.used || it->second.activity != Arg(args, 0)) {
      Send("redeem", "redeemOffCodeCallback", Refused());
      return true;
    }
    it->second.used = true;
    Send("redeem", "redeemOffCodeCallback", {{"code", 1}, {"msg", "ok"}});
  } else if (method == "uploadCloudArchive") {
    // One JSON file holds every key: a key names an entry, never a path.
    json archive = ReadArchive();
    // Replaces an earlier value of the key and keeps the other entries, as the whole file is
    // written back.
    archive[Arg(args, 0)] = Arg(args, 1);
    const std::string text = archive.dump();
    engine::SaveQueue::Write(ArchiveFile(), std::vector<uint8_t>(text.begin(), text.end()));
    Send("cloudArchive", "uploadCloudArchiveCallback", {{"code", 0}, {"key", Arg(args, 0)}, {"msg", "ok"}});
  } else if (method == "pullCloudArchive") {
    const json archive = ReadArchive();
    const std::string key = Arg(args, 0);
    auto it = archive.find(key);
    // Uploads store text, so an entry of another type is treated as missing.
    if (it == archive.end() || !it->is_string())
      Send("cloudArchive", "pullCloudArchiveCallback", {{"code", 1}, {"key", key}, {"msg", "no value"}});
    else
      Send("cloudArchive", "pullCloudArchiveCallback", {{"code", 0}, {"key", key}, {"value", *it}, {"msg", ""}});
  } else {
    return false;
  }
  result = engine::JavaValue();
  return true;
}

}  // namespace SimRedeem
