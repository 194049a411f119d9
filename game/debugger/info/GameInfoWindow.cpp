/*
 * Shows two boxes of keys and values, one with facts about the app and device, the other with the
 * platform's online parameters. RefreshBaseInfo reads its values anew on each call, while
 * RefreshOnlineParams asks until it gets a non-empty answer and then stops. ParseOnlineParams
 * turns that answer into rows, and LayoutKeyValue places the value column and sizes the box from
 * the measured texts. Initialize has to run first, as it finds the text objects and starts
 * listening for the test mode message.
 */
#include "game/debugger/info/GameInfoWindow.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIModule.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/DebuggerAssets.h"
#include "game/debugger/StringTools.h"
#include "game/debugger/upload/Encryption.h"
#include "sdk/AppInfoManager.h"
#include "sdk/SDKToolManager.h"

namespace {

// The GM window's debug toggle sends this message; the text must stay the same in both places.
constexpr const char* kTestMode = "GM.AppChangeTestMode";

// Text of nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The search goes on behind the inserted text, so a `to` that contains `from` isn't replaced
// again. `from` must not be empty, or the loop would never end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

GameInfoWindow::~GameInfoWindow() {
  // The dispatcher was given `this`, so the listener has to be removed before the object goes; a
  // window that was never initialized has none.
  if (listening_) GameFrame::MsgDispatcher::RemoveEventListener(kTestMode, this, &GameInfoWindow::OnTestMode);
}

engine::RectTransform* GameInfoWindow::Root() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void GameInfoWindow::Initialize(const Args&) {
  grid_ = gameObject()->GetComponent<engine::GridLayoutGroup>();
  m_BaseInfoContent = ChildControl::Find<engine::RectTransform>(this, "BaseInfo/Box");
  m_BaseInfoKey = ChildControl::Find<engine::Text>(this, "BaseInfo/Box/Key");
  m_BaseInfoValue = ChildControl::Find<engine::Text>(this, "BaseInfo/Box/Value");
  m_OnlineParamsContent = ChildControl::Find<engine::RectTransform>(this, "OnlineParams/Box");
  m_OnlineParamsKey = ChildControl::Find<engine::Text>(this, "OnlineParams/Box/Key");
  m_OnlineParamsValue = ChildControl::Find<engine::Text>(this, "OnlineParams/Box/Value");
  m_CopyDeviceIdBtn = ChildControl::Find<engine::Button>(this, "BaseInfo/CopyDeviceId");
  if (engine::Button* b = m_CopyDeviceIdBtn.Get()) b->onClick.Add([this] { OnCopyDeviceIdClick(); });
  // A repeated Initialize must not register the listener twice, as the destructor removes it once.
  if (!listening_) {
    GameFrame::MsgDispatcher::AddEventListener(kTestMode, this, &GameInfoWindow::OnTestMode);
    listening_ = true;
  }
}

std::string GameInfoWindow::RegionName(int code) {
  static const std::map<int, const char*> names = {
      {0, "国内"},       {1, "google play"}, {100, "中国大陆"}, {101, "中国港澳台地区"}, {102, "日本"},
      {103, "美国"},     {104, "印度"},      {105, "巴西"},     {106, "墨西哥"},         {107, "韩国"},
      {108, "法国"},     {109, "菲律宾"},    {110, "塞内加尔"}, {111, "委内瑞拉"},       {112, "阿根廷"},
      {113, "喀麦隆"},   {114, "西班牙"},    {115, "加拿大"},   {116, "德国"},           {117, "英国"},
      {118, "意大利"},   {999, "其他"}};
  auto it = names.find(code);
  // An unlisted code is shown with its number, so it can still be read off the screen.
  return it != names.end() ? it->second : "未找到：" + std::to_string(code);
}

void GameInfoWindow::RefreshBaseInfo() {
  Rows rows;
  AppInfoManager* info = AppInfoManager::Instance();
  auto text = [](const std::optional<std::string>& t) { return t.value_or(""); };
  auto yes = [](bool b) { return std::string(b ? "True" : "False"); };
  // Without the app information the rows stay, with 0 or an empty value, so keys and values remain
  // line by line.
  rows.emplace_back("ChannelId", std::to_string(info ? info->GetAppChannelId() : 0));
  rows.emplace_back("Channel", info ? text(info->GetAppChannel()) : "");
  rows.emplace_back("PackageName", info ? text(info->GetPackageName()) : "");
  rows.emplace_back("VersionName", info ? text(info->GetVersionName()) : "");
  rows.emplace_back("InstallVersion", info ? text(info->GetInstallVersion()) : "");
  rows.emplace_back("IsInstallVersion", yes(info && info->IsInstallVersion()));
  // Remembered for the copy button, which uses the id of the latest refresh.
  deviceId_ = info ? text(info->GetDeviceId()) : "";
  rows.emplace_back("DeviceId", deviceId_);
  rows.emplace_back("DeviceRegion", RegionName(info ? info->GetDeviceLocalStatic() : 0));
  rows.emplace_back("PublishCountryCode", std::to_string(info ? info->GetPublishCountryCode() : 0));
  rows.emplace_back("PhoneInfo", info ? text(info->GetPhoneInfo()) : "");
  rows.emplace_back("appDefaultLangType", GameFrame::ToLogString(GameFrame::GlobalData::appDefaultLangType));
  auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>();
  rows.emplace_back("LangType", lang ? GameFrame::ToLogString(lang->LangType()) : "");
  SDKToolManager* tools = SDKToolManager::Instance();
  rows.emplace_back("GameMode", tools && tools->GetAppDebugStatic(1) == 1 ? "测试模式" : "正式模式");
  rows.emplace_back("ScreenSize", Size(info ? info->GetScreenWidth() : 0, info ? info->GetScreenHeight() : 0));
  // This row appears only when the UI module, its canvas and a scaler exist.
  if (auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>())
    if (engine::Canvas* canvas = ui->Canvas())
      if (auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>())
        rows.emplace_back("CanvasSize", Size(static_cast<int>(scaler->referenceResolution.x), static_cast<int>(scaler->referenceResolution.y)));
  // The text is trimmed so that a line end in the file doesn't reach Decrypt. A missing or empty
  // file, or an empty result, leaves the row out.
  if (auto symbols = DebuggerAssets::LoadText("DefineSymbols.txt"); symbols && !symbols->empty())
    if (std::string plain = Encryption::Decrypt(Trim(*symbols)); !plain.empty()) rows.emplace_back("DefineSymbols", plain);
  baseKeys_.clear();
  baseValues_.clear();
  for (const auto& [k, v] : rows) {
    // Key and value get one line break apiece, which keeps the two columns in step.
    baseKeys_ += k + "\n";
    baseValues_ += v + "\n";
  }
  engine::Text* key = m_BaseInfoKey.Get();
  engine::Text* value = m_BaseInfoValue.Get();
  if (!key || !value) return;
  key->SetText(StringTools::GetTextInLimit(baseKeys_));
  value->SetText(StringTools::GetTextInLimit(baseValues_));
  LayoutKeyValue(key, value, m_BaseInfoContent.Get());
}

std::optional<GameInfoWindow::Rows> GameInfoWindow::ParseOnlineParams(const std::string& raw, std::string* error) {
  Rows rows;
  const std::string text = Trim(raw);
  // The size test keeps a single bracket from counting as both ends. ["a":1,"b":true] has its
  // brackets swapped for braces and gives the rows a/1 and b/true; [] gives no rows, which isn't
  // an error.
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    // With exceptions turned off, a syntax error yields a discarded value, which fails the object
    // test below.
    const nlohmann::json j = nlohmann::json::parse("{" + text.substr(1, text.size() - 2) + "}", nullptr, false);
    if (!j.is_object()) {
      if (error) *error = "not a JSON object";
      return std::nullopt;
    }
    for (const auto& [k, v] : j.items()) {
      // The dump is on one line, and strings keep their quotes. The replace handler keeps invalid
      // UTF-8 from throwing.
      std::string value = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      std::erase(value, '\n');
      std::erase(value, ' ');
      rows.emplace_back(k, value);
    }
    return rows;
  }
  // The plain form: "a=1, b=2" becomes "a=1|b=2" and gives the rows a/1 and b/2.
  const std::string joined = ReplaceAll(text, ", ", "|");
  size_t from = 0;
  while (from <= joined.size()) {
    const size_t bar = joined.find('|', from);
    const std::string part = joined.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    // After the last part `from` is set past the end, which stops the loop.
    from = bar == std::string::npos ? joined.size() + 1 : bar + 1;
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    // A part needs exactly one equals sign: "a" and "a=b=c" are both skipped.
    if (eq == std::string::npos || part.find('=', eq + 1) != std::string::npos) continue;
    const std::string key = part.substr(0, eq);
    if (key.find('{') != std::string::npos || key.find('}') != std::string::npos) continue;
    // A line break inside a value would push the later values off their keys, so it becomes a
    // space.
    rows.emplace_back(key, ReplaceAll(part.substr(eq + 1), "\n", " "));
  }
  return rows;
}

