#pragma once

namespace engine {
class GameObject;
}

// The console's part of the program's one start-up (see game/Startup.cpp).

// The component types of the console's templates. Calling it again changes nothing.
void RegisterDebuggerTypes();
// Forgets the root, the GM command lists, the toggle registry and the read assets.
void ResetDebuggerState();
// The console's root in the scene being built (the start scene); empty when
// its template is not shipped.
engine::GameObject* CreateDebuggerSystem();
