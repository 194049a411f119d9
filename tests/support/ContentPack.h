#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/resources/ContentPacker.h"

namespace testsupport {

// Writes a text file, making its folders.
void WriteText(const std::filesystem::path& path, const std::string& text);

// The PNG signature and header of an image of the given size; enough for a headless engine.
std::string PngHeader(uint32_t w, uint32_t h);
// A silent mono 16-bit PCM WAV of `samples` samples at 8 kHz.
std::string Wav(uint32_t samples);

// Packs a content folder (laid out as content/: tables in config/ and lang/,
// every other file at its resource path, builtin/, bundles.json; see
// GameFrame::PackContent) into a streaming-assets folder, as the
// build packs the shipped content. Options other than the two folders are
// taken from `options`; a failure is a test failure.
GameFrame::PackResult PackTestContent(const std::filesystem::path& contentDir, const std::filesystem::path& streamingDir,
                                      GameFrame::PackOptions options = {});

// The shipped content as the build packed it (${CARPARK_BINARY_DIR}/content/streaming);
// empty when the test does not run under CTest.
std::filesystem::path ShippedStreamingAssets();

// A file under the build's artefacts folder (${CARPARK_BINARY_DIR}/artefacts,
// the working folder's artefacts/ outside CTest), its folder made.
std::filesystem::path ArtefactPath(const std::string& fileName);

}  // namespace testsupport
