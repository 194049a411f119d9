/*
 * Opens, closes, refreshes and looks up windows by name for the level flow and the pop-up queue.
 * Opening by class name alone is handed to UIModuleHelp; the other calls ask the UI module
 * directly and do nothing, or answer false, when there is none.
 */
#include "game/boot/ShellWindows.h"

#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"

using GameFrame::CLog;

void ShellWindows::LogMissing(const std::string& name) { CLog::Warning("窗口未实现,无法打开:", name); }

bool ShellWindows::OpenByName(const std::string& name, const std::vector<std::any>& args) {
  return UIModuleHelp::OpenByName(name, GameFrame::MsgArgs(args.begin(), args.end()));
}

bool ShellWindows::Open(const std::string& nameSpace, const std::string& className, const std::vector<std::any>& args) {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  const GameFrame::UIWindowRegistry::Entry* e = GameFrame::UIWindowRegistry::Find(nameSpace + "." + className);
  // The full name goes first, since a class name alone does not tell namespaces apart. On a
  // fallback match the window opens under the entry's own namespace, not the one asked for.
  if (!e) e = GameFrame::UIWindowRegistry::FindClass(className);
  if (!ui || !e) {
    LogMissing(className);
    return false;
  }
  return ui->Open(e->nameSpace, e->className, GameFrame::MsgArgs(args.begin(), args.end())) != nullptr;
}

void ShellWindows::ShowUI(const std::string& name, const std::vector<std::any>& args) { OpenByName(name, args); }

void ShellWindows::CloseUI(const std::string& name) {
  if (auto* ui = ModuleHelp::UIModule()) ui->CloseForName(name);
}

bool ShellWindows::IsOpen(const std::string& name) {
  auto* ui = ModuleHelp::UIModule();
  return ui && ui->GetUI(name) != nullptr;
}

void ShellWindows::ReShow(const std::string& name) {
  auto* ui = ModuleHelp::UIModule();
  // Refreshes a window the module already has; it does not open a missing one.
  if (GameFrame::BaseUI* w = ui ? ui->GetUI(name) : nullptr) w->Refresh();
}

// Spares exceptName and whatever sits on a node other than UIWindow.
void ShellWindows::CloseAllWithUIWindow(const std::string& exceptName) {
  auto* ui = ModuleHelp::UIModule();
  if (!ui) return;
  for (GameFrame::BaseUI* w : ui->UIList())
    if (w && w->UINode == GameFrame::EUINode::UIWindow && w->ClassName() != exceptName) ui->CloseForName(w->ClassName());
}
