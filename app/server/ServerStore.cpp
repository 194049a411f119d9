/*
 * Keeps accounts and their versioned records in two in-memory maps and mirrors them as one JSON
 * document in the store's folder. LoadText parses into local maps and moves them into the members
 * only when the whole text has read, while logins, upload marks and record writes change the
 * members and then call Save, which writes the entire document again. Load belongs before the
 * first change, because a Save from a store that was not loaded replaces the file with what is in
 * memory. With an empty folder path Load and Save do nothing.
 */
#include "app/server/ServerStore.h"

#include <cstdio>
#include <fstream>
#include <span>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/DurableFile.h"

namespace gameserver {

namespace {

using Json = nlohmann::ordered_json;

// A whole number of the store that fits `T`; nothing otherwise.
template <class T>
std::optional<T> Whole(const Json& j) {
  // A number written with a fraction or an exponent, such as 3.0, parses as floating point and is
  // refused, not rounded.
  if (!j.is_number_integer()) return std::nullopt;
  // The parser holds non-negative integers as unsigned, so they are range-checked as uint64_t.
  // Read as int64_t, 9223372036854775808 would turn negative before the check could refuse it.
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (!std::in_range<T>(v)) return std::nullopt;
    return static_cast<T>(v);
  }
  const auto v = j.get<int64_t>();
  if (!std::in_range<T>(v)) return std::nullopt;
  return static_cast<T>(v);
}

}  // namespace

bool ServerStore::Load(std::string* error) {
  if (folder_.empty()) return true;
  std::error_code ec;
  if (!std::filesystem::exists(File(), ec)) return true;
  std::ifstream in(File(), std::ios::binary);
  std::string why;
  if (!in) why = "cannot be opened";
  else if (LoadText(std::string(std::istreambuf_iterator<char>(in), {}), &why)) return true;
  if (error) *error = File().string() + ": " + why;
  return false;
}

bool ServerStore::LoadText(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // With exceptions off, malformed text gives a discarded value, which is no object either, so the
  // next line catches both cases.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return fail("is no JSON object");
  // The contains test has to come first: operator[] on a const Json must not be given a missing
  // key.
  auto nextUid = j.contains("nextUid") ? Whole<int64_t>(j["nextUid"]) : std::nullopt;
  if (!nextUid) return fail("has no nextUid");
  // Filled beside the members, so that a failure further down leaves the store as it was.
  std::map<std::string, Account> accounts;
  std::map<int64_t, std::map<std::string, StoredRecord>> records;
  if (!j.contains("accounts") || !j["accounts"].is_object()) return fail("has no accounts");
  for (const auto& [userId, a] : j["accounts"].items()) {
    Account account;
    auto uid = a.is_object() && a.contains("uid") ? Whole<int64_t>(a["uid"]) : std::nullopt;
    if (!uid || !a.contains("devices") || !a["devices"].is_array()) return fail("account " + userId + " does not read");
    account.uid = *uid;
    // An entry that is no string is skipped and does not fail the load.
    for (const auto& d : a["devices"])
      if (d.is_string()) account.devices.insert(d.get<std::string>());
    account.uploaded = a.value("uploaded", false);
    accounts[userId] = std::move(account);
  }
  if (!j.contains("records") || !j["records"].is_object()) return fail("has no records");
  for (const auto& [uidText, keys] : j["records"].items()) {
    int64_t uid = 0;
    // stoll throws on text without a number or out of range, but accepts a number with a tail:
    // "12x" gives 12 with used at 2 of 3 characters, which the length test refuses.
    try {
      size_t used = 0;
      uid = std::stoll(uidText, &used);
      if (used != uidText.size()) return fail("records of " + uidText + " do not read");
    } catch (const std::exception&) {
      return fail("records of " + uidText + " do not read");
    }
    if (!keys.is_object()) return fail("records of " + uidText + " do not read");
    for (const auto& [key, r] : keys.items()) {
      auto version = r.is_object() && r.contains("version") ? Whole<int32_t>(r["version"]) : std::nullopt;
      if (!version || !r.contains("json") || !r["json"].is_string()) return fail("record " + key + " does not read");
      records[uid][key] = StoredRecord{r["json"].get<std::string>(), *version};
    }
  }
  nextUid_ = *nextUid;
  accounts_ = std::move(accounts);
  records_ = std::move(records);
  return true;
}

