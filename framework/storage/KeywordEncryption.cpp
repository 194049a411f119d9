/*
 * Keeps a process-wide table from plain names to stored names and answers lookups from it.
 * LoadKeywords installs GetValue as the AppSetting mapper, requests the file at FilePath and hands
 * the decrypted text to AddKeywords, which fills the table. Table and cached path share one static
 * without a lock. Until lines are added, every name maps to itself.
 */
#include "framework/storage/KeywordEncryption.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/data/LocalDataFile.h"

namespace GameFrame {

namespace {

struct KeywordState {
  std::optional<std::string> path;
  std::unordered_map<std::string, std::string> table;
};

KeywordState& S() {
  static KeywordState s;
  return s;
}

std::string_view TrimWhite(std::string_view s) {
  const char* white = " \t\r\n\v\f";
  auto b = s.find_first_not_of(white);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(white);
  return s.substr(b, e - b + 1);
}

// Loading the table makes it the settings' keyword mapper (again after a settings reset).
void RegisterMapper() { AppSetting::SetKeywordMapper([](const std::string& k) { return KeywordEncryption::GetValue(k); }); }

}  // namespace

const std::string& KeywordEncryption::FilePath() {
  auto& p = S().path;
  if (!p) p = engine::Application::StreamingAssetsPath() + "/" + AppSetting::PlatformName() + "/buildpackege";
  return *p;
}

std::string KeywordEncryption::GetValue(const std::string& key) {
  auto it = S().table.find(key);
  return it == S().table.end() ? key : it->second;
}

void KeywordEncryption::AddKeywords(std::string_view text) {
  size_t start = 0;
  // A text ending in '\n' leaves start equal to size; that last empty line has no bar and the loop
  // breaks.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    auto bar = line.find('|');
    // Exactly one bar is required: "a|b" is taken, while "ab" and "a|b|c" are skipped.
    if (bar != std::string_view::npos && line.find('|', bar + 1) == std::string_view::npos) {
      std::string key(line.substr(0, bar));
      // Only the value is trimmed, which also drops the '\r' of CRLF files; blanks around the key
      // stay part of it.
      S().table.try_emplace(std::move(key), std::string(TrimWhite(line.substr(bar + 1))));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

size_t KeywordEncryption::Count() { return S().table.size(); }

engine::Routine KeywordEncryption::LoadKeywords() {
  RegisterMapper();
  const std::string& path = FilePath();
  auto request = engine::WebRequest::Get(path.rfind("/", 0) == 0 ? "file://" + path : path);
  co_await request->Send();
  if (request->Result() != engine::WebRequestResult::Success) {
    CLog::Log("关键字：" + request->Error());
    co_return;
  }
  const std::string& body = request->Text();
  AddKeywords(LocalDataFile::DecryptBytesToString(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
}

void KeywordEncryption::ResetForTests() {
  S().table.clear();
  S().path.reset();
}

}  // namespace GameFrame
