/*
 * Serves the framework's own texts from two sources: a fixed grid compiled in, and a keyed table
 * read from the built-in resources on first use. Grid lookups need no loading and work at once.
 * Keyed lookups share one lazily filled table, kept with its text source in a single static state;
 * replacing the source drops the table so that the next lookup reads it afresh. Lookups without a
 * language argument follow LangModule::LangTypeStatic.
 */
#include "framework/data/GameFrameLang.h"

#include <optional>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "framework/storage/FileManager.h"
#include "framework/data/LangModule.h"

namespace GameFrame {

// The row index is the GameFrameLangKey value and the column index the ELangType value 0 to 4, so
// neither rows nor columns may be reordered alone. Row 1 has text only in ZH_CN; the other four
// columns give an empty string.
const std::array<std::array<std::string_view, 5>, 18> GameFrameLang::LangList = {{
    {"广告尚未准备好", "廣告尚未準備好", "The ad is not ready", "広告はまだ用意されていない", "광고가 현재 준비 중입니다"},
    {"抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排时间,享受健康生活。", "", "", "", ""},
    {"购买失败", "購買失敗", "BuyFailed", "BuyFailed", "BuyFailed"},
    {"有未完成的订单，是否继续未完成的订单？", "有未完成的訂單，是否繼續未完成的訂單？", "Unfinished order exists.Continue?",
     "未完成なオーダーがいます、続きますか？", "미완성 오더가 존재합니다.계속할까요?"},
    {"确认", "確認", "Yes", "Yes", "Yes"},
    {"取消", "取消", "No", "No", "No"},
    {"恢复成功", "恢復成功", "Successful recovery", "成功した回復", "성공적인 복구"},
    {"支付成功", "支付成功", "payment successful", "支払い完了", "결제 성공"},
    {"                   订单处理中", "                   訂單處理中", "                Order processing",
     "                   注文処理", "                   주문 처리"},
    {"你喜欢我们的游戏吗？", "你喜歡我們的遊戲嗎？", "Yo~Baby~Do you like our game?", "このゲームがお好きですか？", "게임을 좋아하나요?"},
    {"不喜欢，去吐槽！", "不喜歡，給些建議", "No,I want to complain", "いいえ、ツッコミへ！", "아니요, 피드백!"},
    {"再玩一会", "再玩一會", "Review later", "もっと遊びに行く", "계속하기"},
    {"喜欢，去鼓励一下 :)", "喜歡，給點鼓勵 :)", "Yes,let's give you a big hand!", "いいね！良い評価を付ける", "좋아요, 평가하기 :)"},
    {"重新连接", "重新連接)", "Reconnect", "再接続", "다시 연결"},
    {"继续购买", "繼續購買)", "KeepBuying", "買い続ける", "계속 구매"},
    {"去登陆", "去登陸)", "To log in", "ログインします", "로그인하기"},
    {"          网络不佳，请检查网络", "          網絡不佳，請檢查網絡)", "The network is poor, please check the network",
     "ネットワークが貧弱です。ネットワークを確認してください", "네트워크 상태가 좋지 않습니다. 네트워크를 확인하십시오."},
    {"建议登陆账号后再进行购买，购买记录保存至服务器不再丢失", "建議登陸賬號後再進行購買，購買記錄保存至服務器不再丟失)",
     "It is recommended to make a purchase after logging in to the account. The purchase record is saved to the server and "
     "will not be lost",
     "アカウントにログインしてから購入することをお勧めします。購入記録はサーバーに保存され、失われることはありません。",
     "계정에 로그인 후 구매를 권장합니다. 구매 내역은 서버에 저장되며 분실되지 않습니다."},
}};

void from_json(const nlohmann::json& j, GFLanguageConfig& v) {
  // One such row fails the conversion of the whole array, so no row at all reaches the table.
  if (!j.is_object()) throw GameFrameException("row of GFLanguageConfig is not an object");
  using configcell::Field;
  Field(j, "id", v.id);
  Field(j, "ZH_CN", v.ZH_CN);
  Field(j, "ZH_TW", v.ZH_TW);
  Field(j, "EN", v.EN);
  Field(j, "JA", v.JA);
  Field(j, "KO", v.KO);
  Field(j, "RU", v.RU);
  Field(j, "SP", v.SP);
  Field(j, "Fr", v.Fr);
  Field(j, "Po", v.Po);
  Field(j, "Ge", v.Ge);
  Field(j, "It", v.It);
  Field(j, "Ma", v.Ma);
  Field(j, "In", v.In);
  Field(j, "Th", v.Th);
  Field(j, "Vi", v.Vi);
  Field(j, "PL", v.PL);
  Field(j, "Tr", v.Tr);
  Field(j, "Sv", v.Sv);
  Field(j, "Ro", v.Ro);
  Field(j, "Ni", v.Ni);
}

namespace {

struct GFLangState {
  // No value means not tried yet; an empty map means tried and nothing found.
  std::shared_ptr<IConfigTextSource> builtin;
  // Exists once the first keyed lookup tried to load the table.
  std::optional<std::unordered_map<std::string, GFLanguageConfig>> table;
};

GFLangState& S() {
  static GFLangState s;
  return s;
}

void LoadTable() {
  // Created before reading, so a missing or broken text leaves an empty table and is not read
  // again at each lookup. SetBuiltinResources or ResetForTests allows another try.
  auto& table = S().table.emplace();
  std::optional<std::string> text;
  if (S().builtin) text = S().builtin->LoadText("Config/GFLanguageConfig");
  if (!text) {
    CLog::Error("GFLanguageConfig配置文件不存在");
    return;
  }
  try {
    auto rows = nlohmann::json::parse(*text).get<std::vector<GFLanguageConfig>>();
    for (auto& r : rows) {
      // Copied first because the row is moved on the next line and the message still needs the id.
      // On a duplicate the first row stays.
      std::string id = r.id;
      if (!table.try_emplace(id, std::move(r)).second) CLog::Error("表[GFLanguageConfig]中有相同键(" + id + ")");
    }
  } catch (const std::exception& e) {
    // The framework's own texts must not take start-up down; lookups give their keys.
    CLog::Error(std::string("GFLanguageConfig读取失败：") + e.what());
  }
}

// Returns a reference into the row, valid only as long as the row lives. AR, for example, has no
// column and gives the EN text.
const std::string& Column(const GFLanguageConfig& r, ELangType lang) {
  using L = ELangType;
  switch (lang) {
    case L::ZH_CN: return r.ZH_CN;
    case L::ZH_TW: return r.ZH_TW;
    case L::JA: return r.JA;
    case L::KO: return r.KO;
    case L::RU: return r.RU;
    case L::SP: return r.SP;
    case L::Fr: return r.Fr;
    case L::Po: return r.Po;
    case L::Ge: return r.Ge;
    case L::It: return r.It;
    case L::Ma: return r.Ma;
    case L::In: return r.In;
    case L::Vi: return r.Vi;
    case L::PL: return r.PL;
    case L::Tr: return r.Tr;
    default: return r.EN;  // EN and every language without a column here
  }
}

}  // namespace

std::string GameFrameLang::Get(GameFrameLangKey key) {
  const int row = int(key);
  // Guards against integers cast to the key type, since the value indexes the array directly.
  if (row < 0 || row >= int(LangList.size())) return {};
  const int lang = int(LangModule::LangTypeStatic);
  // KO (4) reads column 4; RU (5) lies beyond the grid and reads column 2, EN.
  const int col = (lang >= 0 && lang < 5) ? lang : int(ELangType::EN);
  return std::string(LangList[size_t(row)][size_t(col)]);
}

std::string GameFrameLang::Get(std::string_view key, ELangType lang) {
  if (!S().table) LoadTable();
  auto it = S().table->find(std::string(key));
  // Only a missing row gives the key back; a row whose cell is empty gives an empty text.
  if (it == S().table->end()) return std::string(key);
  return Column(it->second, lang);
}

std::string GameFrameLang::Get(std::string_view key) {
  // Line breaks are converted only in this overload; the one taking a language returns the cell as
  // stored.
  return LangModule::ReplaceLineBreaks(Get(key, LangModule::LangTypeStatic));
}

void GameFrameLang::SetBuiltinResources(std::shared_ptr<IConfigTextSource> resources) {
  S().builtin = std::move(resources);
  // Dropped so that texts from the previous source are not served any longer.
  S().table.reset();
}

// The text source is kept, so the table can be loaded again.
void GameFrameLang::ResetForTests() { S().table.reset(); }

}  // namespace GameFrame
