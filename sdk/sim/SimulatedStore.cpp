/*
 * Answers the purchase methods of the SDK bridge from a list of orders kept in memory and mirrored
 * to a JSON file. Handle reads the file on first use, pays timed orders that are due and then runs
 * the named method; the outcome of a purchase reaches the game as a payResultCallBack message, not
 * as the method's result. An order goes from "pending" to "paid" and, once the game confirms it,
 * to "confirmed", while "cancelled" and "failed" are final. A clock object made with the first
 * timer pays timed orders between calls.
 */
#include "sdk/sim/SimulatedStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/sim/SimulatedSdk.h"

using engine::JavaBridge;
using engine::JavaValue;
namespace fs = std::filesystem;

namespace {

// Save writes the orders and nextId but not the timers. After Reset a pending order is therefore
// still pending, but waits for CompletePending instead of its time.
struct StoreState {
  bool loaded = false;
  std::vector<SimulatedStore::Order> orders;
  int64_t nextId = 1;
  // pending order id -> real time at which it is paid
  std::vector<std::pair<std::string, double>> timers;
};
StoreState& S() {
  static StoreState s;
  return s;
}

// Looked up anew on each call, so replaced settings count at once. It returns a reference to one
// object, which is why callers may compare a find() from one call with the end() of another.
const nlohmann::json& Section() {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = SimulatedSdk::Settings().find("store");
  return it != SimulatedSdk::Settings().end() && it->is_object() ? *it : empty;
}

std::string Setting(const char* key, const char* fallback) {
  auto it = Section().find(key);
  return it != Section().end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The pointer leads into the settings themselves, so it must not be kept across a change of
// settings.
const nlohmann::json* Product(const std::string& id) {
  auto list = Section().find("products");
  if (list == Section().end() || !list->is_array()) return nullptr;
  for (const auto& p : *list)
    if (p.is_object() && p.value("productId", std::string()) == id) return &p;
  return nullptr;
}

// A product that is unknown or has no flag counts as consumable, and so is not restored once
// confirmed.
bool Consumable(const std::string& id) {
  const nlohmann::json* p = Product(id);
  return !p || p->value("consumable", true);
}

void Load() {
  StoreState& s = S();
  if (s.loaded) return;
  // Set before the read, so a missing or unreadable file means an empty store and is not tried
  // again until Reset.
  s.loaded = true;
  auto bytes = engine::SaveQueue::ReadAsSaved(SimulatedStore::OrdersFile());
  if (!bytes) return;
  // The false turns exceptions off: bad text gives a discarded value, which the is_object() test
  // below turns away.
  nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!j.is_object() || !j.contains("orders") || !j["orders"].is_array()) {
    engine::Log::Warning("SimSDK store: orders file unreadable; starting empty");
    return;
  }
  // Carrying the counter on keeps new ids apart from the saved ones, since orders are confirmed
  // and completed by id.
  s.nextId = j.value("nextId", int64_t{1});
  for (const auto& o : j["orders"])
    if (o.is_object())
      s.orders.push_back({o.value("orderId", ""), o.value("productId", ""), o.value("ext", ""), o.value("state", "")});
}

void Save() {
  nlohmann::json j;
  j["nextId"] = S().nextId;
  j["orders"] = nlohmann::json::array();
  for (const auto& o : S().orders)
    j["orders"].push_back({{"orderId", o.orderId}, {"productId", o.productId}, {"ext", o.ext}, {"state", o.state}});
  const std::string text = j.dump(1);
  std::error_code ec;
  fs::create_directories(fs::path(SimulatedStore::OrdersFile()).parent_path(), ec);
  engine::SaveQueue::Write(SimulatedStore::OrdersFile(), std::vector<uint8_t>(text.begin(), text.end()),
                           [](const engine::FileWriteResult& r) {
                             if (!r) engine::Log::Warning("SimSDK store: orders file not written: " + r.what);
                           });
}

// A missing argument, or one that is not text, reads as empty text.
std::string Text(std::span<const JavaValue> args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

// The restore flag travels as the text "True" or "False", not as a JSON boolean.
void SendResult(const std::string& code, const SimulatedStore::Order& o, bool restore = false) {
  nlohmann::json f = {{"code", code},
                      {"orderId", o.orderId},
                      {"productId", o.productId},
                      {"ext", o.ext},
                      {"restore", restore ? "True" : "False"}};
  JavaBridge::SendMessage(SimulatedSdk::kReceiver, "payResultCallBack", f.dump(), 1);
}

// Confirmed, cancelled and failed orders do not block a new purchase of the same product.
bool Unfinished(const std::string& productId) {
  for (const auto& o : S().orders)
    if (o.productId == productId && (o.state == "pending" || o.state == "paid")) return true;
  return false;
}

void PayTimersDue() {
  const double now = engine::Time::RealtimeSinceStartup();
  // Works on a copy because CompletePending erases from the timers while this loop runs; the id it
  // is handed must also outlive that erase.
  auto timers = S().timers;
  for (const auto& [id, at] : timers)
    if (now >= at) SimulatedStore::CompletePending(id);
}

// Pays timed pending orders as the frames pass; made with the first timer.
class SimStoreClock : public engine::Behaviour {
 public:
  void Update() override {
    if (!S().timers.empty()) PayTimersDue();
  }
};

void EnsureClock() {
  static engine::Ref<SimStoreClock> clock;
  if (clock.Get()) return;
  engine::GameObject* obj = engine::GameObject::Create("SimStoreClock");
  // Without this a scene change would take the clock away, and due orders would wait for the next
  // call of Handle.
  engine::Object::DontDestroyOnLoad(obj);
  clock = obj->AddComponent<SimStoreClock>();
}

}  // namespace

std::string SimulatedStore::OrdersFile() {
  return (fs::path(engine::Application::PersistentDataPath()) / "SimStoreOrders.json").string();
}

bool SimulatedStore::Handle(const std::string& name, std::span<const JavaValue> args, JavaValue& result) {
  static const char* const kMethods[] = {"getProductInfoStatic", "loadProductInfoStatic", "hasUnFinishOrderStatic",
                                         "newOrderInfoByGameStatic", "buySuccessCallBackFormUserStatic",
                                         "getFixOrdersByPlatStatic", "isNeedResotreStatic", "startRestoreStatic",
                                         "isSupportPayStatic"};
  bool known = false;
  for (const char* m : kMethods) known |= name == m;
  if (!known) return false;
  Load();
  // Done before the answer, so that it reflects orders whose time has come since the last frame.
  PayTimersDue();
  StoreState& s = S();
  if (name == "isSupportPayStatic") {
    auto it = Section().find("supportPay");
    result = it == Section().end() || !it->is_boolean() || it->get<bool>();
  } else if (name == "getProductInfoStatic") {
    // Unknown ids are skipped: for "a,b" with only b in the settings the answer is an array of
    // one, and with neither it is "[]".
    nlohmann::json out = nlohmann::json::array();
    std::stringstream skus(Text(args, 0));
    for (std::string sku; std::getline(skus, sku, ',');)
      if (const nlohmann::json* p = Product(sku)) out.push_back(*p);
    result = out.dump();
  } else if (name == "loadProductInfoStatic") {
    // Prices are known at once.
  } else if (name == "hasUnFinishOrderStatic") {
    result = Unfinished(Text(args, 0));
  } else if (name == "newOrderInfoByGameStatic") {
    Order o{"", Text(args, 0), Text(args, 1), ""};
    // Refused with code 4 and an empty order id; no number is used up and nothing is saved.
    if (Unfinished(o.productId)) {
      SendResult("4", o);
      return true;
    }
    o.orderId = "SIM-" + std::to_string(s.nextId++);
    // Any text other than the three tested below pays the order. Whatever the outcome, the order
    // is recorded and saved.
    const std::string outcome = Setting("outcome", "paid");
    if (outcome == "cancelled") {
      o.state = "cancelled";
      SendResult("1", o);
    } else if (outcome == "failed") {
      o.state = "failed";
      SendResult("2", o);
    } else if (outcome == "pending") {
      o.state = "pending";
      SendResult("3", o);
      auto secs = Section().find("pendingSeconds");
      // Without a positive time no timer is set. With 5 seconds, an order made at 12 is due at 17.
      if (secs != Section().end() && secs->is_number() && secs->get<double>() > 0) {
        s.timers.emplace_back(o.orderId, engine::Time::RealtimeSinceStartup() + secs->get<double>());
        EnsureClock();
      }
    } else {
      o.state = "paid";
      SendResult("0", o);
    }
    s.orders.push_back(o);
    Save();
  } else if (name == "buySuccessCallBackFormUserStatic") {
    for (auto& o : s.orders)
      if (o.orderId == Text(args, 0) && o.state == "paid") {
        o.state = "confirmed";
        Save();
        // The state is already "confirmed" here, so when the game confirms the repeated delivery
        // no paid order matches and no further repeat follows.
        auto repeat = Section().find("repeatDelivery");
        if (repeat != Section().end() && repeat->is_boolean() && repeat->get<bool>()) SendResult("0", o);
        break;
      }
  } else if (name == "getFixOrdersByPlatStatic") {
    // The state stays "paid", so each call delivers these orders again until the game confirms
    // them.
    for (const auto& o : s.orders)
      if (o.state == "paid") SendResult("0", o);
  } else if (name == "isNeedResotreStatic") {
    bool need = false;
    for (const auto& o : s.orders) need |= o.state == "confirmed" && !Consumable(o.productId);
    result = need;
  } else if (name == "startRestoreStatic") {
    int32_t count = 0;
    // Paid orders that were never confirmed are delivered here too, so the count can exceed the
    // number of confirmed lasting products.
    for (const auto& o : s.orders)
      if ((o.state == "confirmed" && !Consumable(o.productId)) || o.state == "paid") {
        SendResult("0", o, true);
        ++count;
      }
    JavaBridge::SendMessage(SimulatedSdk::kReceiver, "restoreFinishCallBack", nlohmann::json{{"count", count}}.dump(), 2);
  }
  return true;
}

void SimulatedStore::CompletePending(const std::string& orderId) {
  Load();
  StoreState& s = S();
  bool changed = false;
  for (auto& o : s.orders)
    if (o.state == "pending" && (orderId.empty() || o.orderId == orderId)) {
      o.state = "paid";
      SendResult("0", o);
      changed = true;
    }
  // Also drops the timer of an order that was not pending; left in place, it would come due again
  // on every frame.
  std::erase_if(s.timers, [&](const auto& t) { return orderId.empty() || t.first == orderId; });
  if (changed) Save();
}

std::vector<SimulatedStore::Order> SimulatedStore::Orders() {
  Load();
  return S().orders;
}

void SimulatedStore::Reset() { S() = StoreState{}; }
