/*
 * Checks the loaded tables rule by rule and collects a message for each broken one, going on after
 * a failure so that a single run shows as much as possible. The checks are independent of each
 * other and share just the tables, the platform and the message list. A check leaves early only
 * where the row it needs is missing. Several of them count along while iterating, so they depend
 * on the tables' iteration order as well as on the ids.
 */
#include "tests/support/TableLint.h"

#include <algorithm>
#include <set>

#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/shell/config/ConfigMgr.h"

namespace testsupport {
namespace {

constexpr int32_t kFirstVariantRow = 10001;  // variant rows of a base level start here
constexpr int32_t kMaxColours = 8;
constexpr int32_t kSkinItemType2 = 3;

class Lint {
 public:
  // Keeps references to both managers, so they must outlive this object.
  Lint(const ConfigMgr& t, const ItemConfigMgr& i, int platform) : t_(t), items_(i), platform_(platform) {}

  std::vector<std::string> Run() {
    Parking();
    Models();
    Levels();
    Colours();
    Heads();
    Skins();
    Banks();
    Construction();
    Process();
    // Moves the messages out, so an object is good for one run.
    return std::move(out_);
  }

 private:
  void Fail(const std::string& table, const std::string& what) { out_.push_back(table + ": " + what); }

  // Spot ids are the places of the saved spot list, so they run 1..N in order.
  void Parking() {
    int32_t expect = 1, vip = 0, ad = 0, pass = 0;
    bool firstIsVip = false;
    for (const auto& [key, row] : t_.dicParkingCar) {
      if (row->id != expect) Fail("ParkingCarConfig", "spot " + std::to_string(row->id) + " where " +
                                                          std::to_string(expect) + " belongs");
      // Counts rows and does not resynchronise after a gap: ids 1, 2, 4, 5 report 4 where 3
      // belongs and then 5 where 4 belongs.
      ++expect;
      if (row->unlockType == 3) {
        ++vip;
        if (row->id == 1) firstIsVip = true;
      }
      if (row->unlockType == 2) ++ad;
      if (row->unlockType == 1) {
        ++pass;
        if (row->unlock_condition < 1) Fail("ParkingCarConfig", "level-pass spot without a level");
      }
    }
    // Both parts are needed: the count rules out a second VIP spot, the flag rules out a single
    // one at another place.
    if (vip != 1 || !firstIsVip) Fail("ParkingCarConfig", "spot 1 must be the only VIP spot");
    if (ad != 1) Fail("ParkingCarConfig", "one ad spot expected, found " + std::to_string(ad));
    if (pass != 1) Fail("ParkingCarConfig", "one level-pass spot expected, found " + std::to_string(pass));
  }

  void Models() {
    // Sizes 1 to 5 must each have a model with at least one seat; a missing size is reported
    // without looking at seats.
    for (int32_t size = 1; size <= 5; ++size) {
      auto it = t_.CarSizeDic.find(size);
      if (it == t_.CarSizeDic.end()) Fail("SceneModelConfig", "no car model of size " + std::to_string(size));
      else if (it->second->seatCount < 1) Fail("SceneModelConfig", "car model of size " + std::to_string(size) +
                                                                       " has no seats");
    }
    for (const auto& [key, row] : t_.dicSceneModel)
      if (row->model_tp >= 1 && row->model_tp <= 3 && row->car_size != 0)
        Fail("SceneModelConfig", "port or barrier model " + std::to_string(row->model_id) + " has a car size");
  }

  void Levels() {
    int32_t n = 0;
    for (const auto& [key, row] : t_.dicLevel) {
      // Variant rows are passed over before the counter moves, so they leave no gap in the base
      // numbering.
      if (row->id >= kFirstVariantRow) continue;
      // After the loop n is the number of base levels, which the setting checks below use as their
      // upper bound.
      if (row->id != ++n) Fail("LevelConfig", "level " + std::to_string(row->id) + " where " + std::to_string(n) +
                                                  " belongs");
      if (row->reward <= 0) Fail("LevelConfig", "level " + std::to_string(row->id) + " rewards nothing");
    }
    if (n == 0) Fail("LevelConfig", "no base levels");
    const auto& s = t_.settingConfig;
    if (!s) {
      Fail("SettingConfig", "missing");
      // The checks that follow read through this pointer, so they can't run without the row.
      return;
    }
    // With 100 base levels the accepted values are 1 to 99; with a single base level no value
    // passes.
    if (s->Looplevel < 1 || s->Looplevel > n - 1)
      Fail("SettingConfig", "Looplevel " + std::to_string(s->Looplevel) + " outside 1.." + std::to_string(n - 1));
    const IntList& news = s->UnlockNewsOnLevel;
    // The size is tested first, so front and back are never called on an empty list.
    if (news.size() != 3 || !std::is_sorted(news.begin(), news.end()) || news.front() < 1 || news.back() > n)
      Fail("SettingConfig", "UnlockNewsOnLevel must be three rising levels within 1.." + std::to_string(n));
  }

  void Colours() {
    if (t_.dicColor.empty() || t_.dicColor.size() > static_cast<size_t>(kMaxColours))
      Fail("ColorConfig", std::to_string(t_.dicColor.size()) + " colours, 1.." + std::to_string(kMaxColours) +
                              " expected");
  }

  void Heads() {
    if (!FindRow(t_.dicHead, 1)) Fail("HeadConfig", "no head 1");
  }

