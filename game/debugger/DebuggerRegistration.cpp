/*
 * Connects the console to the program's start-up by registering its component types under their
 * names, creating the root object and clearing process-wide state for a restart.
 */
#include "game/debugger/DebuggerRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/TemplateFields.h"
#include "game/debugger/DebugeerWindowMiniGM.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/debugger/DebuggerWindowFull.h"
#include "game/debugger/DebuggerWindowIcon.h"
#include "game/debugger/DebuggerWindowNavigationBar.h"
#include "game/debugger/LangWindow.h"
#include "game/debugger/SettingWindowUI.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "game/debugger/info/GameInfoWindow.h"
#include "game/debugger/info/InformationWindowUI.h"
#include "game/debugger/log/ConsoleWindowUI.h"
#include "game/debugger/upload/FeiShuApi.h"
#include "game/debugger/upload/FeiShuTools.h"

namespace {

template <typename T>
void Reg(const char* name) {
  // The requires check is settled at compile time: a type whose FromTemplate accepts the fields is
  // given them, and one without it gets a reader that does nothing, so a new type needs no empty
  // method.
  engine::ComponentFactory::Register<T>(name, [](T& c, const engine::TemplateFields& f) {
    if constexpr (requires { c.FromTemplate(f); }) c.FromTemplate(f);
  });
}

}  // namespace

void RegisterDebuggerTypes() {
  Reg<DebuggerSystemUI>("DebuggerSystemUI");
  Reg<DebuggerWindowFull>("DebuggerWindowFull");
  Reg<DebuggerWindowNavigationBar>("DebuggerWindowNavigationBar");
  Reg<DebuggerWindowIcon>("DebuggerWindowIcon");
  Reg<DebuggerWindowIconBtn>("DebuggerWindowIconBtn");
  Reg<DebugeerWindowMiniGM>("DebugeerWindowMiniGM");
  Reg<GMWindowUI>("GMWindowUI");
  Reg<SettingWindowUI>("SettingWindowUI");
  Reg<LangWindow>("LangWindow");
  Reg<ConsoleWindowUI>("ConsoleWindowUI");
  Reg<ConsoleItemUI>("ConsoleItemUI");
  Reg<GameInfoWindow>("GameInfoWindow");
  Reg<InformationWindowUI>("InformationWindowUI");
  Reg<FeishuSender>("FeishuSender");
}

// ResetStatics passes the reset on to the GM lists, the toggles and the asset cache, so the log
// window and the upload are what remains to be cleared here.
void ResetDebuggerState() {
  DebuggerSystemUI::ResetStatics();
  ConsoleWindowUI::ResetStaticMember();
  FeiShuTools::Reset();
}

engine::GameObject* CreateDebuggerSystem() { return DebuggerSystemUI::CreateRoot(); }
