/*
 * Loads a JSON table of hosts for mini-game native mode and answers lookups by game key and
 * business key. LoadDomainCongfig takes the text from the source that was set, or from a builtin
 * file when there is none, and hands it to Parse; the result stays in one static table.
 * GetGameDonmain searches that table, so a lookup made before a successful load logs an error and
 * returns an empty host.
 */
#include "sdk/DomainIsolationMgr.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"

using GameFrame::CLog;

namespace {

// The first candidate that opens wins, even when it is empty, and the data path is tried after the
// streaming assets. None means that neither file opened, which the loader reports differently from
// an empty text.
std::optional<std::string> ReadBuiltinDomainText() {
  namespace fs = std::filesystem;
  const fs::path candidates[] = {fs::path(engine::Application::StreamingAssetsPath()) / "builtin" / "Domain.json",
                                 fs::path(engine::Application::DataPath()) / "builtin" / "Domain.json"};
  for (const fs::path& p : candidates) {
    std::ifstream in(p, std::ios::binary);
    if (in) return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return std::nullopt;
}

DomainIsolationMgr::TextSource& Source() {
  static DomainIsolationMgr::TextSource source;
  return source;
}

// A missing member keeps its default; a member of the wrong type fails the whole text.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) out = it->get<T>();
}

}  // namespace

// The json library reports bad syntax and wrong types by throwing, so one catch turns both, and
// the non-object case, into none plus a reason. A port given as "443" in quotes therefore rejects
// the whole table, while a missing port stays 0.
std::optional<GameDonmainInfo> GameDonmainInfo::Parse(const std::string& text, std::string* error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("the domain table is no JSON object");
    GameDonmainInfo info;
    Take(j, "group", info.group);
    if (auto games = j.find("game"); games != j.end() && !games->is_null()) {
      for (const auto& g : games->get<std::vector<nlohmann::json>>()) {
        Game game;
        Take(g, "game_key", game.game_key);
        if (auto ds = g.find("domains"); ds != g.end() && !ds->is_null()) {
          for (const auto& d : ds->get<std::vector<nlohmann::json>>()) {
            Domains entry;
            Take(d, "biz", entry.biz);
            Take(d, "domain", entry.domain);
            Take(d, "port", entry.port);
            game.domains.push_back(std::move(entry));
          }
        }
        info.game.push_back(std::move(game));
      }
    }
    return info;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

void GameDonmainInfo::Log(int32_t) const {
  engine::Log::Info("当前域名组：" + group);
  engine::Log::Info("***********************业务域名*****************************");
  engine::Log::Info("======");
  for (const auto& g : game)
    for (const auto& d : g.domains) engine::Log::Info(d.domain + ":" + std::to_string(d.port));
  engine::Log::Info("*********************************************************");
}

void DomainIsolationMgr::SetTextSource(TextSource source) { Source() = std::move(source); }

void DomainIsolationMgr::Reset() {
  isUse_ = false;
  m_DonmainInfo.reset();
  Source() = nullptr;
}

void DomainIsolationMgr::LoadDomainCongfig() {
  isUse_ = false;
  if (!GameFrame::AppSetting::IsXYXNativeMode()) return;
  // Set before the text is read, so IsUse tells that the mode is on, not that a table was loaded.
  isUse_ = true;
  CLog::Log("加载小游戏域名隔离文件");
  const std::optional<std::string> text = Source() ? Source()() : ReadBuiltinDomainText();
  if (!text) {
    engine::Log::Error("域名文件加载异常:the resource Domain is missing");
    return;
  }
  if (text->empty()) {
    CLog::Error("完成加载小游戏域名隔离文件为空");
    // An empty text maps to no table.
    m_DonmainInfo.reset();
    return;
  }
  CLog::Log("完成加载域名隔离文件：" + *text);
  std::string error;
  auto info = GameDonmainInfo::Parse(*text, &error);
  if (!info) {
    engine::Log::Error("域名文件加载异常:" + error);
    return;
  }
  // Replaced only after a full parse; a missing or malformed text returns earlier and leaves the
  // previous table as it was.
  m_DonmainInfo = std::move(info);
  m_DonmainInfo->Log(0);
}

std::string DomainIsolationMgr::GetGameDonmain(const std::string& gameKey, const std::string& bizKey) {
  // A table entry for the fallback host must carry the business key "default" literally: a lookup
  // of ("g1", "") matches biz "default" under g1, but an unknown business such as "pay" does not
  // fall back to it.
  const std::string biz = bizKey.empty() ? "default" : bizKey;
  if (!m_DonmainInfo) {
    CLog::Error("获取域名失败：域名集合为空");
    return {};
  }
  // Several entries may share a game key: a business missing from the first is looked for in the next.
  for (const auto& g : m_DonmainInfo->game) {
    if (g.game_key != gameKey) continue;
    for (const auto& d : g.domains)
      if (d.biz == biz) return d.domain;
  }
  CLog::Error("未找到[" + gameKey + "]游戏对应[" + biz + "]业务的游戏域名");
  return {};
}

void DomainIsolationMgr::LogDonmainInfo() {
  if (!isUse_) return;
  CLog::Log(GameFrame::LogTAG::GFDefault, "LogDonmainInfo");
  if (m_DonmainInfo) m_DonmainInfo->Log(0);
}
