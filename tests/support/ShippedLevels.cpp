/*
 * Boots a game over the shipped content once, copies its tables, and pulls the layout text of the
 * chosen level rows through that game's own loader. The result is cached for the process, while
 * the global configuration is cleared again before the booted game goes away. The board area takes
 * a shorter way: it is parsed straight from the scene file without a game.
 */
#include "tests/support/ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/Asset.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/Startup.h"
#include "game/play/level/LevelLayout.h"
#include "tests/support/GameHarness.h"

namespace testsupport {

std::string ShippedContentDir() {
  const char* root = std::getenv("CARPARK_SOURCE_DIR");
  return root ? std::string(root) + "/content" : std::string("content");
}

BoardArea ShippedBoardArea() {
  BoardArea area;
  std::ifstream in(ShippedContentDir() + "/GameScene.scene");
  // A std::function because the lambda has to call itself for the children.
  std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
    if (node.value("name", "") == "Level" && node.contains("position")) area.rootZ = node["position"][2].get<float>();
    for (const auto& c : node.value("children", nlohmann::json::array())) find(c);
  };
  try {
    find(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    // The test is marked as failed but goes on, with the area's default values where nothing was
    // read.
    ADD_FAILURE() << "GameScene.scene unreadable: " << e.what();
  }
  return area;
}

// Both ends belong to the range: 10011 and 10050 give 2, while 10010 and 10051 give 1.
int32_t VariantOfRow(int32_t levelRow) { return levelRow >= 10011 && levelRow <= 10050 ? 2 : 1; }

std::optional<std::string> LoadTextThroughGame(GameHarness& game, const std::string& path) {
  std::optional<std::string> out;
  bool done = false;
  GameFrame::ResLoadHelper::LoadAsset(path, [&](GameFrame::ResourcesInfo* entry) {
    std::shared_ptr<engine::TextAsset> text;
    if (entry) text = std::dynamic_pointer_cast<engine::TextAsset>(entry->mainObject());
    if (text) out = text->Text();
    // Set for a missing asset too, so the wait below ends and the result stays empty.
    done = true;
  });
  EXPECT_TRUE(game.StepUntil([&] { return done; })) << path;
  return out;
}

const ShippedLevels& ReadShippedLevels() {
  static std::optional<ShippedLevels> shipped = [] {
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Shipped;
    GameHarness game(o);
    EXPECT_TRUE(game.LoadScene(kStartSceneName));
    EXPECT_TRUE(game.StepUntil([] { return ConfigMgr::Instance().IsInitialize(); })) << "the tables were not read";
    // Takes a copy of the tables, because the shared instance is cleared further down.
    ShippedLevels s{ConfigMgr::Instance(), {}, {}};
    for (const char* fault : {"配置文件不存在", "中有相同键", "读取失败", "配置字段["})
      if (game.Log().Contains(fault)) s.bootErrors.push_back(fault);
    for (const auto& [key, row] : s.tables.dicLevel) {
      // Row 10005 is above 10000 with variant 1, so it is skipped; row 10011 has variant 2 and is
      // kept.
      if (row->id > 10000 && VariantOfRow(row->id) != 2) continue;
      const LayoutFileChoice choice = ChooseLayoutFile(VariantOfRow(row->id), row->id);
      LayoutFile f;
      f.folder = choice.path.substr(0, choice.path.find('/'));
      f.number = choice.loadLevelId;
      f.levelRow = row->id;
      f.text = LoadTextThroughGame(game, choice.path);
      s.files.push_back(std::move(f));
    }
    ConfigMgr::ConfigClear();
    GameFrame::ConfigRead::Reset();
    return std::optional<ShippedLevels>(std::move(s));
  }();
  return *shipped;
}

}  // namespace testsupport
