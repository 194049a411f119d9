#include "engine/front/CanvasPainter.h"

#include "engine/core/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/front/FontLibrary.h"
#include "engine/front/TextPainter.h"
#include "engine/front/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Uint8 Mul8(uint8_t c, float f) { return static_cast<Uint8>(std::clamp(c * f, 0.0f, 255.0f) + 0.5f); }

bool IsSortingCanvas(const Canvas* c) { return c->IsRootCanvas() || c->OverrideSorting(); }

// The screen box of a rectangle transform's corners, bottom-up pixels.
std::optional<Rect> ScreenBox(const Component& c) {
  auto* rt = dynamic_cast<const RectTransform*>(c.transform());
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

// The clip that masks on the object (and its own mask) put on its children.
std::optional<Rect> ClipOf(const GameObject* g, std::optional<Rect> clip) {
  std::optional<Rect> own;
  if (auto* m = g->GetComponent<Mask>(); m && m->IsActiveAndEnabled()) own = ScreenBox(*m);
  if (auto* m = g->GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
    Rect r = m->WorldClipRect();
    own = own ? Intersect(*own, r) : r;
  }
  if (!own) return clip;
  return clip ? Intersect(*clip, *own) : *own;
}

}  // namespace

void CanvasPainter::OrderQuadsForSdl(const std::vector<SDL_Vertex>& verts, std::vector<int>& idx) {
  for (size_t i = 0; i + 5 < idx.size(); i += 6) {
    int* t = &idx[i];
    // The quad's four corners, if the two triangles make one.
    int corner[4];
    int n = 0;
    for (int k = 0; k < 6 && n <= 4; ++k) {
      bool seen = false;
      for (int m = 0; m < n; ++m) seen = seen || corner[m] == t[k];
      if (!seen && n < 4) corner[n] = t[k];
      if (!seen) ++n;
    }
    if (n != 4) continue;
    float x0 = verts[corner[0]].position.x, x1 = x0, y0 = verts[corner[0]].position.y, y1 = y0;
    for (int c : corner) {
      x0 = std::min(x0, verts[c].position.x);
      x1 = std::max(x1, verts[c].position.x);
      y0 = std::min(y0, verts[c].position.y);
      y1 = std::max(y1, verts[c].position.y);
    }
    int tl = -1, tr = -1, bl = -1, br = -1;
    for (int c : corner) {
      SDL_FPoint p = verts[c].position;
      bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
      if (left && top) tl = c;
      else if (right && top) tr = c;
      else if (left && bottom) bl = c;
      else if (right && bottom) br = c;
    }
    // Only an upright rectangle of one colour with its texture upright in it:
    // then either diagonal splits it into the same pixels.
    if (tl < 0 || tr < 0 || bl < 0 || br < 0) continue;
    auto sameColor = [&](int a, int b) {
      const SDL_Color &p = verts[a].color, &q = verts[b].color;
      return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    if (!sameColor(tl, tr) || !sameColor(tl, bl) || !sameColor(tl, br)) continue;
    const auto &uTl = verts[tl].tex_coord, &uTr = verts[tr].tex_coord, &uBl = verts[bl].tex_coord,
               &uBr = verts[br].tex_coord;
    if (uTl.y != uTr.y || uBl.y != uBr.y || uTl.x != uBl.x || uTr.x != uBr.x) continue;
    int out[6] = {tl, bl, br, tl, br, tr};
    std::copy(out, out + 6, t);
  }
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

std::optional<Color32> CanvasPainter::UniformTexels(const Texture& tex, SDL_FPoint uv0, SDL_FPoint uv1) {
  auto* t2 = dynamic_cast<const Texture2D*>(&tex);
  if (!t2) return std::nullopt;
  int w = t2->Width(), h = t2->Height();
  // SDL's v runs down the image, the texture's rows up.
  float u0 = std::min(uv0.x, uv1.x), u1 = std::max(uv0.x, uv1.x);
  float v0 = 1.0f - std::max(uv0.y, uv1.y), v1 = 1.0f - std::min(uv0.y, uv1.y);
  int x0 = std::clamp(static_cast<int>(std::floor(u0 * w)), 0, w - 1);
  int x1 = std::clamp(static_cast<int>(std::ceil(u1 * w)) - 1, x0, w - 1);
  int y0 = std::clamp(static_cast<int>(std::floor(v0 * h)), 0, h - 1);
  int y1 = std::clamp(static_cast<int>(std::ceil(v1 * h)) - 1, y0, h - 1);
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) return std::nullopt;  // not worth the look
  auto key = std::make_tuple(tex.Id(), tex.Version(), (x0 << 16) | x1, (y0 << 16) | y1);
  if (auto it = uniformCache_.find(key); it != uniformCache_.end()) return it->second;
  const auto& px = t2->GetPixels32();
  std::optional<Color32> out = px[static_cast<size_t>(y0) * w + x0];
  for (int y = y0; y <= y1 && out; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!(px[static_cast<size_t>(y) * w + x] == *out)) {
        out.reset();
        break;
      }
  if (uniformCache_.size() > 4096) uniformCache_.clear();
  uniformCache_[key] = out;
  return out;
}

void CanvasPainter::SplitUniformQuads(const Texture& tex, const std::vector<SDL_Vertex>& verts, std::vector<int>& idx,
                                      std::vector<Fill>& fills) {
  size_t keep = 0;
  for (size_t i = 0; i < idx.size(); i += 6) {
    size_t n = std::min<size_t>(6, idx.size() - i);
    const int* t = &idx[i];
    bool quad = n == 6 && t[0] == t[3] && t[2] == t[4];  // the top-left form OrderQuadsForSdl makes
    std::optional<Color32> texel;
    if (quad) {
      const SDL_Vertex &tl = verts[t[0]], &br = verts[t[2]];
      const SDL_Vertex &bl = verts[t[1]], &tr = verts[t[5]];
      quad = tl.position.x < br.position.x && tl.position.y < br.position.y && bl.position.x == tl.position.x &&
             tr.position.y == tl.position.y;
      if (quad) texel = UniformTexels(tex, tl.tex_coord, br.tex_coord);
    }
    if (texel) {
      const SDL_Vertex &tl = verts[t[0]], &br = verts[t[2]];
      auto mul = [](uint8_t a, uint8_t b) { return static_cast<Uint8>((a * b + 127) / 255); };
      SDL_Color c{mul(texel->r, tl.color.r), mul(texel->g, tl.color.g), mul(texel->b, tl.color.b),
                  mul(texel->a, tl.color.a)};
      fills.push_back({SDL_FRect{tl.position.x, tl.position.y, br.position.x - tl.position.x,
                                 br.position.y - tl.position.y},
                       c});
      continue;
    }
    for (size_t k = 0; k < n; ++k) idx[keep++] = idx[i + k];
  }
  idx.resize(keep);
}

bool CanvasPainter::NeedsShaping(std::string_view utf8) {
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
  Color c = text.GetColor() * text.TintColor();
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

std::vector<Canvas*> CanvasPainter::DrawingOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::AllCanvases())
    if (c->IsActiveAndEnabled() && IsSortingCanvas(c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    int la = a->EffectiveSortingLayer(), lb = b->EffectiveSortingLayer();
    if (la != lb) return la < lb;
    return a->SortingOrder() < b->SortingOrder();
  });
  return out;
}

