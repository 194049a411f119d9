/*
 * Fills the window with language toggles copied from a hidden template and marks the language in
 * force. Initialize finds the template and its group; OnEnter builds the list on the first
 * showing, and again only when the build's language set has changed since. A toggle that goes on
 * calls SwitchLanguage, which hands the choice to the language module and reports what the module
 * then holds.
 */
#include "game/debugger/LangWindow.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/storage/TextFormat.h"
#include "game/debugger/ChildControl.h"
#include "sdk/SDKToolManager.h"

using GameFrame::ELangType;

namespace {

std::string NameOf(ELangType lang) { return GameFrame::ToLogString(lang); }

}  // namespace

engine::RectTransform* LangWindow::Root() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void LangWindow::Initialize(const Args&) {
  if (engine::Transform* t = transform()->Find("ScrollView/Viewport/Content/Template")) {
    template_ = t->gameObject();
    t->gameObject()->SetActive(false);
    // The group sits on the template's parent, which is also where AddToggle puts the copies.
    group_ = t->Parent()->gameObject()->GetComponent<engine::ToggleGroup>();
  }
}

void LangWindow::OnEnter() {
  // A build without languages still lists its default: the first showing always builds.
  const GameFrame::LocalELangLibrary library = GameFrame::GlobalData::localELangLibrary;
  if (!built_ || library != cached_) Build(library);
  auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>();
  if (!lang) return;
  for (auto& [toggle, type] : entries_)
    if (type == lang->LangType()) {
      // Showing the language in force switches nothing: no toast for it.
      if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(true);
      // The default language can stand in the list twice, marked at the front and again in enum
      // order. Stopping at the first match picks the marked one.
      break;
    }
}

void LangWindow::Build(GameFrame::LocalELangLibrary library) {
  built_ = true;
  cached_ = library;
  for (auto& [toggle, type] : entries_)
    if (engine::Toggle* t = toggle.Get()) {
      t->gameObject()->SetActive(false);
      engine::Object::Destroy(t->gameObject());
    }
  // Emptied before the new toggles come in, so OnEnter never matches an entry of the old list.
  entries_.clear();
  const ELangType fallback = GameFrame::GlobalData::appDefaultLangType;
  AddToggle(fallback, NameOf(fallback) + kDefaultMark);
  for (int i = 0; i < GameFrame::kLangCount; ++i) {
    const auto type = static_cast<ELangType>(i);
    if (GameFrame::LibraryHas(library, GameFrame::LangBit(type))) AddToggle(type, NameOf(type));
  }
}

void LangWindow::AddToggle(ELangType lang, const std::string& label) {
  engine::GameObject* t = template_.Get();
  if (!t) return;
  engine::GameObject* copy = engine::ObjectTemplate::Copy(*t, t->transform()->Parent());
  if (!copy) return;
  copy->SetActive(true);
  auto* toggle = copy->GetComponent<engine::Toggle>();
  if (!toggle) return;
  // Switched off silently, before the group and the listener are attached, so building the list
  // switches no language.
  toggle->SetIsOnWithoutNotify(false);
  if (engine::ToggleGroup* g = group_.Get()) toggle->SetGroup(g);
  if (auto* text = ChildControl::Find<engine::Text>(toggle, "Label")) text->SetText(label);
  // A toggle going off also reports here, with false. Only the one going on counts, so changing
  // from one language to another makes a single switch.
  toggle->onValueChanged.Add([lang](bool on) {
    if (on) SwitchLanguage(lang);
  });
  entries_.emplace_back(toggle, lang);
}

void LangWindow::SwitchLanguage(ELangType lang) {
  auto* module = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
  if (!module) return;
  module->SetLangType(lang);
  // The name is read back from the module instead of taken from `lang`, so the message tells the
  // language really in force.
  const std::string text = GameFrame::TextFormat::Format("日志系统切换当前语言为：{0}", {NameOf(module->LangType())});
  GameFrame::CLog::Log(text);
  SDKToolManager::ShowToast(text);
}
