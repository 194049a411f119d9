/*
 * Registers the item record as a model; the reset drops tables and handlers but leaves that record
 * alone.
 */
#include "game/items/ItemsRegistration.h"

#include "framework/data/ModelRegister.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"

void RegisterItemTypes() { GameFrame::RegisterModel<ItemManager>(); }

void ResetItemState() {
  ItemConfigMgr::Reset();
  GlobalItemManager::Reset();
}
