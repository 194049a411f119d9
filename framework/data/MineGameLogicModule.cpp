/*
 * Passes initialisation, frame updates and disposal on to one list of raw controller pointers,
 * walked front to back. Each pointer must stay valid until Shutdown or another Init empties the
 * list.
 */
#include "framework/data/MineGameLogicModule.h"


#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/data/DataManagerPool.h"

namespace GameFrame {

std::string MineGameLogicModule::ControllerName(const IControl& ctrl) {
  return detail::SimpleTypeName(typeid(ctrl));
}

void MineGameLogicModule::Init(const ModuleArgs&) {
  controllers_.clear();
  FinishInit();
}

void MineGameLogicModule::RegisterLogicCtr(IControl* ctrl, bool initNow) {
  if (!ctrl) return;
  if (std::find(controllers_.begin(), controllers_.end(), ctrl) != controllers_.end()) {
    engine::Log::Warning("逻辑控制类[" + ControllerName(*ctrl) + "]已经被注册");
    return;
  }
  controllers_.push_back(ctrl);
  // A controller added after InitCtrl(true) needs initNow, since that pass over the list is
  // already done.
  if (initNow) ctrl->OnInit();
}

void MineGameLogicModule::InitCtrl(bool full) {
  DataManagerPool::Instance().SetFullInitialization(full);
  DataManagerPool::Instance().OnInit();
  if (!full) {
    CLog::Log("框架急速模式启动");
    return;
  }
  // OnInit must not register further controllers: push_back can reallocate the vector and
  // invalidate this loop's iterators.
  for (IControl* c : controllers_) c->OnInit();
}

void MineGameLogicModule::Update(float elapsed, float realElapsed) {
  for (IControl* c : controllers_) c->Updata(elapsed, realElapsed);
}

void MineGameLogicModule::Shutdown() {
  // The pool is released first, so each OnDispose runs after the data managers' OnRelease.
  DataManagerPool::Instance().OnRelease();
  for (IControl* c : controllers_) c->OnDispose();
  controllers_.clear();
}

}  // namespace GameFrame
