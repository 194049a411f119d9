#pragma once

namespace GameFrame {

// The resource library's part of the program's one start-up (see game/Startup.cpp).

// Adds the factories of the version, bundle and resource modules. Calling it again changes nothing.
void RegisterResourceTypes();

// Unloads every bundle and forgets the file lists, the manifest, the
// variants, the built-in source and the asset-pack service.
void ResetResourceState();

// Lets an object template of a loaded bundle find the assets that its fields
// name in that bundle, then in the bundles it depends on (the dependency
// manifest's), then in the built-in resources. Installed once by the start-up.
void InstallTemplateAssetLookup();

}  // namespace GameFrame
