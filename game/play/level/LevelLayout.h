#pragma once
// Level layout files: which file a level reads, and reading its records.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "game/shell/config/ConfigRows.h"

// The record form of a layout file.
enum class LayoutForm { A, B, Wbj };

struct LayoutFileChoice {
  std::string path;
  // The number in the file name: what a built board is compared with.
  int32_t loadLevelId = 0;
  LayoutForm form = LayoutForm::B;
};

// The file of a normal level in layout variant `levelType`.
LayoutFileChoice ChooseLayoutFile(int32_t levelType, int32_t levelId);
// The file of a level of the gates-and-pedestrians mode.
LayoutFileChoice ChooseWbjLayoutFile(int32_t levelId);

// The records of one layout text in file order, duplicates of an id dropped
// (the first stays). `error` is set when the text cannot be read at all; a
// text without "Datas" gives no records and no error.
template <class T>
struct LayoutRecords {
  std::vector<T> records;
  std::vector<int32_t> duplicateIds;
  std::string error;
  bool ok() const { return error.empty(); }
};

// A missing text (none) logs "配置不存在" and gives no records.
LayoutRecords<LevelGenerateRuleBConfig> ReadLayoutB(const std::optional<std::string>& text);
LayoutRecords<LevelGenerateRuleConfig> ReadLayoutA(const std::optional<std::string>& text);
LayoutRecords<WbjLevelGenerateRuleConfig> ReadLayoutWbj(const std::optional<std::string>& text);

// A B-form `pos`: "x;z" on the ground plane. Anything that does not split into
// two parts is (0, 0); two parts that are not both numbers are none.
std::optional<engine::Vector3> ParseLayoutPos(std::string_view text);
// A `rot` of three numbers "x;y;z" in degrees; none otherwise.
std::optional<engine::Vector3> ParseLayoutRot(std::string_view text);
