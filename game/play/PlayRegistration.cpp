#include "game/play/PlayRegistration.h"

#include "framework/data/ModelRegister.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelServices.h"

void RegisterPlayTypes() { GameFrame::RegisterModel<LevelDatamanager>(); }

void ResetPlayState() { LevelServices::SetLoaderFactory(nullptr); }
