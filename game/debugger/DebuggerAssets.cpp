/*
 * Reads the console's files from disk and turns them into object templates, skins and the settings
 * object. Every read goes through LoadText; templates and skins are then kept by name in one
 * process-wide cache, while the settings are parsed anew on each call. The settings parser is
 * handed LoadSkin, so a default skin is the same shared object that a direct LoadSkin of that name
 * returns.
 */
#include "game/debugger/DebuggerAssets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/debugger/DebuggerSystemSetting.h"
#include "game/debugger/DebuggerSystemSkinUI.h"

namespace {

struct Cache {
  std::map<std::string, std::shared_ptr<engine::ObjectTemplate>> templates;
  std::map<std::string, std::shared_ptr<DebuggerSystemSkinUI>> skins;
};
Cache& C() {
  static Cache c;
  return c;
}

}  // namespace

std::optional<std::string> DebuggerAssets::LoadText(const std::string& fileName) {
  namespace fs = std::filesystem;
  for (const std::string& base : {engine::Application::StreamingAssetsPath(), engine::Application::DataPath()}) {
    if (base.empty()) continue;
    std::ifstream in(fs::path(base) / "builtin" / "Debugger" / fileName, std::ios::binary);
    // The first folder whose file opens wins, so a copy under the streaming assets hides one under
    // the data folder.
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

std::shared_ptr<engine::ObjectTemplate> DebuggerAssets::LoadTemplate(const std::string& name) {
  if (auto it = C().templates.find(name); it != C().templates.end()) return it->second;
  std::shared_ptr<engine::ObjectTemplate> t;
  if (auto text = LoadText(name + ".prefab")) {
    // With exceptions off, bad JSON comes back as a discarded value, which is no object, so t
    // stays empty.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object()) t = std::make_shared<engine::ObjectTemplate>(name, std::move(j));
  }
  if (!t) engine::Log::Warning("DebuggerAssets: no console template " + name);
  // A failure is kept as an empty pointer too, so a missing file is searched for and logged once,
  // until Reset.
  C().templates[name] = t;
  return t;
}

engine::GameObject* DebuggerAssets::Instantiate(const std::string& name, engine::Transform* parent) {
  auto t = LoadTemplate(name);
  return t ? t->Instantiate(parent, engine::BuiltinResources::Instance()) : nullptr;
}

std::shared_ptr<DebuggerSystemSkinUI> DebuggerAssets::LoadSkin(const std::string& name) {
  if (auto it = C().skins.find(name); it != C().skins.end()) return it->second;
  std::shared_ptr<DebuggerSystemSkinUI> skin;
  if (auto text = LoadText(name + ".json")) skin = DebuggerSystemSkinUI::Parse(*text, name);
  else engine::Log::Warning("DebuggerAssets: no console skin " + name);
  C().skins[name] = skin;
  return skin;
}

std::unique_ptr<DebuggerSystemSetting> DebuggerAssets::LoadSetting() {
  auto text = LoadText("DebuggerSystemSetting.json");
  if (!text) return nullptr;
  return DebuggerSystemSetting::Parse(*text, [](const std::string& name) { return LoadSkin(name); });
}

// Templates and skins that callers still hold live on through their shared pointers.
void DebuggerAssets::Reset() { C() = Cache{}; }
