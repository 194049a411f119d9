#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Decodes PNG (and JPEG) bytes with SDL2_image into RGBA pixels, bottom row
// first as Texture2D keeps them. False for bytes that are not an image.
bool DecodeImage(std::span<const uint8_t> bytes, int& width, int& height, std::vector<Color32>& pixels);

// Makes Texture2D::LoadImage decode through DecodeImage.
void InstallImageDecoder();

}  // namespace engine
