#pragma once

namespace testsupport {

// Whether each harness Step waits until the saves of its frames are on the
// disk (the default), so a test may read the files at once. Off, the writer
// runs on beside the frames as in the game: benchmarks turn it off.
void SetSavesWaited(bool waited);
bool SavesWaited();

}  // namespace testsupport
