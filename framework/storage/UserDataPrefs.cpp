#include "framework/storage/UserDataPrefs.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/core/DurableFile.h"
#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/GamePath.h"
#include "framework/Services.h"
#include "framework/storage/XXTEAHelper.h"

namespace GameFrame {

namespace {

// The option table: options in first-insertion order with an index by key.
struct Table {
  std::vector<UserVariable> options;
  std::unordered_map<std::string, size_t> index;

  UserVariable* Find(std::string_view key) {
    auto it = index.find(std::string(key));
    return it == index.end() ? nullptr : &options[it->second];
  }
  void Put(UserVariable v) {
    auto it = index.find(v.Key);
    if (it != index.end()) {
      options[it->second] = std::move(v);
      return;
    }
    index.emplace(v.Key, options.size());
    options.push_back(std::move(v));
  }
};

struct State {
  bool initialised = false;
  std::unique_ptr<Table> table;  // null until OnInit
  // The options text last handed to the disk, and which save that was: an
  // unchanged text is not written again; a failed write forgets it.
  std::string lastSaved;
  uint64_t lastSave = 0;
  std::function<bool()> storageDisabled;
};

State& S() {
  static State s;
  return s;
}

void ReportError(const std::string& message) {
  if (auto* r = Services::Report()) r->Reportclient_error(1001, message);
}

// Whether the running game's records folder (a logged-in player's below it) holds a saved record.
bool SavedBefore() {
  std::error_code ec;
  // The options load before the game's folders are found: the same folder, from the root and the game's name.
  const std::string folder = GamePath::Instance().RootPath() + AppSetting::MineGameName() + "/";
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}

void LoadFile() {
  const std::string path = UserDataPrefs::FilePath();
  auto& files = FileManager::Instance();
  if (!files.IsFileExists(path)) {
    // A first start has no options yet; the file is missing only where the game has saved before.
    if (SavedBefore()) ReportError("文件不存在");
    return;
  }
  std::string text = files.ReadFileText(path, true);
  std::optional<UserData> data;
  if (!text.empty()) data = Json::ToObject<UserData>(text);
  if (!data) {
    ReportError("数据解析失败");
    // Kept aside before the next save writes the empty table over the player's options.
    std::string error;
    auto aside = engine::KeepAside(path, &error);
    CLog::Error(std::string("读取[UserData.txt]发生异常:") + (text.empty() ? "empty file" : "数据解析失败") +
                (aside ? "，原文件已保留为[" + std::filesystem::path(*aside).filename().string() + "]"
                       : "，无法保留原文件:" + error));
    return;
  }
  for (auto& v : data->UserDataList)
    if (!v.Key.empty()) S().table->Put(std::move(v));
}

template <class Apply, class Build>
void SetValue(std::string_view key, Apply apply, Build build) {
  auto& t = S().table;
  if (!t || key.empty()) return;
  if (UserVariable* v = t->Find(key)) {
    apply(*v);
    return;
  }
  t->Put(build(std::string(key)));
}

}  // namespace

UserVariable UserVariable::BuildVariable(std::string key, float value) {
  UserVariable v;
  v.Key = std::move(key);
  v.FloatVar = value;
  return v;
}

UserVariable UserVariable::BuildVariable(std::string key, int32_t value) {
  UserVariable v;
  v.Key = std::move(key);
  v.IntVar = value;
  return v;
}

UserVariable UserVariable::BuildVariable(std::string key, std::string value) {
  UserVariable v;
  v.Key = std::move(key);
  v.StrVar = std::move(value);
  return v;
}

std::string UserDataPrefs::FilePath() { return GamePath::Instance().UserDataPath() + "UserData.txt"; }

void UserDataPrefs::OnInit() {
  if (S().initialised) {
    CLog::FrameworkLog("UserDataPrefs已经初始化");
    return;
  }
  S().initialised = true;
  S().table = std::make_unique<Table>();
  // A temporary file a killed save left behind is never the options.
  engine::RemoveStrayTemp(FilePath());
  LoadFile();
}

void UserDataPrefs::SetInt(std::string_view key, int32_t value) {
  SetValue(
      key, [&](UserVariable& v) { v.IntVar = value; },
      [&](std::string k) { return UserVariable::BuildVariable(std::move(k), value); });
}

void UserDataPrefs::SetFloat(std::string_view key, float value) {
  SetValue(
      key, [&](UserVariable& v) { v.FloatVar = value; },
      [&](std::string k) { return UserVariable::BuildVariable(std::move(k), value); });
}

void UserDataPrefs::SetString(std::string_view key, std::optional<std::string_view> value) {
  if (!value) return;
  SetValue(
      key, [&](UserVariable& v) { v.StrVar = std::string(*value); },
      [&](std::string k) { return UserVariable::BuildVariable(std::move(k), std::string(*value)); });
}

int32_t UserDataPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  auto& t = S().table;
  const UserVariable* v = t ? t->Find(key) : nullptr;
  return v ? v->IntVar : defaultValue;
}

float UserDataPrefs::GetFloat(std::string_view key, float defaultValue) {
  auto& t = S().table;
  const UserVariable* v = t ? t->Find(key) : nullptr;
  return v ? v->FloatVar : defaultValue;
}

std::string UserDataPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto& t = S().table;
  const UserVariable* v = t ? t->Find(key) : nullptr;
  return v && v->StrVar ? *v->StrVar : std::string(defaultValue);
}

bool UserDataPrefs::HasKey(std::string_view key) {
  auto& t = S().table;
  return t && t->Find(key) != nullptr;
}

void UserDataPrefs::OnSave() {
  if (S().storageDisabled && S().storageDisabled()) {
    CLog::Warning("UserDataPrefs数据存储功能被禁用了");
    return;
  }
  auto& t = S().table;
  if (!t) return;
  UserData data;
  data.UserDataList = t->options;
  std::string text = Json::ToJson(data);
  // A file that went (its folder deleted while the game runs) is written again.
  if (text == S().lastSaved && FileManager::Instance().IsFileExists(FilePath())) {
    CLog::Log("UserData数据没有发生变化，不存储");
    return;
  }
  // Through the temporary file, so a crash mid-write keeps the old options;
  // the kept text is forgotten when the write fails, so the next save retries it.
  auto& files = FileManager::Instance();
  const uint64_t save = ++S().lastSave;
  const bool asked = files.SaveBytesViaTemp(FilePath(), XXTEAHelper::AsBytes(text), [save](bool ok) {
    if (ok) return;
    if (S().lastSave == save) S().lastSaved.clear();
    FileManager::Instance().ShowSaveErrorToast();
  });
  if (!asked) return;
  S().lastSaved = std::move(text);
  if (auto* r = Services::Report()) {
    const UserVariable* id = t->Find("GF_LoginUserID");
    std::string info = !id ? "空" : (id->StrVar && !id->StrVar->empty() ? *id->StrVar : "userId空");
    r->ReportSaveUserData(info);
  }
}

void UserDataPrefs::SetStorageDisabledQuery(std::function<bool()> query) { S().storageDisabled = std::move(query); }

void UserDataPrefs::ResetForTests() {
  auto query = std::move(S().storageDisabled);
  S() = State{};
  S().storageDisabled = std::move(query);
}

}  // namespace GameFrame
