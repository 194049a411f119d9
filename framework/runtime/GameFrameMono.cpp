/*
 * Keeps state that outlives single scenes: one pause state, the main thread's id, the
 * network-report sample and the server-domain table. Engine focus and background events are
 * ignored until Init has run, then meet in SetPause, which alone changes the pause state and
 * announces it. Independently, StartStoredRequest runs a routine that downloads, decrypts and
 * parses the table, replacing the held one only when every step succeeds.
 */
#include "framework/runtime/GameFrameMono.h"

#include "engine/net/WebRequest.h"

#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/storage/FileManager.h"
#include "framework/data/GlobalData.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/Services.h"
#include "framework/storage/UserDataPrefs.h"

namespace GameFrame {

namespace {

// The whole text as a whole number, blanks around it allowed, as the
// platform's integer parse takes it.
bool ParseInt(std::string_view text, int& out) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars takes no leading plus, so it is dropped here: " +35 " gives 35, while "35%" or a
  // number beyond int fails and leaves out untouched.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

// A missing or null member gives empty text, and a non-string one its JSON text, so the number 7
// becomes "7" instead of throwing.
std::string TextMember(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

}  // namespace

std::string ToLogString(PauseSource s) {
  switch (s) {
    case PauseSource::AppFocus:
      return "AppFocus";
    case PauseSource::AppPause:
      return "AppPause";
    case PauseSource::ActiveTriggerPause:
      return "ActiveTriggerPause";
  }
  return std::to_string(static_cast<int>(s));
}

// --- domain table ---

std::string DomainData::GetValue(std::string_view gameName, DType kind, std::string_view businessName) const {
  std::string value;
  // Runs on past a match so that later rows override earlier ones, even with an empty value.
  // DType::RD matches neither branch and leaves the text empty.
  for (const DomainConfig& c : Datas) {
    if (c.GN != gameName || c.BN != businessName) continue;
    if (kind == DType::RTD)
      value = c.RD;
    else if (kind == DType::TD)
      value = c.TD;
  }
  return value;
}

DomainData DomainData::FromJson(std::string_view text) {
  const nlohmann::json root = nlohmann::json::parse(text);
  if (!root.is_object()) throw std::runtime_error("domain table is not a JSON object");
  DomainData data;
  auto list = root.find("Datas");
  // No list counts as an empty table; a list of the wrong shape, or one bad row, throws and
  // rejects the whole text.
  if (list == root.end() || list->is_null()) return data;
  if (!list->is_array()) throw std::runtime_error("Datas is not a list");
  for (const nlohmann::json& row : *list) {
    if (!row.is_object()) throw std::runtime_error("a Datas entry is not an object");
    DomainConfig c;
    c.id = TextMember(row, "id");
    c.GN = TextMember(row, "GN");
    c.BN = TextMember(row, "BN");
    c.D = TextMember(row, "D");
    c.TD = TextMember(row, "TD");
    c.RD = TextMember(row, "RD");
    data.Datas.push_back(std::move(c));
  }
  return data;
}

// --- instance ---

GameFrameMono* GameFrameMono::GetInstance() {
  if (GameFrameMono* m = instance_.Get()) return m;
  engine::GameObject* go = engine::GameObject::Find("GameFrameMono");
  if (!go) {
    go = engine::GameObject::Create("GameFrameMono");
    engine::Object::DontDestroyOnLoad(go);
  }
  GameFrameMono* m = go->AddComponent<GameFrameMono>();
  instance_ = m;
  return m;
}

void GameFrameMono::Init() {
  CLog::ReleaseLog("初始化GameFrameMono");
  GetInstance()->IsInitialized = true;
  engine::Log::SetMainThread();
  mainThreadId_ = std::this_thread::get_id();
}

// --- pause ---

void GameFrameMono::OnApplicationFocus(bool hasFocus) {
  if (!IsInitialized) return;
  if (focusState_ != hasFocus) {
    focusState_ = hasFocus;
    MsgDispatcher::SendMessage("GF_GameFocus", hasFocus);
  }
  SetPause(!hasFocus, PauseSource::AppFocus);
}

void GameFrameMono::OnApplicationPause(bool paused) {
  if (!IsInitialized) return;
  SetPause(paused, PauseSource::AppPause);
}

// Holds one ranked source, not a count. Focus lost (0) then background (1) raises the source to
// AppPause without a second message; focus regained (0) is then ignored, and only AppPause or
// higher resumes. A game-triggered pause (2) thus outlasts both application events.
void GameFrameMono::SetPause(bool pause, PauseSource source) {
  if (pause) {
    if (pauseState_ == GamePauseState::Normal) {
      pauseState_ = GamePauseState::Pause;
      recordedSource_ = source;
      MsgDispatcher::SendMessage("GF_NewGamePause", true, recordedSource_);
    } else if (source > recordedSource_) {
      recordedSource_ = source;
    }
    return;
  }
  if (pauseState_ == GamePauseState::Normal) return;
  // A weaker source cannot end a stronger pause.
  if (source < recordedSource_) return;
  pauseState_ = GamePauseState::Normal;
  if (source == recordedSource_)
    CLog::Log("GamePause：游戏继续  来源[" + ToLogString(source) + "]");
  else
    CLog::Log("GamePause：被更高优先级来源解除暂停  来源[" + ToLogString(source) + "]  当前状态来源[" +
              ToLogString(recordedSource_) + "]");
  // Carries the source that held the pause, which may differ from the one that ended it.
  MsgDispatcher::SendMessage("GF_NewGamePause", false, recordedSource_);
}

// --- network-report sample ---

void GameFrameMono::InitNetReportFilter() {
  int sample = GlobalData::NetReportUserRatio();
  // -1 marks a device without a sample yet; the draw is saved, so later runs compare the same
  // number.
  if (sample == -1) {
    sample = RandomHelper::Random(1, 100);
    GlobalData::SetNetReportUserRatio(sample);
    UserDataPrefs::OnSave();
  }
  CLog::Log("网络随机上报1:" + std::to_string(sample));
  int threshold = 20;
  if (IPlatformSDKService* sdk = Services::SDK()) {
    int parsed = 0;
    if (ParseInt(sdk->GetOnlineConfigParams("net_status_game_statistic_filter"), parsed)) threshold = parsed;
  }
  CLog::Log("网络随机上报2:" + std::to_string(threshold));
  // With the default threshold of 20, a sample of 19 stays filtered and 20 reports. The flag is
  // only ever lowered here.
  if (sample >= threshold) IsNetReportFiltered = false;
}

// --- domain-table download ---

namespace {
// The engine's web request, certificates checked, answered on the main thread.
std::shared_ptr<DomainFetchOperation> FetchWithWebRequest(const std::string& url) {
  auto op = std::make_shared<DomainFetchOperation>();
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(30);
  request->Send()->OnCompleted([op, request](engine::AsyncOperation&) {
    op->isError = request->Result() != engine::WebRequestResult::Success;
    op->error = request->Error();
    const std::string& text = request->Text();
    op->body.assign(text.begin(), text.end());
    // Completed last: the routine waiting on op reads isError and body as soon as it resumes.
    op->Complete();
  });
  return op;
}
}  // namespace

void GameFrameMono::StartStoredRequest() { StartRoutine(ReadDomainConfig(domainTableAddress_)); }

// Takes url by value because the coroutine outlives its call; a reference to the static address
// could change during the wait.
engine::Routine GameFrameMono::ReadDomainConfig(std::string url) {
  CLog::Log("加载域名表：ReadDomainConfig");
  // The table names the servers the game talks to, so it is taken only over
  // a checked TLS connection.
  if (url.rfind("https://", 0) != 0) {
    if (!url.empty()) CLog::Error("Domain table address is not https; not fetched: " + url);
    co_return;
  }
  std::shared_ptr<DomainFetchOperation> op = fetcher_ ? fetcher_(url) : FetchWithWebRequest(url);
  if (!op) co_return;
  co_await op;
  if (op->isError) co_return;
  try {
    const std::string text = FileManager::Instance().DecryptString(op->body);
    CLog::Log("加载域名表成功");
    // Parsed into a local first, so a throw leaves the table in use untouched.
    DomainData fresh = DomainData::FromJson(text);
    domainData_ = std::move(fresh);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("加载域名错误:") + e.what());
  }
}

}  // namespace GameFrame