const Camera* CanvasPainter::DrawingCamera(const Canvas& canvas) {
  const Canvas* root = canvas.RootCanvas();
  if (!root) root = &canvas;
  auto* cam = dynamic_cast<const Camera*>(root->WorldCamera());
  if (cam && !cam->IsActiveAndEnabled()) cam = nullptr;
  switch (root->GetRenderMode()) {
    case RenderMode::ScreenSpaceCamera: return cam;
    case RenderMode::WorldSpace: return cam ? cam : Camera::Main();
    default: return nullptr;
  }
}

void CanvasPainter::DrawFor(const Camera* camera, int width, int height) {
  for (Canvas* c : DrawingOrder())
    if (DrawingCamera(*c) == camera) DrawCanvas(*c, width, height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void CanvasPainter::DrawCanvas(Canvas& canvas, int width, int height) {
  width_ = width;
  height_ = height;
  // Masks above a canvas that sorts itself still clip it.
  std::optional<Rect> clip;
  std::vector<const GameObject*> above;
  for (const GameObject* p = canvas.gameObject()->Parent(); p; p = p->Parent()) above.push_back(p);
  for (auto it = above.rbegin(); it != above.rend(); ++it) clip = ClipOf(*it, clip);
  DrawObject(canvas.gameObject(), canvas, clip);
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

void CanvasPainter::DrawObject(GameObject* g, const Canvas& root, std::optional<Rect> clip) {
  if (!g->ActiveInHierarchy()) return;
  if (g != root.gameObject()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && IsSortingCanvas(c)) return;
  }
  const Mask* mask = g->GetComponent<Mask>();
  bool hideOwn = mask && mask->IsActiveAndEnabled() && !mask->showMaskGraphic;
  for (Graphic* gr : g->GetComponents<Graphic>()) {
    if (!gr->IsActiveAndEnabled() || hideOwn) continue;
    if (gr->VerticesDirty()) gr->Rebuild();
    const VertexHelper& vh = gr->Mesh();
    if (vh.CurrentIndexCount() < 3) continue;
    auto* maskable = dynamic_cast<MaskableGraphic*>(gr);
    ApplyClip(maskable && !maskable->maskable ? std::nullopt : clip);

    Color tint = gr->TintColor();
    float alpha = tint.a * CanvasGroup::GroupAlpha(g);
    if (alpha <= 0.0f) continue;
    if (auto* text = dynamic_cast<Text*>(gr); text && text_ && NeedsShaping(text->GetText())) {
      DrawShaped(*text, alpha);
      continue;
    }
    std::shared_ptr<Texture> tex = gr->MainTexture();
    SDL_Texture* sdlTex = tex ? textures_.Get(tex.get()) : nullptr;

    const Matrix4x4 m = gr->transform()->LocalToWorldMatrix();
    const Camera* cam = nullptr;
    if (root.GetRenderMode() == RenderMode::WorldSpace) {
      cam = DrawingCamera(root);
      if (!cam) continue;
    }
    std::vector<SDL_Vertex> verts;
    verts.reserve(vh.Vertices().size());
    for (const UIVertex& v : vh.Vertices()) {
      Vector3 p = m.MultiplyPoint3x4(v.position);
      if (cam) p = cam->WorldToScreenPoint(p);
      SDL_Vertex sv;
      sv.position = {p.x, static_cast<float>(height_) - p.y};
      sv.color = {Mul8(v.color.r, tint.r), Mul8(v.color.g, tint.g), Mul8(v.color.b, tint.b), Mul8(v.color.a, alpha)};
      sv.tex_coord = {v.uv0.x, 1.0f - v.uv0.y};
      verts.push_back(sv);
    }
    // Opaque colour over opaque pixels needs no blending, which the software rasteriser skips gladly.
    bool opaque = (!sdlTex || textures_.IsOpaque(tex.get())) &&
                  std::all_of(verts.begin(), verts.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    if (sdlTex) SDL_SetTextureBlendMode(sdlTex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    else SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    indices_.assign(vh.Indices().begin(), vh.Indices().end());
    OrderQuadsForSdl(verts, indices_);
    fills_.clear();
    // Only unfiltered: a filtered copy blends the texels beside the rectangle into its edge.
    if (sdlTex && textures_.NearestOnly()) SplitUniformQuads(*tex, verts, indices_, fills_);
    SDL_RenderGeometry(renderer_, sdlTex, verts.data(), static_cast<int>(verts.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    for (const Fill& f : fills_) {
      SDL_SetRenderDrawBlendMode(renderer_, f.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, f.color.r, f.color.g, f.color.b, f.color.a);
      SDL_RenderFillRectF(renderer_, &f.rect);
    }
  }
  if (auto* up = g->GetComponent<UIParticle>(); up && up->IsActiveAndEnabled()) DrawParticles(*up, clip);
  std::optional<Rect> childClip = ClipOf(g, clip);
  // Copy: drawing never changes the hierarchy, but a rebuild may touch components.
  std::vector<GameObject*> children = g->Children();
  for (GameObject* c : children) DrawObject(c, root, childClip);
}

}  // namespace engine
