/*
 * Shows translated text and feeds the rich-text registry. On the text side, Start, Refresh and
 * SetKey all pass the key through Lookup and hand the result to SetValue. On the registry side,
 * FromJson gathers fonts and materials by name, and UpdateFontsAndMaterials registers them later.
 */
#include "framework/ui/widgets/TMPLangText.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/RichText.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"

namespace GameFrame {

namespace {
std::string Lookup(const std::string& key) {
  LangModule* lang = GameFrameEntry::GetModule<LangModule>();
  // With no language module the key itself becomes the shown text.
  return lang ? lang->Get(key) : key;
}
}  // namespace

void TMPLangText::Start() {
  if (!textComponent) textComponent = GetComponent<engine::RichText>();
  SetValue(Lookup(key));
}

void TMPLangText::Refresh() { SetValue(Lookup(key)); }

void TMPLangText::SetKey(const std::string& k) {
  // An unchanged key does no lookup; Refresh is the way to read the same key again.
  if (k == key) return;
  key = k;
  SetValue(Lookup(key));
}

std::string TMPLangText::Value() const {
  auto* t = textComponent.Get();
  return t ? t->GetText() : std::string();
}

void TMPLangText::SetValue(const std::string& v) {
  // SetKey or Refresh can arrive before Start, so the component is also looked up here.
  if (!textComponent) textComponent = GetComponent<engine::RichText>();
  if (auto* t = textComponent.Get()) t->SetText(v);
}

void TMPLangText::FromJson(const nlohmann::json& j) {
  if (auto it = j.find("key"); it != j.end() && it->is_string()) key = it->get<std::string>();
}

void TMPFontMaterialReference::UpdateFontsAndMaterials() {
  for (const auto& f : tMP_FontAssets)
    if (f) engine::MaterialReferenceManager::AddFontAsset(f);
  for (const auto& m : tempMaterials)
    if (m) engine::MaterialReferenceManager::AddFontMaterial(TMPHelper::StringToValueHashCode(m->Name()), m);
  if (!textComponent) textComponent = GetComponent<engine::RichText>();
  // The rebuild comes after registration, so that tags in the text can find the new entries.
  if (auto* t = textComponent.Get()) t->ForceMeshUpdate();
}

void TMPFontMaterialReference::FromJson(const nlohmann::json& j) {
  // Fonts are fetched from the registry by name hash, and names it does not know are skipped.
  if (auto it = j.find("tMP_FontAssets"); it != j.end() && it->is_array())
    for (const auto& n : *it)
      if (n.is_string())
        if (auto f = engine::MaterialReferenceManager::GetFontAsset(engine::RichTextHash(n.get<std::string>())))
          tMP_FontAssets.push_back(std::move(f));
  if (auto it = j.find("tempMaterials"); it != j.end() && it->is_array())
    for (const auto& n : *it)
      if (n.is_string()) {
        // Materials are made new under the listed name, which is later hashed as their registry
        // key.
        auto m = std::make_shared<engine::Material>("TextMeshPro/Distance Field");
        m->SetName(n.get<std::string>());
        tempMaterials.push_back(std::move(m));
      }
}

int TMPHelper::StringToValueHashCode(const std::string& text) { return engine::RichTextHash(text); }

}  // namespace GameFrame
