// Language tables: the game's (every language column) and the framework's own.
#include "framework/data/ConfigRead.h"
#include "framework/data/GameFrameLang.h"
#include "framework/data/LangModule.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using namespace GameFrame;
  const std::string_view text = fuzz::Text(data, size);
  // Table readers throw to their caller for a malformed table; the language module catches.
  try {
    tablejson::Document doc(text);
    if (doc.Root().is_array()) {
      for (tablejson::NodeRef row : doc.Root()) {
        LangData lang;
        ImageData image;
        try {
          ReadRow(row, lang);
          ReadRow(row, image);
        } catch (const std::exception&) {
        }
      }
    }
  } catch (const std::exception&) {
  }
  try {
    (void)nlohmann::json::parse(text).get<std::vector<GFLanguageConfig>>();
  } catch (const std::exception&) {
  }
  return 0;
}
