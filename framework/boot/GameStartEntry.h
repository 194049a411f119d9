#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/data/ELangType.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/boot/TeamType.h"

namespace GameFrame {

class IGameStart;
class ResourcesInfo;

// The start-up entry of the start scene: initialises the framework modules one
// after another (each step continues in the completion callback of the module
// it initialised), hands over to the game's start hooks, then drives the
// framework every frame until the game's "ExitGame".
//
// Settings are read when the component wakes: create its object inactive, add
// the game's IGameStart and this entry, set the fields, then activate it.
class GameStartEntry : public engine::Behaviour {
 public:
  // Settings.
  bool isShowInitGameLog = true;  // write the start-up log lines
  std::string AppName;  // becomes AppSetting's game name
  std::string gameCode;
  LocalELangLibrary langLibrary = LocalELangLibrary::ZH_CN;  // handed to the language module
  ELangType appDefaultLangType = ELangType::ZH_CN;
  bool m_Fastmode = false;         // skip data managers and controller init at start-up
  bool m_AutoSaveData = false;     // save options and data when focus is lost
  // The game's hooks; empty means the IGameStart on the same object.
  engine::Ref<IGameStart> startHooks;

  // Set by the game once its main procedure runs, cleared on exit; focus
  // handling does nothing while it is false.
  static inline bool EnterGame = false;

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Called through IGameStart.
  void OnLoadingUIShow();
  void OnInitConfigOver();

  bool IsExited() const { return exited_; }
  bool IsLogicStarted() const { return logicStarted_; }
  bool IsResourceUpdating() const { return resourceUpdate_; }

 private:
  void InitLog(const std::string& line) const;
  void OnVersionReady();
  void OnResourcesReady();
  void OnUIReady();
  void OnProceduresReady();
  void OnExitGame(const MsgArgs* args);
  static void SaveAll();

  IGameStart* hooks_ = nullptr;
  bool resourceUpdate_ = false;  // the old-mode resource module is updated each frame
  bool logicStarted_ = false;    // the whole framework is updated each frame
  bool exited_ = false;          // nothing more per frame
};

}  // namespace GameFrame
