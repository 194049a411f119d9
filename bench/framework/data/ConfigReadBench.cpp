/*
 * Times reading a generated table of about ten megabytes, once through ConfigRead into typed rows
 * and once through the JSON parser alone. The text is built in memory before the loop and OneText
 * hands it to the reader, so no disk access is measured. Both report bytes per second over the
 * same text.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/data/ConfigRead.h"

namespace benchcfg {

struct TenFieldRow : GameFrame::BaseConfig {
  int id = 0;
  std::string name;
  int level = 0;
  float weight = 0;
  std::string icon;
  int price = 0;
  double rate = 0;
  std::vector<int> rewards;
  bool locked = false;
  std::string desc;
  GameFrame::ConfigKey UniqueID() const override { return int64_t(id); }
};
// These names are also the keys MakeTable writes into each row.
CONFIG_FIELDS(TenFieldRow, id, name, level, weight, icon, price, rate, rewards, locked, desc)

}  // namespace benchcfg

namespace {

class OneText : public GameFrame::IConfigTextSource {
 public:
  explicit OneText(std::string t) : text(std::move(t)) {}
  // Ignores the name asked for and returns a copy of the whole text.
  std::optional<std::string> LoadText(std::string_view) override { return text; }
  std::string text;
};

// About `bytes` of rows in the object form the game ships.
std::string MakeTable(size_t bytes) {
  // The text opens with a UTF-8 byte order mark, so the JSON starts at the fourth byte.
  std::string s = "\xEF\xBB\xBF{\"Datas\":[";
  // Size is tested before each row, so the result passes `bytes` by at most one row and the
  // closing brackets.
  for (int i = 0; s.size() < bytes; ++i) {
    if (i) s += ',';
    // Price is quoted although the field is an int. Row 7 gets weight 7.5, price "21", rate 0.7,
    // rewards [1,7,3] and locked true.
    s += "{\"id\":" + std::to_string(i) + ",\"name\":\"Item_" + std::to_string(i) + "\",\"level\":" +
         std::to_string(i % 300) + ",\"weight\":" + std::to_string(i % 97) + ".5,\"icon\":\"icon_" +
         std::to_string(i % 50) + "\",\"price\":\"" + std::to_string(i * 3 % 10000) + "\",\"rate\":0." +
         std::to_string(i % 1000) + ",\"rewards\":[1," + std::to_string(i % 9) + ",3],\"locked\":" +
         (i % 2 ? "true" : "false") + ",\"desc\":\"A plain description of row " + std::to_string(i) + "\"}";
  }
  s += "]}";
  return s;
}

void BM_ReadTenMegabyteTable(benchmark::State& state) {
  auto source = std::make_shared<OneText>(MakeTable(10u << 20));
  GameFrame::ConfigRead::SetConfigRes(source);
  for (auto _ : state) {
    // A new dictionary per pass starts empty; its destruction is timed as well.
    GameFrame::ConfigDict<benchcfg::TenFieldRow> dict;
    GameFrame::ConfigRead::readConfigByEngineJson(dict);
    benchmark::DoNotOptimize(dict.size());
  }
  // Target: at least 100 MB/s.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source->text.size()));
  GameFrame::ConfigRead::Reset();
}
BENCHMARK(BM_ReadTenMegabyteTable)->Unit(benchmark::kMillisecond);

// The parse alone, to tell the reader's share from the row mapping's.
void BM_ParseTenMegabyteTable(benchmark::State& state) {
  const std::string text = MakeTable(10u << 20);
  for (auto _ : state) {
    GameFrame::tablejson::Document doc(GameFrame::ConfigRead::CutJson(text, '{'));
    benchmark::DoNotOptimize(doc.Root().size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseTenMegabyteTable)->Unit(benchmark::kMillisecond);

}  // namespace
