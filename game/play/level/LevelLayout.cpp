/*
 * Picks the layout file for a level and turns its text into records and vectors. A Choose function
 * gives the path, the number used in it and the form; the matching ReadLayout function then parses
 * text the caller has loaded, since nothing here opens files. Read failures come back in the
 * result's error field rather than as exceptions. The position and rotation parsers handle
 * semicolon-separated text on their own.
 */
#include "game/play/level/LevelLayout.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/storage/NumberField.h"
#include "game/shell/config/ConfigRowFields.h"

using GameFrame::CLog;

namespace {

std::string Numbered(const char* folder, int32_t number) {
  return std::string(folder) + "/Config/LevelGenerateRule" + std::to_string(number) + "Config.bytes";
}

template <class T>
LayoutRecords<T> ReadLayout(const std::optional<std::string>& text) {
  LayoutRecords<T> out;
  if (!text) {
    CLog::Error("配置不存在");
    out.error = "layout text missing";
    return out;
  }
  const auto brace = text->find('{');
  if (brace == std::string::npos) {
    out.error = "layout text holds no object";
    return out;
  }
  GameFrame::UnSerialization<T> wrapped;
  try {
    // Parsing starts at the first brace, so a prefix such as a byte order mark is skipped. Text
    // after the object must still be valid JSON input, or the whole layout is refused.
    nlohmann::json::parse(std::string_view(*text).substr(brace)).get_to(wrapped);
  } catch (const std::exception& e) {
    out.error = std::string("layout text unreadable: ") + e.what();
    return out;
  }
  // An object without Datas is an empty layout, not an error.
  if (!wrapped.Datas) return out;
  std::unordered_set<int32_t> seen;
  for (T& record : *wrapped.Datas) {
    // The first record with an id wins; later ones are logged, listed in duplicateIds and dropped,
    // while reading goes on.
    if (!seen.insert(record.id).second) {
      CLog::Error("表中有相同键:" + std::to_string(record.id));
      out.duplicateIds.push_back(record.id);
      continue;
    }
    out.records.push_back(std::move(record));
  }
  return out;
}

std::optional<float> Number(std::string_view part) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  return GameFrame::numberfield::FromText<float>(part);
}

// Empty parts are kept, so "1;2;" gives three parts and fails a check for two. The views point
// into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t semi = text.find(';', start);
    parts.push_back(text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
    if (semi == std::string_view::npos) return parts;
    start = semi + 1;
  }
}

}  // namespace

// Types 2 and 3 use their own folders only within their id ranges, with the offset removed: type
// 2, level 10011 gives LevelsCConfig and number 11. Outside the range, as with type 2 and level
// 10051, the B folder is used with the full id.
LayoutFileChoice ChooseLayoutFile(int32_t levelType, int32_t levelId) {
  if (levelType == 0) return {Numbered("LevelsAConfig", levelId), levelId, LayoutForm::A};
  if (levelType == 2 && levelId >= 10011 && levelId <= 10050)
    return {Numbered("LevelsCConfig", levelId - 10000), levelId - 10000, LayoutForm::B};
  if (levelType == 3 && levelId >= 20002 && levelId <= 20010)
    return {Numbered("LevelsDConfig", levelId - 20000), levelId - 20000, LayoutForm::B};
  return {Numbered("LevelsBConfig", levelId), levelId, LayoutForm::B};
}

LayoutFileChoice ChooseWbjLayoutFile(int32_t levelId) {
  return {Numbered("LevelsWbjConfig", levelId), levelId, LayoutForm::Wbj};
}

LayoutRecords<LevelGenerateRuleBConfig> ReadLayoutB(const std::optional<std::string>& text) {
  return ReadLayout<LevelGenerateRuleBConfig>(text);
}
LayoutRecords<LevelGenerateRuleConfig> ReadLayoutA(const std::optional<std::string>& text) {
  return ReadLayout<LevelGenerateRuleConfig>(text);
}
LayoutRecords<WbjLevelGenerateRuleConfig> ReadLayoutWbj(const std::optional<std::string>& text) {
  return ReadLayout<WbjLevelGenerateRuleConfig>(text);
}

// The two numbers are x and z, with y fixed at 0: "3;-2" gives (3, 0, -2). A wrong number of parts
// yields the origin, whereas two parts with an unreadable number yield nullopt.
std::optional<engine::Vector3> ParseLayoutPos(std::string_view text) {
  const auto parts = Split(text);
  if (parts.size() != 2) return engine::Vector3(0, 0, 0);
  const auto x = Number(parts[0]);
  const auto z = Number(parts[1]);
  if (!x || !z) return std::nullopt;
  return engine::Vector3(*x, 0, *z);
}

// Needs exactly three readable numbers; unlike the position parser, a wrong number of parts gives
// nullopt here, not zeros.
std::optional<engine::Vector3> ParseLayoutRot(std::string_view text) {
  const auto parts = Split(text);
  if (parts.size() != 3) return std::nullopt;
  const auto x = Number(parts[0]);
  const auto y = Number(parts[1]);
  const auto z = Number(parts[2]);
  if (!x || !y || !z) return std::nullopt;
  return engine::Vector3(*x, *y, *z);
}
