#pragma once

namespace GameFrame {

// The networking library's part of the program's one start-up (see game/Startup.cpp).
// It creates no type by name; its services are installed by RegisterNetDataServices.

// Forgets the transport's encryption switch and key, and the cloud-save versions.
void ResetNetState();

}  // namespace GameFrame
