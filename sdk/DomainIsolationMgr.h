#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The domain table shipped with a mini-game build: business hosts by game
// key and business key. Only `group` and `game` are read.
struct GameDonmainInfo {
  struct Domains {
    std::string biz;     // business key; "default" when the caller names none
    std::string domain;  // the host returned
    int32_t port = 0;    // logged only
  };
  struct Game {
    std::string game_key;
    std::vector<Domains> domains;
  };
  std::string group;
  std::vector<Game> game;

  // Writes the table to the engine log; logLv is not used.
  void Log(int32_t logLv = 0) const;
  // The table of a "Domain" text; none when it is no JSON object of this form (the reason in `error`).
  static std::optional<GameDonmainInfo> Parse(const std::string& text, std::string* error);
};

// Business domains in mini-game native mode, where they do not come from the
// platform SDK but from the text resource "Domain". Loaded once at start.
class DomainIsolationMgr {
 public:
  // The text of the resource; none when it is missing.
  using TextSource = std::function<std::optional<std::string>()>;

  static void LoadDomainCongfig();
  // The host of a game's business; empty (logged) when there is none.
  static std::string GetGameDonmain(const std::string& gameKey, const std::string& bizKey);
  static void LogDonmainInfo();

  static bool IsUse() { return isUse_; }
  static const std::optional<GameDonmainInfo>& DonmainInfo() { return m_DonmainInfo; }
  // Where the "Domain" text comes from; by default "builtin/Domain.json" beside the streaming assets.
  static void SetTextSource(TextSource source);
  // Forgets the table and the source; for tests and a new run.
  static void Reset();

 private:
  static inline bool isUse_ = false;
  static inline std::optional<GameDonmainInfo> m_DonmainInfo;
};
