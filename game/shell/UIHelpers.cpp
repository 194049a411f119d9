/*
 * Shortcuts over the window module for closing the UIWindow layer and for opening windows by class
 * name or by kind. Each call fetches the module through ModuleHelp and does nothing to windows
 * when there is none. Kinds are turned into class names by UI_NameStr, which GetUI and ShowUI
 * share.
 */
#include "game/shell/UIHelpers.h"

#include <vector>

#include "framework/boot/CLog.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/shell/ModuleHelp.h"

void UIModuleHelp::CloseAllWithUIWindow(const std::string& exceptName) {
  GameFrame::CLog::Log("CloseAllWithUIWindow:" + exceptName);
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  if (!ui) return;
  // A list of this call's own: a close handler may call again while this one closes.
  std::vector<std::string> names;
  for (GameFrame::BaseUI* w : ui->UIList()) {
    if (!w || w->UINode != GameFrame::EUINode::UIWindow) continue;
    if (!exceptName.empty() && w->ClassName() == exceptName) continue;
    names.push_back(w->ClassName());
  }
  // Works from copied names, so a close handler that changes the module's window list cannot
  // disturb this loop.
  for (const std::string& name : names) ui->CloseForName(name);
}

bool UIModuleHelp::OpenByName(const std::string& className, GameFrame::MsgArgs args) {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  // The registry supplies the namespace, so callers need to know the class name alone.
  const GameFrame::UIWindowRegistry::Entry* e = GameFrame::UIWindowRegistry::FindClass(className);
  if (!ui || !e) {
    GameFrame::CLog::Warning("窗口未实现,无法打开:", className);
    return false;
  }
  // A null answer from Open also gives false, but nothing is logged here for it.
  return ui->Open(e->nameSpace, e->className, std::move(args)) != nullptr;
}

UIShowHelper& UIShowHelper::Instance() {
  static UIShowHelper helper;
  return helper;
}

std::string UIShowHelper::UI_NameStr(UI_Name kind) {
  switch (kind) {
    case UI_Name::VictoryUI: return "VictoryUI";
    case UI_Name::FailUI: return "FailUI";
    case UI_Name::ReliveUI: return "ReliveUI";
    // The class name differs from the kind's name here, so names cannot be derived from the
    // enumerators.
    case UI_Name::SkinMallUI: return "SkinMall_01UI";
    case UI_Name::ChangeGameUI: return "ChangeGameUI";
    case UI_Name::ActivityFailUI: return "ActivityFailUI";
    default: return {};
  }
}

GameFrame::BaseUI* UIShowHelper::GetUI(UI_Name kind) const {
  const std::string name = UI_NameStr(kind);
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  return name.empty() || !ui ? nullptr : ui->GetUI(name);
}

GameFrame::BaseUI* UIShowHelper::ShowUI(UI_Name kind, const std::string& nameSpace, GameFrame::MsgArgs args) {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  return ui ? ui->Open(nameSpace, UI_NameStr(kind), std::move(args)) : nullptr;
}
