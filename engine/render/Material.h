#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// How a stencil test compares a pixel's stencil value with the reference.
enum class CompareFunction { Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8 };
// What a drawn pixel does to the stencil value.
enum class StencilOp { Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5, IncrementWrap = 6, DecrementWrap = 7 };
// Colour channels a draw writes (a flag set).
enum class ColorWriteMask : int { None = 0, Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };

// The stencil part of a UI material: the test against the masks' stencil
// values and what a draw writes back.
struct StencilState {
  int reference = 0;
  int readMask = 255;
  int writeMask = 255;
  CompareFunction comparison = CompareFunction::Always;
  StencilOp operation = StencilOp::Keep;
  ColorWriteMask colorMask = ColorWriteMask::All;
  bool operator==(const StencilState&) const = default;
};

// A shader name with its property values. Renderers share one material
// (shared material) until a caller asks for its own copy (instance), which
// is a plain copy of this one. Colour is the "_Color" property and the main
// texture the "_MainTex" property, so both spellings read the same value.
class Material {
 public:
  explicit Material(std::string shaderName = "Standard");
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  // A new material with this one's values; its name gains " (Instance)".
  std::shared_ptr<Material> CreateInstance() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& ShaderName() const { return shader_; }
  void SetShaderName(std::string shader) { shader_ = std::move(shader); Changed(); }
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int q) { renderQueue_ = q; Changed(); }

  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 MainTextureOffset() const { return mainOffset_; }
  void SetMainTextureOffset(Vector2 v) { mainOffset_ = v; Changed(); }
  Vector2 MainTextureScale() const { return mainScale_; }
  void SetMainTextureScale(Vector2 v) { mainScale_ = v; Changed(); }

  // Named properties. A missing property reads as 0, white or empty.
  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  int GetInt(std::string_view name) const;
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color c);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 v);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t);

  // The light-mode tags of its shader's passes (which passes of a renderer feature draw it).
  const std::vector<std::string>& ShaderPassTags() const { return passTags_.tags; }
  void SetShaderPassTags(std::vector<std::string> tags) { passTags_.Set(std::move(tags)); }
  bool HasShaderPass(std::string_view tag) const;
  // Whether any living material has a pass tag at all: most scenes have none,
  // and a renderer feature's draw then need not look at every renderer.
  static bool AnyHasShaderPasses() { return PassTags::Holders() > 0; }
  // Empty: the material does no stencil test (drawn inside the masks above it, as any graphic).
  const std::optional<StencilState>& Stencil() const { return stencil_; }
  void SetStencil(std::optional<StencilState> s) { stencil_ = s; Changed(); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // For the front end, which keeps what it worked out from a material: a new
  // value on every change of how it draws, never the same for two materials
  // (a copy gets its own), so equal revisions mean the same look.
  uint64_t Revision() const { return revision_.value; }
  // The latest revision given to any material: while it stays, no material changed (nor was one made).
  static uint64_t LatestRevision() { return Stamp::Last().load(std::memory_order_relaxed); }

  // For the front end.
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return textures_; }

 private:
  struct Stamp {
    uint64_t value = Next();
    Stamp() = default;
    Stamp(const Stamp&) : value(Next()) {}
    Stamp& operator=(const Stamp&) {
      value = Next();
      return *this;
    }
    static uint64_t Next() { return ++Last(); }
    static std::atomic<uint64_t>& Last() {
      static std::atomic<uint64_t> last{0};
      return last;
    }
  };
  void Changed() { revision_.value = Stamp::Next(); }
  // The pass tags, with a count of the materials that hold any.
  struct PassTags {
    std::vector<std::string> tags;
    PassTags() = default;
    PassTags(const PassTags& o) : tags(o.tags) { Count(!tags.empty()); }
    PassTags& operator=(const PassTags& o) {
      if (this != &o) Set(o.tags);
      return *this;
    }
    ~PassTags() { Count(-int(!tags.empty())); }
    void Set(std::vector<std::string> t) {
      const bool had = !tags.empty();
      tags = std::move(t);
      Count(int(!tags.empty()) - int(had));
    }
    static void Count(int by) { Counter().fetch_add(by, std::memory_order_relaxed); }
    static long Holders() { return Counter().load(std::memory_order_relaxed); }
    static std::atomic<long>& Counter() {
      static std::atomic<long> holders{0};
      return holders;
    }
  };

  Stamp revision_;
  std::string name_;
  std::string shader_;
  int renderQueue_ = 2000;
  Vector2 mainOffset_;
  Vector2 mainScale_ = Vector2::one();
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::vector<std::string> keywords_;
  PassTags passTags_;
  std::optional<StencilState> stencil_;
};

}  // namespace engine
