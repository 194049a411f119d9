#pragma once

// The home diorama's scene components, creatable from templates and scenes.
void RegisterHomeTypes();
