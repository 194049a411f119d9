#include "game/events/EventsRegistration.h"

#include "game/items/ItemsRegistration.h"

void RegisterItemAndEventTypes() { RegisterItemTypes(); }

void ResetItemAndEventState() { ResetItemState(); }
