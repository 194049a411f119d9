#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/windows/IUILang.h"

namespace engine {
class Material;
class RichText;
struct FontAsset;
}  // namespace engine

namespace GameFrame {

// A rich text showing a language key. Template form: {"type": "TMPLangText", "key": "Home_Play"}.
class TMPLangText : public engine::Behaviour, public IUILang {
 public:
  void Start() override;
  void Refresh() override;
  const std::string& Key() const { return key; }
  void SetKey(const std::string& k);
  // Empty until the component has been found.
  std::string Value() const;
  void SetValue(const std::string& v);
  void FromJson(const nlohmann::json& j);

  std::string key;

 private:
  engine::Ref<engine::RichText> textComponent;
};

// Registers font assets and materials with the rich-text registry when enabled,
// so that font and material tags find them. Template form:
// {"type": "TMPFontMaterialReference", "tMP_FontAssets": ["Main"], "tempMaterials": ["Main Outline"]}.
class TMPFontMaterialReference : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::FontAsset>> tMP_FontAssets;
  std::vector<std::shared_ptr<engine::Material>> tempMaterials;

  void OnEnable() override { UpdateFontsAndMaterials(); }
  void UpdateFontsAndMaterials();
  void FromJson(const nlohmann::json& j);

 private:
  engine::Ref<engine::RichText> textComponent;
};

struct TMPHelper {
  static int StringToValueHashCode(const std::string& text);
};

// Settings of the tooling that cuts font subsets; only data in the game.
namespace FontSubTools {
struct FontSubConfig {
  int langLibrary = 4;
  std::string originalFontPath;
  std::string ext_textAsset;
  std::string subToFont;
};
class FontSubSettings {
 public:
  static constexpr const char* kAssetPath = "Assets/Editor/FontSubSettings.asset";
  std::vector<FontSubConfig> fontSubConfigs;
  static FontSubSettings* Instance() { return s_Instance; }
  static void LoadOrCreate() {}

 private:
  static inline FontSubSettings* s_Instance = nullptr;
};
}  // namespace FontSubTools

}  // namespace GameFrame
