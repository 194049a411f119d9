#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

// An image the renderer can sample. Shared between sprites, materials and
// cameras through std::shared_ptr; the front end keys its GPU copies on Id()
// and re-uploads when Version() changes.
class Texture {
 public:
  Texture(int width, int height, std::string name = {});
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  FilterMode GetFilterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode m) { filterMode_ = m; }
  TextureWrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode m) { wrapMode_ = m; }
  // Unique for the process; never reused.
  uint64_t Id() const { return id_; }
  // Bumped whenever the pixels change.
  uint32_t Version() const { return version_; }

 protected:
  void Bump() { ++version_; }
  int width_;
  int height_;

 private:
  std::string name_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  uint64_t id_;
  uint32_t version_ = 0;
};

// A texture whose RGBA8 pixels live in memory, row 0 at the bottom.
class Texture2D : public Texture {
 public:
  // Decodes an encoded image (PNG, JPEG) into pixels, bottom row first.
  // Installed by the front end; empty when headless, and then LoadImage fails.
  using ImageDecoder = std::function<bool(std::span<const uint8_t> bytes, int& width, int& height,
                                          std::vector<Color32>& pixels)>;
  static void SetImageDecoder(ImageDecoder decoder);
  static bool HasImageDecoder();

  // The widest and tallest image the game takes: the front end's texture
  // limit. A bigger one is refused before anything is allocated for it (its
  // header alone could ask for gigabytes).
  static constexpr int kMaxImageSide = 8192;
  // Width and height from a PNG's header; false for bytes that are no PNG.
  static bool PngHeaderSize(std::span<const uint8_t> bytes, int& width, int& height);

  Texture2D(int width, int height, std::string name = {});

  Color32 GetPixel32(int x, int y) const;  // clamped to the edges
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  void SetPixel(int x, int y, Color c);    // outside the image: ignored
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // A buffer of another size than width*height is refused (false).
  bool SetPixels32(std::vector<Color32> pixels);
  void Fill(Color c);
  // Marks the pixels as changed for the renderer.
  void Apply() { Bump(); }
  // New size, pixels cleared to transparent black.
  void Reinitialize(int width, int height);
  // Replaces size and pixels with a decoded image; false (and unchanged) when
  // the bytes are not an image, are one past kMaxImageSide, or no decoder is installed.
  bool LoadImage(std::span<const uint8_t> bytes);

  static std::shared_ptr<Texture2D> WhiteTexture();

 private:
  std::vector<Color32> pixels_;
};

// A texture that a camera renders into. The offscreen front end writes the
// picture into Pixels(); headless, it stays as cleared.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24, std::string name = {});
  int Depth() const { return depth_; }
  bool Create() { created_ = true; return true; }
  void Release() { created_ = false; }
  bool IsCreated() const { return created_; }
  std::vector<Color32>& Pixels() { return pixels_; }
  const std::vector<Color32>& Pixels() const { return pixels_; }
  // Called by whoever wrote Pixels().
  void MarkRendered() { Bump(); }

 private:
  int depth_;
  bool created_ = false;
  std::vector<Color32> pixels_;
};

}  // namespace engine
