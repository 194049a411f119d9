#include "engine/front/CanvasPainter.h"

#include "engine/core/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/front/FontLibrary.h"
#include "engine/front/OutlinedText.h"
#include "engine/front/TextPainter.h"
#include "engine/front/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The painter builds vertices without SDL and hands them over by copy.
static_assert(sizeof(PaintVertex) == sizeof(SDL_Vertex) && offsetof(PaintVertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(PaintVertex, uv) == offsetof(SDL_Vertex, tex_coord) &&
                  std::is_trivially_copyable_v<PaintVertex>,
              "PaintVertex must match SDL_Vertex");

namespace {

Uint8 Mul8(uint8_t c, float f) { return static_cast<Uint8>(std::clamp(c * f, 0.0f, 255.0f) + 0.5f); }

// A text material's face colour ("_FaceColor") tints the glyphs; white without one.
Color FaceColorOf(const Material& m) { return m.HasProperty("_FaceColor") ? m.GetColor("_FaceColor") : Color::white(); }
Color FaceColor(const Graphic& g) {
  const auto& m = g.GetMaterial();
  return m ? FaceColorOf(*m) : Color::white();
}

bool IsSortingCanvas(const Canvas* c) { return c->IsRootCanvas() || c->OverrideSorting(); }

// The screen box of a rectangle transform's corners, bottom-up pixels.
std::optional<Rect> ScreenBox(const Component& c) {
  auto* rt = ComponentCast<const RectTransform>(c.transform());
  if (!rt) return std::nullopt;
  auto corners = rt->GetWorldCorners();
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector3& v : corners) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The first live component of a kind on an object, from the first the object's
// kept roles name (asking the others only when that one is being destroyed).
template <typename T>
T* Live(Component* first, const GameObject* g) {
  if (!first) return nullptr;
  if (!first->IsDestroying()) return static_cast<T*>(first);
  return g->GetComponent<T>();
}

// What the painter asks of every object it passes: a rectangle keeps these in
// its roles; any other object asks its components.
struct ObjectParts {
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  UIParticle* particle = nullptr;
  const std::vector<CanvasGroup*>* groups = nullptr;  // a rectangle's; else found through the object
};

// The object's group alpha from its parent's; a rectangle's kept groups spare the search.
float GroupAlphaOf(const GameObject* g, const ObjectParts& parts, float above) {
  if (!parts.groups) return CanvasGroup::GroupAlphaBelow(g, above);
  float a = 1.0f;
  bool ownOnly = false;
  for (const CanvasGroup* cg : *parts.groups)
    if (!cg->IsDestroying() && cg->IsActiveAndEnabled()) {
      a *= cg->alpha;
      ownOnly = ownOnly || cg->ignoreParentGroups;
    }
  return ownOnly ? a : a * above;
}

ObjectParts PartsOf(const GameObject* g, std::vector<Graphic*>* graphics) {
  ObjectParts p;
  if (graphics) graphics->clear();
  if (const auto* rt = ComponentCast<const RectTransform>(g->transform())) {
    const UiComponentRoles& roles = rt->Roles();
    p.canvas = Live<Canvas>(roles.canvas, g);
    p.mask = Live<Mask>(roles.mask, g);
    p.rectMask = Live<RectMask2D>(roles.rectMask, g);
    p.particle = Live<UIParticle>(roles.uiParticle, g);
    p.groups = &roles.canvasGroups;
    if (graphics)
      for (Graphic* gr : roles.graphics)
        if (!gr->IsDestroying()) graphics->push_back(gr);
    return p;
  }
  p.canvas = g->GetComponent<Canvas>();
  p.mask = g->GetComponent<Mask>();
  p.rectMask = g->GetComponent<RectMask2D>();
  p.particle = g->GetComponent<UIParticle>();
  if (graphics) *graphics = g->GetComponents<Graphic>();
  return p;
}

// The clips that masks on the object (and its own masks) put on its children.
CanvasPainter::Clips ClipsOf(const ObjectParts& parts, CanvasPainter::Clips clips) {
  if (Mask* m = parts.mask; m && m->IsActiveAndEnabled())
    if (std::optional<Rect> own = ScreenBox(*m)) clips.stencil = clips.stencil ? Intersect(*clips.stencil, *own) : *own;
  if (RectMask2D* m = parts.rectMask; m && m->IsActiveAndEnabled()) {
    Rect r = m->WorldClipRect();
    clips.rect = clips.rect ? Intersect(*clips.rect, r) : r;
  }
  return clips;
}

// Letters outside ASCII are the only ones that may need shaping.
bool AllAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The parts of the screen outside `hole`, within `within` when given.
std::vector<Rect> OutsideOf(const Rect& hole, float width, float height, const std::optional<Rect>& within) {
  const Rect bands[4] = {Rect::MinMax(0, 0, width, hole.yMin()), Rect::MinMax(0, hole.yMax(), width, height),
                         Rect::MinMax(0, hole.yMin(), hole.xMin(), hole.yMax()),
                         Rect::MinMax(hole.xMax(), hole.yMin(), width, hole.yMax())};
  std::vector<Rect> out;
  for (Rect b : bands) {
    if (b.width <= 0 || b.height <= 0) continue;
    if (within) b = Intersect(b, *within);
    if (b.width > 0 && b.height > 0) out.push_back(b);
  }
  return out;
}

}  // namespace

CanvasPainter::CanvasPainter(SDL_Renderer* renderer, TextureCache& textures, TextPainter* text)
    : renderer_(renderer), textures_(textures), text_(text) {}
CanvasPainter::~CanvasPainter() {
  if (softDot_) SDL_DestroyTexture(softDot_);
}

SDL_Texture* CanvasPainter::SoftDot() {
  if (softDot_) return softDot_;
  constexpr int kSize = 32;
  std::vector<Uint32> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Full in the middle, fading to nothing at the rim.
      float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      float a = std::min(1.0f, t * t * (3 - 2 * t) * 1.6f);
      pixels[static_cast<size_t>(y * kSize + x)] = (static_cast<Uint32>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    }
  softDot_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
  if (softDot_) {
    SDL_UpdateTexture(softDot_, nullptr, pixels.data(), kSize * static_cast<int>(sizeof(Uint32)));
    SDL_SetTextureBlendMode(softDot_, SDL_BLENDMODE_BLEND);
  }
  return softDot_;
}

void CanvasPainter::DrawParticles(const UIParticle& up, const std::optional<Rect>& clip) {
  ApplyClip(clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  std::vector<Particle> particles;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (ParticleSystem* ps : up.Systems()) {
    if (!ps->gameObject()->ActiveInHierarchy() || ps->ParticleCount() == 0) continue;
    particles.resize(static_cast<size_t>(ps->ParticleCount()));
    int n = ps->GetParticles(particles);
    bool local = ps->Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    SDL_Texture* tex = nullptr;
    if (auto* r = ps->GetComponent<ParticleSystemRenderer>())
      if (auto m = r->SharedMaterial())
        if (auto t = m->MainTexture()) tex = textures_.Get(t.get());
    if (!tex) tex = SoftDot();
    verts.clear();
    idx.clear();
    for (int i = 0; i < n; ++i) {
      const Particle& p = particles[static_cast<size_t>(i)];
      Vector3 at = local ? ps->transform()->TransformPoint(p.position * up.Scale()) : p.position * up.Scale();
      float half = 0.5f * p.startSize * up.Scale();
      float x = at.x, y = static_cast<float>(height_) - at.y;
      SDL_Color c{p.startColor.r, p.startColor.g, p.startColor.b, p.startColor.a};
      int k = static_cast<int>(verts.size());
      verts.push_back({{x - half, y - half}, c, {0, 0}});
      verts.push_back({{x - half, y + half}, c, {0, 1}});
      verts.push_back({{x + half, y + half}, c, {1, 1}});
      verts.push_back({{x + half, y - half}, c, {1, 0}});
      idx.insert(idx.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
}

void CanvasPainter::DrawOutlined(const VertexHelper& vh, const Material& material, const Matrix4x4& m,
                                 const Camera::ScreenMapping* mapping, SDL_Texture* tex, Color tint, float alpha) {
  auto toScreen = [&](Vector3 local) {
    Vector3 p = m.MultiplyPoint3x4(local);
    if (mapping) p = mapping->ToScreen(p);
    return PaintPoint{p.x, static_cast<float>(height_) - p.y};
  };
  BuildOutlinedText(vh, OutlineLook::Of(material), toScreen, tint, alpha, outlined_);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto* layer : {&outlined_.shadowOutline, &outlined_.shadowFill, &outlined_.outline, &outlined_.fill}) {
    if (layer->empty()) continue;
    sdlVerts_.resize(layer->size());
    std::memcpy(sdlVerts_.data(), layer->data(), layer->size() * sizeof(PaintVertex));
    SDL_RenderGeometry(renderer_, tex, sdlVerts_.data(), static_cast<int>(sdlVerts_.size()), nullptr, 0);
  }
}

bool CanvasPainter::NeedsShaping(std::string_view utf8) {
  if (AllAscii(utf8)) return false;
  for (uint32_t c : Utf8::Decode(utf8)) {
    bool neutral;
    FontFace f = FontLibrary::FaceOf(c, neutral);
    if (f == FontFace::Arabic || f == FontFace::Thai) return true;
  }
  return false;
}

void CanvasPainter::DrawShaped(const Text& text, float alpha) {
  const TextLayout& layout = text.CachedLayout();
  auto* rt = text.rectTransform();
  if (!rt || layout.lines.empty()) return;
  const Matrix4x4 m = text.transform()->LocalToWorldMatrix();
  float scale = m.MultiplyVector({1, 0, 0}).Magnitude();
  int size = std::max(1, static_cast<int>(std::lround((layout.fontSizeUsed > 0 ? layout.fontSizeUsed : text.FontSize()) * scale)));
  Color c = text.GetColor() * text.TintColor() * FaceColor(text);
  c.a *= alpha;
  Rect r = rt->GetRect();
  float ax = (static_cast<int>(text.Alignment()) % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  FontLibrary& fonts = text_->Fonts();
  for (const TextLine& line : layout.lines) {
    std::string utf8;
    for (int k = 0; k < line.characterCount; ++k)
      Utf8::Append(utf8, layout.characters[static_cast<size_t>(line.firstCharacter + k)].ch);
    while (!utf8.empty() && (utf8.back() == ' ' || utf8.back() == '\n')) utf8.pop_back();
    if (utf8.empty()) continue;
    // Placed as the layout aligned the line, with the shaped run's own width.
    float width = static_cast<float>(fonts.MeasureWidth(utf8, size)) / scale;
    float x = r.xMin() + (r.width - width) * ax;
    Vector3 at = m.MultiplyPoint3x4({x, line.baseline, 0});
    float top = static_cast<float>(height_) - at.y - static_cast<float>(fonts.Ascent(size));
    text_->DrawLine(utf8, size, at.x, top, c);
  }
}

void CanvasPainter::FindPlaces() {
  const std::vector<Canvas*>& all = Canvas::AllCanvases();
  if (SceneChanges::Count() == placesScene_ && Canvas::Generation() == placesGeneration_ && all == placesFor_) return;
  placesScene_ = SceneChanges::Count();
  placesGeneration_ = Canvas::Generation();
  placesFor_ = all;
  places_.clear();
  for (Canvas* c : all) {
    Place& p = places_.emplace_back(Place{c, {}});
    const GameObject* g = c->gameObject();
    for (const Canvas* up = g ? Canvas::Find(g->Parent()) : nullptr; up;) {
      p.above.push_back(up);
      const GameObject* ug = up->gameObject();
      up = ug ? Canvas::Find(ug->Parent()) : nullptr;
    }
  }
}

void CanvasPainter::FindOrder() {
  FindPlaces();
  // The roots and those that sort themselves, by sorting layer (of the
  // nearest that sorts itself, or the root), then order.
  struct Keyed {
    Canvas* canvas;
    const Canvas* root;
    int layer, order;
  };
  std::vector<Keyed> keyed;
  for (const Place& p : places_) {
    Canvas* c = p.canvas;
    if (!c->IsActiveAndEnabled() || !(p.above.empty() || c->OverrideSorting())) continue;
    const Canvas* sorting = c;
    for (const Canvas* up : p.above) {
      if (sorting->OverrideSorting()) break;
      sorting = up;
    }
    keyed.push_back({c, p.above.empty() ? c : p.above.back(), SortingLayer::GetLayerValueFromName(sorting->SortingLayerName()),
                     c->SortingOrder()});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  order_.clear();
  for (const Keyed& k : keyed) order_.push_back({k.canvas, CameraOf(*k.root)});
}

const Camera* CanvasPainter::DrawingCamera(const Canvas& canvas) {
  const Canvas* root = canvas.RootCanvas();
  return CameraOf(root ? *root : canvas);
}

const Camera* CanvasPainter::CameraOf(const Canvas& canvas) {
  const Canvas* root = &canvas;
  auto* named = dynamic_cast<const Camera*>(root->WorldCamera());
  const Camera* cam = named && named->IsActiveAndEnabled() ? named : nullptr;
  switch (root->GetRenderMode()) {
    case RenderMode::ScreenSpaceCamera: return cam;
    case RenderMode::WorldSpace: {
      // A canvas that names its camera is part of that camera's scene: while the camera
      // is off (the board's while home shows), no other camera draws it.
      if (named) return cam;
      const Camera* main = Camera::Main();
      return main && main->SeesLayer(root->gameObject()->Layer()) ? main : nullptr;
    }
    default: return nullptr;
  }
}

void CanvasPainter::BeginFrame() {
  inFrame_ = true;
  orderKnown_ = false;
  below_.clear();
}

void CanvasPainter::EndFrame() {
  inFrame_ = false;
  orderKnown_ = false;
  below_.clear();
}

void CanvasPainter::DrawFor(const Camera* camera, int width, int height) {
  // Within a frame the canvases are sorted, and their cameras found, once for every camera.
  if (!orderKnown_) {
    FindOrder();
    orderKnown_ = inFrame_;
  }
  sorting_.clear();
  for (const auto& [c, cam] : order_) sorting_.push_back(c);
  std::sort(sorting_.begin(), sorting_.end());
  sortingKnown_ = true;
  for (const auto& [c, cam] : order_)
    if (cam == camera) DrawCanvas(*c, width, height);
  sortingKnown_ = false;
  if (!inFrame_) order_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void CanvasPainter::DrawCanvas(Canvas& canvas, int width, int height) {
  width_ = width;
  height_ = height;
  // Masks above a canvas that sorts itself still clip it.
  const Below above = BelowOf(canvas.gameObject()->Parent());
  // Its camera's view, read once for all its vertices.
  worldSpace_ = canvas.GetRenderMode() == RenderMode::WorldSpace;
  toScreen_.reset();
  if (worldSpace_)
    if (const Camera* cam = DrawingCamera(canvas)) toScreen_ = cam->Mapping();
  DrawObject(canvas.gameObject(), canvas, above.clips, above.groupAlpha, 0);
}

CanvasPainter::Below CanvasPainter::BelowOf(const GameObject* g) {
  if (!g) return {};
  if (auto it = below_.find(g); it != below_.end()) return it->second;
  Below b = BelowOf(g->Parent());
  const ObjectParts parts = PartsOf(g, nullptr);
  b.clips = ClipsOf(parts, b.clips);
  b.groupAlpha = GroupAlphaOf(g, parts, b.groupAlpha);
  if (inFrame_) below_.emplace(g, b);
  return b;
}

bool CanvasPainter::SortsItself(const Canvas* c) const {
  // Those sorted this frame are the enabled canvases that sort themselves.
  if (sortingKnown_) return std::binary_search(sorting_.begin(), sorting_.end(), c);
  return c->IsActiveAndEnabled() && IsSortingCanvas(c);
}

const CanvasPainter::MaterialLook& CanvasPainter::LookOf(const std::shared_ptr<Material>& m) {
  static const MaterialLook kNone;
  if (!m) return kNone;
  if (looks_.size() > 1024) looks_.clear();  // those of materials long gone
  MaterialLook& look = looks_[m.get()];
  if (look.revision == m->Revision()) return look;
  look.revision = m->Revision();
  look.face = FaceColorOf(*m);
  // An image material's main colour ("_Color") tints the picture (a shading material darkens it); white without one.
  look.color = m->HasProperty("_Color") ? m->GetColor() : Color::white();
  // The grey UI material (locked and unavailable controls): drawn in the colour's luminance. A
  // picture under it is dimmed in grey, as this painter has no per-texel shader.
  look.grey = m->ShaderName() == "UI/Grayscale";
  look.outlined = m->ShaderName() == "UI/TextEffect/FontOutline";
  return look;
}

void CanvasPainter::ApplyClip(const std::optional<Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  int x0 = static_cast<int>(std::floor(clip->xMin())), x1 = static_cast<int>(std::ceil(clip->xMax()));
  int y0 = static_cast<int>(std::floor(height_ - clip->yMax())), y1 = static_cast<int>(std::ceil(height_ - clip->yMin()));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // An empty clip rectangle means "no clipping" to SDL; clip to a point off the picture instead.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

std::optional<Rect> CanvasPainter::Clips::Both() const {
  if (!stencil) return rect;
  return rect ? Intersect(*stencil, *rect) : *stencil;
}

void CanvasPainter::DrawObject(GameObject* g, const Canvas& root, const Clips& clips, float groupAbove, size_t depth) {
  if (!g->ActiveInHierarchy()) return;
  // Lists of their own for each depth: kept for their storage, and a rebuild may change the object's components.
  if (scratch_.size() <= depth) scratch_.resize(depth + 1);
  std::vector<Graphic*>& graphics = scratch_[depth].graphics;
  const ObjectParts parts = PartsOf(g, &graphics);
  if (g != root.gameObject()) {
    if (Canvas* c = parts.canvas; c && SortsItself(c)) return;
  }
  const std::optional<Rect> clip = clips.Both();
  const float groupAlpha = GroupAlphaOf(g, parts, groupAbove);
  const Mask* mask = parts.mask;
  bool hideOwn = mask && mask->IsActiveAndEnabled() && !mask->showMaskGraphic;
  for (Graphic* gr : graphics) {
    if (!gr->IsActiveAndEnabled() || hideOwn) continue;
    if (gr->VerticesDirty()) gr->Rebuild();
    const VertexHelper& vh = gr->Mesh();
    if (vh.CurrentIndexCount() < 3) continue;
    auto* maskable = ComponentCast<MaskableGraphic>(gr);
    // Where it may draw: inside the masks above it, unless its material's
    // stencil test asks for outside them (or for no colour at all).
    std::vector<std::optional<Rect>>& areas = areas_;
    areas.assign(1, maskable && !maskable->maskable ? std::nullopt : clip);
    if (maskable && maskable->maskable && clips.stencil) {
      const auto drawn = maskable->GetModifiedMaterial(gr->GetMaterial(), maskable->StencilDepth());
      if (const auto& st = drawn ? drawn->Stencil() : std::optional<StencilState>{}) {
        if (st->colorMask == ColorWriteMask::None) continue;
        if (st->comparison == CompareFunction::NotEqual) {
          areas.clear();
          for (const Rect& r : OutsideOf(*clips.stencil, static_cast<float>(width_), static_cast<float>(height_), clips.rect))
            areas.emplace_back(r);
          if (areas.empty()) continue;
        }
      }
    }

    Color tint = gr->TintColor();
    Text* text = ComponentCast<Text>(gr);
    const MaterialLook& look = LookOf(gr->GetMaterial());
    tint = tint * (text ? look.face : look.color);
    float alpha = tint.a * groupAlpha;
    if (alpha <= 0.0f) continue;
    if (text && text_ && NeedsShaping(text->GetText())) {
      for (const std::optional<Rect>& area : areas) {
        ApplyClip(area);
        DrawShaped(*text, alpha);
      }
      continue;
    }
    std::shared_ptr<Texture> tex = gr->MainTexture();
    SDL_Texture* sdlTex = tex ? textures_.Get(tex.get()) : nullptr;

    const Matrix4x4 m = gr->transform()->LocalToWorldMatrix();
    const Camera::ScreenMapping* toScreen = toScreen_ ? &*toScreen_ : nullptr;
    if (worldSpace_ && !toScreen) continue;
    if (look.outlined) {
      DrawOutlined(vh, *gr->GetMaterial(), m, toScreen, sdlTex, tint, alpha);
      continue;
    }
    verts_.clear();
    const bool grey = look.grey;
    for (const UIVertex& v : vh.Vertices()) {
      Vector3 p = m.MultiplyPoint3x4(v.position);
      if (toScreen) p = toScreen->ToScreen(p);
      Color32 c{Mul8(v.color.r, tint.r), Mul8(v.color.g, tint.g), Mul8(v.color.b, tint.b), Mul8(v.color.a, alpha)};
      if (grey) {
        const float l = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * (sdlTex ? 0.6f : 1.0f);
        c.r = c.g = c.b = static_cast<Uint8>(std::clamp(l, 0.0f, 255.0f));
      }
      verts_.push_back({{p.x, static_cast<float>(height_) - p.y}, c, {v.uv0.x, 1.0f - v.uv0.y}});
    }
    // Wholly see-through (a blocker that only catches taps): nothing would show, but SDL would blend every pixel.
    if (std::all_of(verts_.begin(), verts_.end(), [](const PaintVertex& v) { return v.color.a == 0; })) continue;
    // Opaque colour over opaque pixels needs no blending, which the software rasteriser skips gladly.
    bool opaque = (!sdlTex || textures_.IsOpaque(tex.get())) &&
                  std::all_of(verts_.begin(), verts_.end(), [](const PaintVertex& v) { return v.color.a == 255; });
    indices_.assign(vh.Indices().begin(), vh.Indices().end());
    OrderUprightQuads(verts_, indices_);
    fills_.clear();
    // Only unfiltered: a filtered copy blends the texels beside the rectangle into its edge.
    if (sdlTex && textures_.NearestOnly()) uniform_.SplitQuads(*tex, verts_, indices_, fills_);
    sdlVerts_.resize(verts_.size());
    if (!verts_.empty()) std::memcpy(sdlVerts_.data(), verts_.data(), verts_.size() * sizeof(PaintVertex));
    for (const std::optional<Rect>& area : areas) {
      ApplyClip(area);
      if (sdlTex) SDL_SetTextureBlendMode(sdlTex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      else SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer_, sdlTex, sdlVerts_.data(), static_cast<int>(sdlVerts_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
      for (const PaintFill& f : fills_) {
        SDL_SetRenderDrawBlendMode(renderer_, f.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, f.color.r, f.color.g, f.color.b, f.color.a);
        SDL_FRect rect{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
        SDL_RenderFillRectF(renderer_, &rect);
      }
    }
  }
  if (UIParticle* up = parts.particle; up && up->IsActiveAndEnabled()) DrawParticles(*up, clip);
  const Clips childClips = ClipsOf(parts, clips);
  // Copy: drawing never changes the hierarchy, but a rebuild may touch components.
  std::vector<GameObject*>& children = scratch_[depth].children;
  children = g->Children();
  for (GameObject* c : children) DrawObject(c, root, childClips, groupAlpha, depth + 1);
}

}  // namespace engine
