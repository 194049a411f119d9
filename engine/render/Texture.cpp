/*
 * Holds image pixels in a row-major array and tracks size, id and version for the renderer.
 * Reinitialize and LoadImage raise the version themselves, while SetPixel, SetPixels32 and Fill
 * only write, so a caller follows a batch of those with Apply.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// Atomic, so textures made on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
Texture2D::ImageDecoder& Decoder() {
  static Texture2D::ImageDecoder decoder;
  return decoder;
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(std::max(0, width)), height_(std::max(0, height)), name_(std::move(name)), id_(nextTextureId++) {}

void Texture2D::SetImageDecoder(ImageDecoder decoder) { Decoder() = std::move(decoder); }
bool Texture2D::HasImageDecoder() { return static_cast<bool>(Decoder()); }

Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(width, height, std::move(name)), pixels_(static_cast<size_t>(width_) * height_) {}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // This must come before the clamps: with a width of 0 the upper bound would be -1, below the
  // lower one, which std::clamp does not allow.
  if (pixels_.empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = Color32::From(c);
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) return false;
  pixels_ = std::move(pixels);
  return true;
}

void Texture2D::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), Color32::From(c)); }

void Texture2D::Reinitialize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
  Bump();
}

bool Texture2D::PngHeaderSize(std::span<const uint8_t> b, int& width, int& height) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach just past the size fields: an 8-byte signature, 8 bytes of chunk length and
  // type, then width at 16 and height at 20.
  if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
  // Reads a big-endian number: the bytes 0, 0, 1, 0 give 256.
  auto be = [&](size_t p) {
    return uint32_t(b[p]) << 24 | uint32_t(b[p + 1]) << 16 | uint32_t(b[p + 2]) << 8 | uint32_t(b[p + 3]);
  };
  const uint32_t w = be(16), h = be(20);
  // PNG sizes are at most 2^31 - 1; zero is no image.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  if (!Decoder() || bytes.empty()) return false;
  int w = 0, h = 0;
  // Only a PNG tells its size here; other formats pass on to the decoder, and the limits are
  // checked again on what it returns.
  if (PngHeaderSize(bytes, w, h) && (w > kMaxImageSide || h > kMaxImageSide)) return false;
  // Decoding goes into locals, so a failure leaves the texture's size and pixels untouched.
  std::vector<Color32> px;
  if (!Decoder()(bytes, w, h, px) || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      px.size() != static_cast<size_t>(w) * h)
    return false;
  width_ = w;
  height_ = h;
  pixels_ = std::move(px);
  Bump();
  return true;
}

std::shared_ptr<Texture2D> Texture2D::WhiteTexture() {
  // One shared instance, so a change made through any holder shows for all of them.
  static std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(4, 4, "White");
    t->Fill(Color::white());
    return t;
  }();
  return white;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(width, height, std::move(name)), depth_(depthBits), pixels_(static_cast<size_t>(width_) * height_) {}

}  // namespace engine
