#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/data/BaseConfig.h"
#include "framework/data/ConfigTextSource.h"
#include "framework/data/ELangType.h"

namespace GameFrame {

// A row of the built-in table "Config/GFLanguageConfig". Twenty columns; the
// JSON keys are the field names.
struct GFLanguageConfig : BaseConfig {
  std::string id;
  std::string ZH_CN, ZH_TW, EN, JA, KO, RU, SP, Fr, Po, Ge, It, Ma, In, Th, Vi, PL, Tr, Sv, Ro, Ni;
  ConfigKey UniqueID() const override { return id; }
};
void from_json(const nlohmann::json& j, GFLanguageConfig& row);

// The framework's own texts, usable before (or without) the game's language
// table: a fixed grid of 18 texts in five languages and the small built-in
// keyed table. Both follow LangModule::LangTypeStatic.
class GameFrameLang {
 public:
  enum class GameFrameLangKey {
    VideoNoReady = 0,
    AntiAddictionTips = 1,
    BuyFailed = 2,
    UnFinishOrderTips = 3,
    True = 4,
    Fasle = 5,
    IapRestoreSuc = 6,
    IapBuySuc = 7,
    TimeOutTipes = 8,
    Evaluate_Title = 9,
    Evaluate_unLike = 10,
    Evaluate_wait = 11,
    Evaluate_GoEvaluate = 12,
    Login_Reconnect = 13,
    Iap_ContinueBuy = 14,
    Login_GoLogin = 15,
    Login_LoginTimeOut = 16,
    Iap_UserTourist = 17,
  };
  // Columns ZH_CN, ZH_TW, EN, JA, KO.
  static const std::array<std::array<std::string_view, 5>, 18> LangList;

  // The grid cell in the current language (EN beyond the five columns); empty outside the grid.
  static std::string Get(GameFrameLangKey key);
  // The keyed table's text; the key itself when it has no row.
  static std::string Get(std::string_view key, ELangType lang);
  // The same in the current language, with every backslash-n made a line break.
  static std::string Get(std::string_view key);

  // The engine's built-in resources, where "Config/GFLanguageConfig" ships.
  static void SetBuiltinResources(std::shared_ptr<IConfigTextSource> resources);
  // Forgets the loaded table; the next keyed lookup loads it again.
  static void ResetForTests();
};

}  // namespace GameFrame
