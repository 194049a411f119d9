#pragma once

// The items and events libraries' part of the program's one start-up (see
// game/Startup.cpp): their data models; the controllers are registered with
// the logic module by the game's start hooks.
void RegisterItemAndEventTypes();
// Forgets their tables, handlers, registered neighbours and singletons.
void ResetItemAndEventState();
