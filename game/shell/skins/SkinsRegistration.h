#pragma once

// The skins' types: the saved skin record's data manager.
void RegisterSkinTypes();
