#pragma once

// The screens library's types created by name: its windows and widgets.
void RegisterScreenTypes();
// Forgets what the screens keep between windows (a restart, a new harness).
void ResetScreenState();
