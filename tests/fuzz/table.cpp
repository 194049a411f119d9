// Configuration tables through both readers (the lean one and the object
// mapper), in every form the table reader offers.
#include "framework/data/ConfigRead.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzztable {

// Defines a row type with a wide mix of fields, among them an enum, a narrow integer, an optional
// and nested lists, and registers them for the readers. Each input becomes the text of a shared
// source, and every reader then loads it in a separate Try, so a table refused by one still
// reaches the next.
enum class Kind : int32_t { A, B };

struct Row : GameFrame::BaseConfig {
  int32_t id = 0;
  std::string name;
  float price = 0;
  int64_t big = 0;
  uint16_t small = 0;
  bool flag = false;
  Kind kind = Kind::A;
  std::vector<int32_t> tags;
  std::optional<double> ratio;
  std::vector<GameFrame::BaseConfig::ListArrayInt> lists;
  GameFrame::BaseConfig::ListArrayString words;
  GameFrame::ConfigKey UniqueID() const override { return int64_t(id); }
  static constexpr const char* TableName = "FuzzRow";
};
CONFIG_FIELDS(Row, id, name, price, big, small, flag, kind, tags, ratio, lists, words)

}  // namespace fuzztable

namespace {

class OneText : public GameFrame::IConfigTextSource {
 public:
  std::string text;
  // The requested name is ignored, so whichever table a reader asks for, it gets the current
  // input.
  std::optional<std::string> LoadText(std::string_view) override { return text; }
};

// Table readers throw to their caller for a malformed table: that is their contract.
template <class F>
void Try(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using namespace GameFrame;
  // Registered once and kept, because ConfigRead holds the same object: later inputs only replace
  // its text.
  static auto source = [] {
    auto s = std::make_shared<OneText>();
    ConfigRead::SetConfigRes(s);
    return s;
  }();
  source->text.assign(fuzz::Text(data, size));
  using fuzztable::Row;
  Try([] {
    ConfigDict<Row> dict;
    ConfigRead::readConfig(dict);
    size_t n = 0;
    // The comparison adds 1 for each entry whose key finds a row with the same id, so a table of 3
    // rows must end with n at 3. Require aborts instead of throwing, so Try can't swallow a
    // mismatch.
    for (const auto& [key, row] : dict) n += dict.at(key).id == row.id;
    fuzz::Require(n == dict.size());
  });
  Try([] {
    ConfigDict<Row> dict;
    ConfigRead::readConfigByEngineJson(dict);
  });
  Try([] { (void)ConfigRead::readConfigVByEngineJson<Row>(); });
  Try([] { (void)ConfigRead::LoadConfigList<Row>("FuzzRow"); });
  Try([] {
    ConfigDict<float> lengths;
    ConfigRead::readOnceAudioConfig(lengths);
  });
  Try([&] { (void)nlohmann::json::parse(source->text).get<std::vector<Row>>(); });
  return 0;
}
