#pragma once
#include <memory>
#include <optional>
#include <string>

class DebuggerSystemSkinUI;
struct DebuggerSystemSetting;

namespace engine {
class GameObject;
class ObjectTemplate;
class Transform;
}  // namespace engine

// The console's own assets, shipped as built-in resources beside the bundles
// (builtin/Debugger/ under the streaming assets, else under the data folder),
// so that the console is there from the start scene on, before any bundle
// loads: its object templates, skins and settings asset, read once and kept.
class DebuggerAssets {
 public:
  // The file's text; none when it is missing.
  static std::optional<std::string> LoadText(const std::string& fileName);
  // "<name>.prefab"; empty (logged) when missing or no template.
  static std::shared_ptr<engine::ObjectTemplate> LoadTemplate(const std::string& name);
  // A new object tree of the template under `parent`; empty when the template is missing.
  static engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent);
  // "<name>.json", one shared skin per name; empty (logged) when missing or bad.
  static std::shared_ptr<DebuggerSystemSkinUI> LoadSkin(const std::string& name);
  // "DebuggerSystemSetting.json"; empty when missing or bad.
  static std::unique_ptr<DebuggerSystemSetting> LoadSetting();

  // Forgets what was read (a restart reads the files again).
  static void Reset();
};
