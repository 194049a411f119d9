/*
 * Ties a text to a language key by keeping the key and its arguments in a companion component on
 * the same object. Write fills that component and Refresh builds the words again from the stored
 * pair. An empty key marks a text that follows nothing.
 */
#include "game/ui/widgets/LangFormatText.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/data/LangModule.h"
#include "game/shell/ModuleHelp.h"

std::string LangFormatText::Format(std::string_view key, const std::vector<GameFrame::FormatArg>& args) {
  auto* lang = ModuleHelp::LangModule();
  if (!lang) return std::string(key);
  if (args.empty()) return lang->Get(key);
  return lang->GetFormat(key, std::span<const GameFrame::FormatArg>(args.data(), args.size()));
}

void LangFormatText::Write(engine::Text* text, std::string_view key, std::vector<GameFrame::FormatArg> args) {
  if (!text) return;
  auto* follow = text->GetComponent<LangFormatText>();
  if (!follow) follow = text->gameObject()->AddComponent<LangFormatText>();
  // Key and arguments must be in place before Refresh reads them. An existing companion is reused,
  // so the newest key replaces the older one.
  follow->key_ = std::string(key);
  follow->args_ = std::move(args);
  follow->Refresh();
}

// Clearing the key is enough, as Refresh then returns early; the component stays for the next
// Write.
void LangFormatText::Forget(engine::Text* text) {
  // Asked for every text a screen writes.
  if (auto* follow = text ? engine::FindComponent<LangFormatText>(text->gameObject()) : nullptr) follow->key_.clear();
}

void LangFormatText::Refresh() {
  if (key_.empty()) return;
  auto* text = GetComponent<engine::Text>();
  if (!text) return;
  const std::string value = Format(key_, args_);
  if (text->GetText() != value) text->SetText(value);
}
