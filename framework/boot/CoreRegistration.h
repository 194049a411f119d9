#pragma once
#include <functional>

namespace GameFrame {

// The framework core's part of the program's one start-up (game/Startup.cpp
// calls every library's pair of functions; see there).

// Adds the factories of the core's modules (time, procedures, state
// machines, object pools, language, game logic) and installs the hooks by
// which its storage tools reach its data layer. Calling it again changes nothing.
void RegisterCoreTypes();

// Forgets everything global of the framework core that a game switch or a
// restart must not see: modules (dropped, not shut down), bus handlers,
// settings, options, paths, language, tables, saved-record managers, keys,
// log switches and the singletons made on first use. Registered types and
// services stay: types are the program's, services belong to their owners.
void ResetCoreState();

// A singleton made on first use (ControlBase<T>) adds how to drop itself;
// ResetCoreState runs these and forgets them.
void AddInstanceReset(std::function<void()> drop);

}  // namespace GameFrame
