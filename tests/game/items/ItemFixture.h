#pragma once
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemServices.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

namespace itemtest {

// Records the messages of the item system and the change reports, in order,
// as "name(arg,arg)".
class MessageLog {
 public:
  // Listens from now on (after the bus was reset).
  void Attach() {
    for (const char* name : {"Item_ItemChange", "ItemUI_RefreshStore", "ItemUI_ProductReward", "ItemUI_ProductReset",
                             "ItemGet_Coin", "ItemUI_RefreshUserItem", "ItemGet_ConsumableItem ",
                             "ItemGet_PrivilegeNoAD", "Level_LevelContinue"}) {
      const std::string n = name;
      GameFrame::MsgDispatcher::AddEventListener(n, [this, n](const GameFrame::MsgArgs* a) { Record(n, a); });
    }
    GameFrame::CommonMsgDispatcher::AddEventListener(
        "CommonModule_ExtRefresh", [this](const GameFrame::MsgArgs* a) { Record("CommonModule_ExtRefresh", a); });
  }
  void Record(const std::string& name, const GameFrame::MsgArgs* args) {
    std::string s = name + "(";
    if (args) {
      for (size_t i = 0; i < args->size(); ++i) {
        if (i) s += ",";
        s += Text((*args)[i]);
      }
    }
    lines.push_back(s + ")");
  }
  static std::string Text(const std::any& a) {
    if (auto* v = std::any_cast<int32_t>(&a)) return std::to_string(*v);
    if (auto* v = std::any_cast<int64_t>(&a)) return std::to_string(*v) + "L";
    if (auto* v = std::any_cast<const GameItemConfig*>(&a)) return "row" + std::to_string((*v)->id);
    if (auto* v = std::any_cast<std::string>(&a)) return *v;
    return "?";
  }
  std::vector<std::string> lines;
};

// A headless engine on temporary folders with the item record in the pool
// and small item tables; neighbours are added by each test.
class ItemFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("player");
    GameFrame::GamePath::Instance().FindMineGamePath();
    GameFrame::RandomHelper::Seed(7);
    messages.Attach();
    AddItem(1000, 1, 0);
    AddItem(1004, 1, 4);
    AddItem(1005, 1, 4);
    AddItem(1006, 1, 4);
    AddItem(1007, 1, 4);
    AddItem(1009, 1, 4);
    AddItem(1101, 1, 7);
    AddItem(3001, 1, 3, 1003);
    AddItem(140100, 1, 8);
    AddItem(2000, 1, 1);  // gems, a plain counted item
    Load();
    GlobalItemManager::Instance().ReportDel = [this](int32_t id, int64_t change, int32_t third) {
      messages.lines.push_back("ReportDel(" + std::to_string(id) + "," + std::to_string(change) + ")");
    };
  }
  void TearDown() override {
    services.Clear();
    ResetProgramState();
  }

  static void AddItem(int32_t id, int32_t type1, int32_t type2, int32_t paramInt = 0) {
    GameItemConfig row;
    row.id = id;
    row.type1 = type1;
    row.type2 = type2;
    row.paramInt = paramInt;
    ItemConfigMgr::Instance().dicGameItem.Add(row, id);
  }
  // (Re)creates the item record from its file, as a start of the game does.
  void Load() {
    GameFrame::DataManagerPool::Instance().ResetForTests();
    GameFrame::DataManagerPool::Instance().SetFullInitialization(true);
    GameFrame::DataManagerPool::Instance().OnInit();
    items = ItemManager::Instance();
    ASSERT_NE(items, nullptr);
  }
  // A new, empty record (the file is replaced by the next save).
  void Fresh() {
    Load();
    items->UpdateDataCallBack("");
  }
  GlobalItemManager& Api() { return GlobalItemManager::Instance(); }

  testsupport::EngineHarness harness;
  GameFrame::ManualWallClock clock{GameFrame::DateTime::FromCivil(2026, 3, 4, 10)};
  GameFrame::ScopedWallClock useClock{clock};
  MessageLog messages;
  testsupport::ServiceUse services;
  ItemManager* items = nullptr;
};

}  // namespace itemtest
