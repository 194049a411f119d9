#pragma once

// The game shell's part of the program's one start-up (see game/Startup.cpp):
// its data model and scene components.
void RegisterShellTypes();
// Forgets the tables, the process choice and the module shortcuts.
void ResetShellState();