void GameInfoWindow::RefreshOnlineParams() {
  engine::Text* key = m_OnlineParamsKey.Get();
  engine::Text* value = m_OnlineParamsValue.Get();
  AppInfoManager* info = AppInfoManager::Instance();
  if (!info) {
    SizeToMessage(key, value, m_OnlineParamsContent.Get(), "getting online params");
    return;
  }
  // Stops further requests once an answer has come.
  if (onlineParamsLoaded_) return;
  // An empty answer is tried again (the platform may not have its parameters yet), once a second.
  const double now = engine::Time::RealtimeSinceStartup();
  if (now < nextOnlineTry_) return;
  // Set before asking, so a failed attempt also waits: a try at 10.0 allows the next from 11.0 on.
  nextOnlineTry_ = now + 1;
  const std::string text = info->GetAllOnlineConfigParamsStatic().value_or("");
  GameFrame::CLog::Log("all_params: " + text);
  if (text.empty()) {
    SizeToMessage(key, value, m_OnlineParamsContent.Get(), "get online params fail");
    return;
  }
  // Set before parsing, so an answer that can't be parsed isn't requested again and its error
  // message stays.
  onlineParamsLoaded_ = true;
  std::string error;
  auto rows = ParseOnlineParams(text, &error);
  if (!rows) {
    GameFrame::CLog::Log("InitOnlineParams error: " + error);
    SizeToMessage(key, value, m_OnlineParamsContent.Get(), "get online params toJson error");
    return;
  }
  std::string keys, values;
  for (const auto& [k, v] : *rows) {
    keys += k + "\n";
    values += v + "\n";
  }
  if (!key || !value) return;
  key->SetText(StringTools::GetTextInLimit(keys));
  value->SetText(StringTools::GetTextInLimit(values));
  LayoutKeyValue(key, value, m_OnlineParamsContent.Get());
}