  // The rotation steps from one environment skin id to the next, so its skins
  // are consecutive from the old default; every skin's item grants that skin.
  void Skins() {
    for (int32_t id : {1001, 1010, 2001, 2013, 2014, 2015})
      if (!FindRow(t_.dicSkinMall, id)) Fail("SkinMallConfig", "no skin " + std::to_string(id));
    int32_t next = 2001;
    for (const auto& [key, row] : t_.dicSkinMall) {
      // Skin 2013 is left out of the rotation even when its type and unlock type would match, so
      // it takes no number in the sequence.
      const bool rotates = row->skin_tp == 2 && row->skin_id != 2013 &&
                           (row->skin_unlock_tp == -1 || row->skin_unlock_tp == 1);
      // The counter moves only for rotating rows, since && skips the increment otherwise, and it
      // moves on a mismatch too. Hence the message's next - 1: after 2001 and 2002, a row 2004 is
      // compared with 2003 and reported as standing where 2003 belongs.
      if (rotates && row->skin_id != next++)
        Fail("SkinMallConfig", "rotation skin " + std::to_string(row->skin_id) + " where " +
                                   std::to_string(next - 1) + " belongs");
      // Applies to every row, rotating or not: the item must exist, be of the skin type and carry
      // this skin's id as its parameter.
      const GameItemConfig* item = items_.dicGameItem.Find(row->itemID);
      if (!item || item->type2 != kSkinItemType2 || item->paramInt != row->skin_id)
        Fail("SkinMallConfig", "skin " + std::to_string(row->skin_id) + " item " + std::to_string(row->itemID) +
                                   " does not grant it");
    }
  }

  // A deposit adds whole steps, so the bank's points must fall on them.
  void Banks() {
    for (int32_t level = 1; level <= 5; ++level) {
      auto row = FindRow(t_.dicPiggyBank, level);
      const std::string name = "bank " + std::to_string(level);
      if (!row) {
        Fail("PiggyBankConfig", "no " + name);
        continue;
      }
      const int32_t step = row->eveAddGold;
      // The test for a step below 1 comes first and keeps the remainders from dividing by zero.
      // With a step of 10, a buy point of 100 and a maximum of 200 pass, while a buy point of 95
      // fails.
      if (step < 1 || row->canBuyPoint % step != 0 || row->maxSavePoint % step != 0 ||
          row->canBuyPoint > row->maxSavePoint)
        Fail("PiggyBankConfig", name + " points off the steps of " + std::to_string(step));
      const GameProductConfig* product = items_.dicGameProduct.Find(row->productID);
      if (!product) {
        Fail("PiggyBankConfig", name + " product " + std::to_string(row->productID) + " missing");
        // The item is found through the product, so without a product there is nothing further to
        // check for this bank.
        continue;
      }
      // The window buys only a product whose item is this bank's, and only that item pays the bank.
      const GameItemConfig* item = items_.dicGameItem.Find(product->itemId);
      // A missing item ends the condition at once, before its fields are read.
      if (!item || item->type1 != ItemConst::Type1_Package || item->type2 != ItemConst::Type2_PiggyBankPackage ||
          item->paramInt != level || product->itemCount != 1)
        Fail("PiggyBankConfig", name + " product " + std::to_string(row->productID) + " does not pay that bank");
    }
  }

  void Construction() {
    const auto& args = t_.sceneConstructionArgsConfig;
    if (!args) Fail("SceneConstructionArgsConfig", "missing");
    else if (args->CostPerSec < 1) Fail("SceneConstructionArgsConfig", "CostPerSec below 1");
    // Scene ids start at 0, unlike spots and levels. The counter also gives the number of rows, so
    // 0 after the loop means the table is empty.
    int32_t expect = 0;
    for (const auto& [key, row] : t_.dicSceneConstruction) {
      const std::string name = "scene " + std::to_string(row->ID);
      if (row->ID != expect++) Fail("SceneConstructionConfig", name + " out of the order 0..N-1");
      // Costs and components are matched by count, so a scene with three components needs exactly
      // three costs, and none may be empty.
      if (row->Cost.empty() || row->Cost.size() != row->Components.size())
        Fail("SceneConstructionConfig", name + " needs one cost per stage");
      for (int32_t c : row->Cost)
        if (c <= 0) Fail("SceneConstructionConfig", name + " has a stage that costs nothing");
    }
    if (expect == 0) Fail("SceneConstructionConfig", "no scenes");
  }

  void Process() {
    auto channel = FindRow(t_.dicProcesChannel, platform_);
    if (!channel) {
      Fail("ProcesChannelConfig", "no row for platform " + std::to_string(platform_));
      return;
    }
    // All five process ids of the platform's row must resolve, the one for no test group included.
    for (int32_t id : {channel->noAB, channel->channelA, channel->channelB, channel->channelC, channel->channelD})
      if (!FindRow(t_.dicProcess, id)) Fail("ProcessConfig", "no process " + std::to_string(id));
  }

  const ConfigMgr& t_;
  const ItemConfigMgr& items_;
  int platform_;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> LintTables(const ConfigMgr& tables, const ItemConfigMgr& items, int releasePlatform) {
  // The temporary checker lives until the end of this statement, long enough for its messages to
  // be moved into the result.
  return Lint(tables, items, releasePlatform).Run();
}

}  // namespace testsupport
