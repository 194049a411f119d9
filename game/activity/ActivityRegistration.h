#pragma once

// The activity framework's records and built-in activity classes.
void RegisterActivityTypes();
// Forgets the tables, factories, bindings and login flags (a restart).
void ResetActivityState();
