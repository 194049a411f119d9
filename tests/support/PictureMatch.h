#pragma once
// A drawn frame compared pixel by pixel with a reference PNG kept beside the
// tests, so that a change to how frames are drawn shows when it changes what
// they show. CARPARK_UPDATE_PICTURES=1 writes the reference instead, for a
// change someone has looked at.
#include <gtest/gtest.h>

#include <string>

namespace engine {
class Engine;
class SdlFrontEnd;
}  // namespace engine

namespace testsupport {

// How far a picture may stray from its reference: edges that land a pixel
// over and blends made in another order change a few pixels a little.
struct PictureTolerance {
  int pixelDelta = 24;           // a pixel differs when a channel moved by more than this
  double differingShare = 0.005;  // of all pixels, at most this many may differ
  double meanDelta = 1.0;        // the mean of every pixel's largest channel change
};

// Draws the engine's current frame with `front` (offscreen) and compares it
// with `relativePath` below the source tree (tests/.../pictures/name.png).
// On a mismatch the picture drawn is written to the artefacts folder.
::testing::AssertionResult MatchesPicture(engine::SdlFrontEnd& front, engine::Engine& engine,
                                          const std::string& relativePath, PictureTolerance tolerance = {});

}  // namespace testsupport
