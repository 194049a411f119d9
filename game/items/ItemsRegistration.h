#pragma once

// The items library's part of the program's one start-up (see game/Startup.cpp).
void RegisterItemTypes();
// Forgets the item tables, and the item API's handlers.
void ResetItemState();