// Shows one message in place of the rows. The value text is emptied, and the box is fitted to the
// key text alone, with padding on both sides.
void GameInfoWindow::SizeToMessage(engine::Text* key, engine::Text* value, engine::RectTransform* box, const std::string& message) {
  if (!key) return;
  key->SetText(message);
  if (value) value->SetText("");
  if (box) box->SetSizeDelta({key->PreferredWidth() + 2 * padding, key->PreferredHeight() + 2 * padding});
}

// Both texts must be non-null and already hold their final content, because the sizes are measured
// from it; the box may be null. With key width 100, value width 50 and padding 10, the values
// start at 120 and the box is 180 wide.
void GameInfoWindow::LayoutKeyValue(engine::Text* key, engine::Text* value, engine::RectTransform* box) {
  auto* valueRect = dynamic_cast<engine::RectTransform*>(value->transform());
  const float keyWidth = key->PreferredWidth();
  if (valueRect) {
    const engine::Vector2 p = valueRect->AnchoredPosition();
    valueRect->SetAnchoredPosition({keyWidth + 2 * padding, p.y});
  }
  if (box)
    box->SetSizeDelta({keyWidth + 2 * padding + value->PreferredWidth() + padding,
                       std::max(key->PreferredHeight(), value->PreferredHeight()) + 2 * padding});
}

void GameInfoWindow::OnCopyDeviceIdClick() {
  // Also the case before the first RefreshBaseInfo has stored an id.
  if (deviceId_.empty()) {
    GameFrame::CLog::Log("DeviceId is null");
    SDKToolManager::ShowToast("DeviceId is null");
    return;
  }
  SDKToolManager::ShowToast("DeviceId copied: " + deviceId_);
  if (SDKToolManager* tools = SDKToolManager::Instance()) tools->CopyMsgToClipboard(deviceId_);
}

void GameInfoWindow::RefreshSize(engine::Vector2 size, bool portrait) {
  if (engine::GridLayoutGroup* g = grid_.Get()) {
    // Splits the area between the two boxes: 800 by 600 gives cells of 800 by 300 in portrait,
    // otherwise 400 by 600.
    g->cellSize = portrait ? engine::Vector2{size.x, size.y / 2} : engine::Vector2{size.x / 2, size.y};
    g->SetDirty();
  }
}

void GameInfoWindow::ApplySkin(DebuggerSystemSkinUI&) {
  // A skin can bring another font, which changes the measured widths, so the columns are placed
  // again without reading the values anew.
  if (m_BaseInfoKey && m_BaseInfoValue) LayoutKeyValue(m_BaseInfoKey.Get(), m_BaseInfoValue.Get(), m_BaseInfoContent.Get());
  if (onlineParamsLoaded_ && m_OnlineParamsKey && m_OnlineParamsValue)
    LayoutKeyValue(m_OnlineParamsKey.Get(), m_OnlineParamsValue.Get(), m_OnlineParamsContent.Get());
}