// A failed write is only reported: the change stays in memory, and the next Save tries again with
// everything.
void ServerStore::Save() {
  if (folder_.empty()) return;
  Json j = Json::object();
  j["nextUid"] = nextUid_;
  Json accounts = Json::object();
  // The inner pairs each begin with a string, so the library builds an object from them; the
  // device set becomes an array.
  for (const auto& [userId, a] : accounts_)
    accounts[userId] = {{"uid", a.uid}, {"devices", a.devices}, {"uploaded", a.uploaded}};
  j["accounts"] = std::move(accounts);
  Json records = Json::object();
  for (const auto& [uid, keys] : records_) {
    Json of = Json::object();
    for (const auto& [key, r] : keys) of[key] = {{"json", r.json}, {"version", r.version}};
    // JSON keys are text, so the uid is written in decimal, the form LoadText turns back with
    // stoll.
    records[std::to_string(uid)] = std::move(of);
  }
  j["records"] = std::move(records);
  // Bytes that are not valid UTF-8 are written as the replacement character; the strict default
  // would throw out of Save.
  const std::string text = j.dump(1, ' ', false, Json::error_handler_t::replace);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  auto written = engine::WriteFileDurably(
      File().string(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!written) std::fprintf(stderr, "carpark_server: cannot save the store: %s\n", written.what.c_str());
}

// An unknown userId gets an account on the spot. An empty deviceId is neither reported as new nor
// stored, and a login that changes nothing writes no file.
AccountLogin ServerStore::Login(const std::string& userId, const std::string& deviceId) {
  AccountLogin out;
  auto it = accounts_.find(userId);
  if (it == accounts_.end()) {
    Account made;
    // The counter is saved along with the account, so a restarted server goes on from it: after
    // 10001 comes 10002.
    made.uid = nextUid_++;
    it = accounts_.emplace(userId, std::move(made)).first;
    out.newAccount = true;
  }
  Account& account = it->second;
  out.uid = account.uid;
  out.dataUploaded = account.uploaded;
  // A device is new only to an account that was there before it.
  out.newDevice = !out.newAccount && !deviceId.empty() && !account.devices.count(deviceId);
  const bool changed = out.newAccount || (!deviceId.empty() && account.devices.insert(deviceId).second);
  if (changed) Save();
  return out;
}

// Accounts are keyed by user id, so the uid is found by walking them all. An unknown uid or an
// account already marked causes no write.
void ServerStore::MarkUploaded(int64_t uid) {
  for (auto& [userId, a] : accounts_) {
    if (a.uid != uid || a.uploaded) continue;
    a.uploaded = true;
    Save();
  }
}

// The whole batch is saved once, after the last record. The uid is not checked against the
// accounts.
std::map<std::string, int32_t> ServerStore::Update(int64_t uid, const std::map<std::string, std::string>& records) {
  std::map<std::string, int32_t> versions;
  for (const auto& [key, json] : records) {
    // Creates the record at version 0 when it is missing, so its first update returns 1; after a
    // Put with version 7 the next update returns 8.
    StoredRecord& r = records_[uid][key];
    r.json = json;
    r.version += 1;
    versions[key] = r.version;
  }
  if (!records.empty()) Save();
  return versions;
}

// Takes the version as given, even one lower than the stored one, where Update counts on from it.
void ServerStore::Put(int64_t uid, const std::string& key, const std::string& json, int32_t version) {
  records_[uid][key] = StoredRecord{json, version};
  Save();
}

std::optional<StoredRecord> ServerStore::Get(int64_t uid, const std::string& key) const {
  // Looks up with find, since operator[] would add an empty entry for each unknown uid and is not
  // available on a const map.
  auto u = records_.find(uid);
  if (u == records_.end()) return std::nullopt;
  auto r = u->second.find(key);
  if (r == u->second.end()) return std::nullopt;
  return r->second;
}

// Keys come in the map's sorted order; a uid without records gives an empty list.
std::vector<std::string> ServerStore::Keys(int64_t uid) const {
  std::vector<std::string> out;
  if (auto u = records_.find(uid); u != records_.end())
    for (const auto& [key, r] : u->second) out.push_back(key);
  return out;
}

}  // namespace gameserver
