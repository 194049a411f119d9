/*
 * Registers the skin record's data manager when called.
 */
#include "game/shell/skins/SkinsRegistration.h"

#include "framework/data/ModelRegister.h"
#include "game/shell/skins/SkinData.h"

void RegisterSkinTypes() { GameFrame::RegisterModel<SkinDataManager>(); }
