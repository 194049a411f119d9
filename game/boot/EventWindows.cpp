/*
 * Routes the event controllers' window requests: "TipUI" with a string key as its first argument
 * becomes a formatted tip, other requests open by name.
 */
#include "game/boot/EventWindows.h"

#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "framework/storage/TextFormat.h"
#include "game/shell/ShellServices.h"
#include "game/ui/main/ScreenKit.h"

void EventWindows::OpenUI(const std::string& name, const std::vector<std::any>& args) {
  const std::string* key = name == "TipUI" && !args.empty() ? std::any_cast<std::string>(&args[0]) : nullptr;
  ITipService* tips = ShellServices::Tips();
  // A "TipUI" request without a string key, or with no tip service registered, still opens as a
  // window by name.
  if (!key || !tips) {
    ShellWindows::OpenByName(name, args);
    return;
  }
  std::vector<GameFrame::FormatArg> values;
  for (size_t i = 1; i < args.size(); ++i)
    if (auto n = ScreenKit::IntArg(&args, i)) values.emplace_back(*n);
  auto* lang = GameFrame::GameFrameEntry::HaveModule<GameFrame::LangModule>();
  tips->ShowTip(lang ? lang->GetFormat(*key, values) : *key, true);
}
