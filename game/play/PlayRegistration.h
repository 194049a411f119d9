#pragma once

// The gameplay library's types created by name: the level record.
void RegisterPlayTypes();
// Forgets the level loader's factory (a restart, a new harness).
void ResetPlayState();
