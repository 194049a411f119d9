/*
 * Returns AIMgr, HttpManager and GameDataVersionMgr to their starting state by calling each one's
 * own reset.
 */
#include "framework/net/NetRegistration.h"

#include "framework/net/AIMgr.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/net/HttpManager.h"

namespace GameFrame {

void ResetNetState() {
  AIMgr::ResetForTests();
  HttpManager::ResetForTests();
  GameDataVersionMgr::Instance().ResetForTests();
}

}  // namespace GameFrame
