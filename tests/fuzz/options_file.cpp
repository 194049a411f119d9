// The options file "UserData.txt" through the framework's lenient JSON reader.
#include "framework/storage/Json.h"
#include "framework/storage/UserDataPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Shapes {
  std::vector<int32_t> Ints;
  std::map<std::string, double> Ratios;
  std::map<int32_t, std::string> Names;
  std::optional<int64_t> Big;
  bool Flag = false;
  GF_JSON_FIELDS(GameFrame::JsonField("Ints", &Shapes::Ints), GameFrame::JsonField("Ratios", &Shapes::Ratios),
                 GameFrame::JsonField("Names", &Shapes::Names), GameFrame::JsonField("Big", &Shapes::Big),
                 GameFrame::JsonField("Flag", &Shapes::Flag))
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using GameFrame::Json;
  const std::string_view text = fuzz::Text(data, size);
  (void)Json::ToObject(text);
  (void)Json::ToObject<Shapes>(text);
  if (auto prefs = Json::ToObject<GameFrame::UserData>(text)) {
    // What was read is written and read again as the same list.
    auto again = Json::ToObject<GameFrame::UserData>(Json::ToJson(*prefs));
    fuzz::Require(again.has_value() && again->UserDataList.size() == prefs->UserDataList.size());
  }
  return 0;
}
