/*
 * Test implementations of five services the item code calls, with answers the tests choose. A test
 * registers a double with ServiceUse, sets its public fields to steer what the item code is told,
 * and compares the lines the calls leave behind. Questions such as HasFreeParking write nothing,
 * so the log shows effects and not checks. The log is borrowed by reference and must outlive the
 * double.
 */
#pragma once
#include <set>
#include <string>
#include <vector>

#include "game/items/ItemServices.h"

namespace itemtest {

// Neighbour doubles; each writes its calls into the shared log, so a test
// sees calls and messages in one order.
struct FakeSkins : ISkinService {
  explicit FakeSkins(std::vector<std::string>& log) : log(log) {}
  bool IsSkinOwned(int32_t id) override { return owned.count(id) != 0; }
  // Also records ownership, so a later IsSkinOwned for the same id answers true and a repeated
  // grant can be tested.
  void UnlockSkin(int32_t id) override {
    owned.insert(id);
    log.push_back("UnlockSkin(" + std::to_string(id) + ")");
  }
  // Type 6 makes the item code treat the skin as automatic rotation; other ids get 1, a fixed
  // skin.
  int32_t SkinUnlockType(int32_t id) override { return id == autoSkin ? 6 : 1; }
  void SetEnvAutoSwitch(bool a) override { log.push_back(std::string("SetEnvAutoSwitch(") + (a ? "auto" : "fixed") + ")"); }
  void UseSkin(int32_t id) override { log.push_back("UseSkin(" + std::to_string(id) + ")"); }
  std::vector<std::string>& log;
  std::set<int32_t> owned;
  int32_t autoSkin = 2099;
};

struct FakeLevel : ILevelPlayService {
  explicit FakeLevel(std::vector<std::string>& log) : log(log) {}
  bool IsInDailyChallenge() override { return daily; }
  bool HasFreeParking() override { return freeParking; }
  bool IsUsingProp() override { return usingProp; }
  bool CheckUseRefreshCarProp() override { return canRefresh; }
  bool CheckUseSortPersonColorProp() override { return canSort; }
  // to_string turns the bool into 0 or 1 and the kind is written as its number, as in
  // "SetUsingItem(1,3)" for sorting.
  void SetUsingItem(bool u, PropKind k) override {
    log.push_back("SetUsingItem(" + std::to_string(u) + "," + std::to_string(static_cast<int>(k)) + ")");
  }
  void RefreshCarColorProp() override { log.push_back("RefreshCarColorProp"); }
  void SortPersonColorProp() override { log.push_back("SortPersonColorProp"); }
  void ShowLevelEffect(int32_t id) override { log.push_back("ShowLevelEffect(" + std::to_string(id) + ")"); }
  void ShowTip(const std::string& key) override { log.push_back("ShowTip(" + key + ")"); }
  void ContinueGame(bool ad) override { log.push_back("ContinueGame(" + std::to_string(ad) + ")"); }
  void ShowLevelHud() override { log.push_back("ShowLevelHud"); }
  void UnlockAdParking() override { log.push_back("UnlockAdParking"); }
  void ContinueDailyChallenge() override { log.push_back("ContinueDailyChallenge"); }
  std::vector<std::string>& log;
  // With these defaults nothing in the level stands in the way of a prop, so a test changes just
  // the condition it is about.
  bool daily = false;
  bool freeParking = true;
  bool usingProp = false;
  bool canRefresh = true;
  bool canSort = true;
};

struct FakeActivity : IActivityItemService {
  explicit FakeActivity(std::vector<std::string>& log) : log(log) {}
  void AddPassFuel(int64_t n) override { log.push_back("AddPassFuel(" + std::to_string(n) + ")"); }
  // Reports success each time; the amount is kept in the log line alone.
  bool AddWeeklyLiveness(int64_t n) override {
    log.push_back("AddWeeklyLiveness(" + std::to_string(n) + ")");
    return true;
  }
  std::vector<std::string>& log;
};

struct FakeTimer : ITimerOfferService {
  explicit FakeTimer(std::vector<std::string>& log) : log(log) {}
  // Takes a point in time in milliseconds, not a duration.
  void SetNoADEndTime(int64_t ms) override { log.push_back("SetNoADEndTime(" + std::to_string(ms) + ")"); }
  void SetOpenForeverNoAD() override { log.push_back("SetOpenForeverNoAD"); }
  void GreateValueGiftStart() override { log.push_back("GreateValueGiftStart"); }
  void EndGreateValueGiftAct() override { log.push_back("EndGreateValueGiftAct"); }
  std::vector<std::string>& log;
};

struct FakePurchase : IPurchaseService {
  explicit FakePurchase(std::vector<std::string>& log) : log(log) {}
  // Only notes the request and delivers nothing, so a test plays the delivery itself through
  // BuyProduct. An empty text shows as two commas in a row.
  void RequestBuyProduct(const std::string& key, const std::string& text, int32_t count, int32_t flag) override {
    log.push_back("RequestBuyProduct(" + key + "," + text + "," + std::to_string(count) + "," + std::to_string(flag) + ")");
  }
  std::vector<std::string>& log;
};

}  // namespace itemtest
