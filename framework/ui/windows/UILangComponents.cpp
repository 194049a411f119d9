/*
 * Shows language-table entries on UI texts and images, found by key. Start binds the component on
 * the same object and shows the entry; Refresh repeats the lookup, and SetKey does so only when
 * the key differs. The two text classes differ in the virtual Lookup alone, while the image
 * fetches a sprite and atlas pair and passes it to UIExtension. FromJson stores fields without
 * touching a component.
 */
#include "framework/ui/windows/UILangComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GameFrameLang.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"

namespace GameFrame {

namespace {
LangModule* LangOf() { return GameFrameEntry::GetModule<LangModule>(); }
}  // namespace

std::string UILangText::Lookup(const std::string& k) const {
  LangModule* lang = LangOf();
  // Without a language module the key itself becomes the text: "Home_Play" is shown as
  // "Home_Play".
  return lang ? lang->Get(k) : k;
}

std::string GFUILangText::Lookup(const std::string& k) const { return GameFrameLang::Get(k); }

void UILangText::Start() {
  textTarget = GetComponent<engine::Text>();
  if (auto* t = textTarget.Get()) t->SetText(Lookup(key));
}

void UILangText::Refresh() { SetValue(Lookup(key)); }

void UILangText::SetKey(const std::string& k) {
  if (k == key) return;
  key = k;
  SetValue(Lookup(key));
}

std::string UILangText::Value() const {
  auto* t = textTarget.Get();
  return t ? t->GetText() : std::string();
}

void UILangText::SetValue(const std::string& v) {
  // Binds late, so a text set before Start has run still arrives.
  if (!textTarget) textTarget = GetComponent<engine::Text>();
  if (auto* t = textTarget.Get()) t->SetText(v);
}

void UILangText::FromJson(const nlohmann::json& j) {
  if (auto it = j.find("key"); it != j.end() && it->is_string()) key = it->get<std::string>();
}

engine::Image* MLangImage::Target() {
  if (!target) target = GetComponent<engine::Image>();
  return target.Get();
}

void MLangImage::Apply(bool skipEmptyAtlas) {
  LangModule* lang = LangOf();
  std::vector<std::string> data = lang ? lang->GetImageData(key) : std::vector<std::string>{"", ""};
  engine::Image* img = target.Get();
  // Target is bound by Start or Target(), not here. A SetKey before that only stores the key, and
  // Start then shows it.
  if (!img || data.size() < 2) return;
  if (skipEmptyAtlas && data[1].empty()) return;
  UIExtension::SetSprite(img, data[0], data[1], autoSetSize);
}

void MLangImage::Start() {
  target = GetComponent<engine::Image>();
  Apply(true);
}

void MLangImage::Refresh() {
  LangModule* lang = LangOf();
  std::vector<std::string> data = lang ? lang->GetImageData(key) : std::vector<std::string>{};
  CLog::LogByColor(engine::Color(1, 0, 0, 1), "str0:" + (data.size() > 0 ? data[0] : std::string()) +
                                                  " str1:" + (data.size() > 1 ? data[1] : std::string()));
  Apply(true);
}

void MLangImage::SetKey(const std::string& k) {
  if (k == key) return;
  // Stored before Apply, which looks up the member and not the argument.
  key = k;
  // An empty atlas is not skipped here: its load fails with the atlas warning.
  Apply(false);
}

void MLangImage::FromJson(const nlohmann::json& j) {
  if (auto it = j.find("key"); it != j.end() && it->is_string()) key = it->get<std::string>();
  if (auto it = j.find("autoSetSize"); it != j.end() && it->is_boolean()) autoSetSize = it->get<bool>();
}

}  // namespace GameFrame
