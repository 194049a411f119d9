#pragma once

// The side mode's components for the templates and scenes.
void RegisterSideModeTypes();
