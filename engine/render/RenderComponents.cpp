#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonAnimation.h"

namespace engine {

namespace {

using json = nlohmann::json;

// A missing key leaves the value alone; a value of the wrong shape throws,
// and the factory logs it.
template <typename T>
void Read(const json& j, const char* key, T& v) {
  if (j.contains(key)) v = j.at(key).get<T>();
}
Color ColorOf(const json& a) {
  if (a.is_string()) {
    if (auto c = Color::FromHtml(a.get<std::string>())) return *c;
    throw std::runtime_error("bad colour " + a.get<std::string>());
  }
  return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>(), a.size() > 3 ? a.at(3).get<float>() : 1.0f};
}
void ReadColor(const json& j, const char* key, Color& c) {
  if (j.contains(key)) c = ColorOf(j.at(key));
}
MinMaxCurve CurveOf(const json& a) {
  if (a.is_array()) return MinMaxCurve::Between(a.at(0).get<float>(), a.at(1).get<float>());
  return MinMaxCurve(a.get<float>());
}

RenderAssetResolver& Resolver() {
  static RenderAssetResolver r;
  return r;
}

std::shared_ptr<Mesh> MeshNamed(const std::string& name) {
  static const std::pair<const char*, PrimitiveType> shapes[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
  if (Resolver().mesh)
    if (auto m = Resolver().mesh(name)) return m;
  for (auto& [n, t] : shapes)
    if (name == n) return Mesh::Primitive(t);
  return nullptr;
}

void FillRenderer(Renderer& r, const json& j) {
  if (Resolver().material) {
    if (j.contains("material")) r.SetSharedMaterial(Resolver().material(j.at("material").get<std::string>()));
    if (j.contains("materials")) {
      std::vector<std::shared_ptr<Material>> ms;
      for (auto& n : j.at("materials")) ms.push_back(Resolver().material(n.get<std::string>()));
      r.SetSharedMaterials(std::move(ms));
    }
  }
  if (j.contains("sortingLayerName")) r.SetSortingLayerName(j.at("sortingLayerName").get<std::string>());
  if (j.contains("sortingOrder")) r.SetSortingOrder(j.at("sortingOrder").get<int>());
}

void Fill(Camera& c, const json& j) {
  bool ortho = c.Orthographic();
  float fov = c.FieldOfView(), size = c.OrthographicSize(), n = c.NearClipPlane(), f = c.FarClipPlane(), depth = c.Depth();
  uint32_t mask = c.CullingMask();
  int clear = static_cast<int>(c.ClearFlags());
  Read(j, "orthographic", ortho);
  Read(j, "fieldOfView", fov);
  Read(j, "orthographicSize", size);
  Read(j, "nearClipPlane", n);
  Read(j, "farClipPlane", f);
  Read(j, "depth", depth);
  Read(j, "cullingMask", mask);
  Read(j, "clearFlags", clear);
  c.SetOrthographic(ortho);
  c.SetFieldOfView(fov);
  c.SetOrthographicSize(size);
  c.SetNearClipPlane(n);
  c.SetFarClipPlane(f);
  c.SetDepth(depth);
  c.SetCullingMask(mask);
  c.SetClearFlags(static_cast<CameraClearFlags>(clear));
  Color bg = c.BackgroundColor();
  ReadColor(j, "backgroundColor", bg);
  c.SetBackgroundColor(bg);
  if (j.contains("rect")) {
    auto& a = j.at("rect");
    c.SetViewportRect({a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>(), a.at(3).get<float>()});
  }
}

void Fill(MeshFilter& m, const json& j) {
  if (j.contains("mesh")) m.SetSharedMesh(MeshNamed(j.at("mesh").get<std::string>()));
}

void Fill(MeshRenderer& r, const json& j) { FillRenderer(r, j); }

void Fill(SkinnedMeshRenderer& r, const json& j) {
  FillRenderer(r, j);
  if (j.contains("mesh")) r.SetSharedMesh(MeshNamed(j.at("mesh").get<std::string>()));
}

void Fill(SpriteRenderer& r, const json& j) {
  FillRenderer(r, j);
  if (j.contains("sprite") && Resolver().sprite) r.SetSprite(Resolver().sprite(j.at("sprite").get<std::string>()));
  Color c = r.GetColor();
  ReadColor(j, "color", c);
  r.SetColor(c);
  bool fx = r.FlipX(), fy = r.FlipY();
  Read(j, "flipX", fx);
  Read(j, "flipY", fy);
  r.SetFlipX(fx);
  r.SetFlipY(fy);
}

void Fill(LineRenderer& r, const json& j) {
  FillRenderer(r, j);
  if (j.contains("positions")) {
    std::vector<Vector3> ps;
    for (auto& p : j.at("positions")) ps.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.size() > 2 ? p.at(2).get<float>() : 0.0f});
    r.SetPositions(std::move(ps));
  }
  bool world = r.UseWorldSpace(), loop = r.Loop();
  float sw = r.StartWidth(), ew = r.EndWidth();
  Read(j, "useWorldSpace", world);
  Read(j, "loop", loop);
  Read(j, "startWidth", sw);
  Read(j, "endWidth", ew);
  r.SetUseWorldSpace(world);
  r.SetLoop(loop);
  r.SetStartWidth(sw);
  r.SetEndWidth(ew);
  Color sc = r.StartColor(), ec = r.EndColor();
  ReadColor(j, "startColor", sc);
  ReadColor(j, "endColor", ec);
  r.SetStartColor(sc);
  r.SetEndColor(ec);
}

AnimatorParameterType ParameterType(const std::string& s) {
  if (s == "Float") return AnimatorParameterType::Float;
  if (s == "Int") return AnimatorParameterType::Int;
  if (s == "Bool") return AnimatorParameterType::Bool;
  if (s == "Trigger") return AnimatorParameterType::Trigger;
  throw std::runtime_error("unknown parameter type " + s);
}

void Fill(Animator& a, const json& j) {
  float speed = a.Speed();
  Read(j, "speed", speed);
  a.SetSpeed(speed);
  if (j.contains("controller") && Resolver().animatorController) {
    a.SetController(Resolver().animatorController(j.at("controller").get<std::string>()));
    return;
  }
  if (!j.contains("states")) return;
  // A controller written into the template itself.
  auto c = std::make_shared<AnimatorController>(j.value("name", std::string()));
  for (auto& s : j.at("states"))
    c->AddState({s.at("name").get<std::string>(), s.value("length", 1.0f), s.value("loop", false), s.value("speed", 1.0f),
                 s.value("next", std::string())});
  if (j.contains("parameters"))
    for (auto& p : j.at("parameters"))
      c->AddParameter(p.at("name").get<std::string>(), ParameterType(p.at("type").get<std::string>()),
                      p.value("default", 0.0f));
  a.SetController(std::move(c));
}

void Fill(Animation& a, const json& j) {
  bool autoPlay = a.PlayAutomatically();
  Read(j, "playAutomatically", autoPlay);
  a.SetPlayAutomatically(autoPlay);
  if (j.contains("clips"))
    for (auto& c : j.at("clips")) {
      std::string wrap = c.value("wrap", std::string("Once"));
      AnimationWrapMode m = wrap == "Loop" ? AnimationWrapMode::Loop
                            : wrap == "PingPong" ? AnimationWrapMode::PingPong
                            : wrap == "ClampForever" ? AnimationWrapMode::ClampForever
                                                     : AnimationWrapMode::Once;
      a.AddClip(c.at("name").get<std::string>(), c.value("length", 1.0f), m);
    }
  if (j.contains("clip")) a.SetDefaultClip(j.at("clip").get<std::string>());
}

void Fill(SkeletonAnimation& s, const json& j) {
  if (j.contains("skeleton") && Resolver().skeleton) {
    s.SetData(Resolver().skeleton(j.at("skeleton").get<std::string>()));
  } else if (j.contains("animations")) {
    auto d = std::make_shared<SkeletonData>(j.value("name", std::string()));
    for (auto& [name, duration] : j.at("animations").items()) d->AddAnimation(name, duration.get<float>());
    if (j.contains("skins"))
      for (auto& k : j.at("skins")) d->AddSkin(k.get<std::string>());
    s.SetData(std::move(d));
  }
  bool loop = s.Loop();
  float ts = s.TimeScale();
  Read(j, "loop", loop);
  Read(j, "timeScale", ts);
  s.SetLoop(loop);
  s.SetTimeScale(ts);
  if (j.contains("skin")) s.SetSkin(j.at("skin").get<std::string>());
  if (j.contains("animationName")) s.SetAnimationName(j.at("animationName").get<std::string>());
}

void Fill(ParticleSystem& p, const json& j) {
  auto& m = p.Main();
  Read(j, "duration", m.duration);
  Read(j, "loop", m.loop);
  Read(j, "playOnAwake", m.playOnAwake);
  if (j.contains("startLifetime")) m.startLifetime = CurveOf(j.at("startLifetime"));
  if (j.contains("startSpeed")) m.startSpeed = CurveOf(j.at("startSpeed"));
  if (j.contains("startSize")) m.startSize = CurveOf(j.at("startSize"));
  ReadColor(j, "startColor", m.startColor);
  Read(j, "gravityModifier", m.gravityModifier);
  Read(j, "maxParticles", m.maxParticles);
  Read(j, "useUnscaledTime", m.useUnscaledTime);
  Read(j, "simulationSpeed", m.simulationSpeed);
  if (j.contains("simulationSpace"))
    m.simulationSpace = j.at("simulationSpace").get<std::string>() == "World" ? ParticleSystemSimulationSpace::World
                                                                             : ParticleSystemSimulationSpace::Local;
  if (j.contains("emission")) {
    auto& e = j.at("emission");
    Read(e, "enabled", p.Emission().enabled);
    if (e.contains("rateOverTime")) p.Emission().rateOverTime = CurveOf(e.at("rateOverTime"));
  }
  if (j.contains("randomSeed")) {
    bool wasPlaying = p.IsPlaying();
    p.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    p.SetRandomSeed(j.at("randomSeed").get<uint32_t>());
    if (wasPlaying) p.Play(false);
  }
  // The component woke (and maybe started playing) before its fields arrived.
  if (p.WasAwoken() && !m.playOnAwake) p.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void Fill(ParticleSystemRenderer& r, const json& j) {
  FillRenderer(r, j);
  bool ui = r.DrawnByUI();
  Read(j, "drawnByUI", ui);
  r.SetDrawnByUI(ui);
}

void Fill(UIParticle& u, const json& j) {
  float s = u.Scale();
  Read(j, "scale", s);
  u.SetScale(s);
}

template <typename T>
void Reg(const char* name) {
  ComponentFactory::Register(name, [](GameObject& g, const json& j) -> Component* {
    T* c = g.AddComponent<T>();
    try {
      Fill(*c, j);
      if (j.contains("enabled")) c->SetEnabled(j.at("enabled").get<bool>());
    } catch (...) {
      Object::DestroyImmediate(c);  // no half-filled component stays behind
      throw;
    }
    return c;
  });
}

}  // namespace

void SetRenderAssetResolver(RenderAssetResolver r) { Resolver() = std::move(r); }
const RenderAssetResolver& GetRenderAssetResolver() { return Resolver(); }

void RegisterRenderComponents() {
  Reg<Camera>("Camera");
  ComponentFactory::Register("MeshFilter", [](GameObject& g, const json& j) -> Component* {
    auto* m = g.AddComponent<MeshFilter>();
    try {
      Fill(*m, j);
    } catch (...) {
      Object::DestroyImmediate(m);
      throw;
    }
    return m;
  });
  Reg<MeshRenderer>("MeshRenderer");
  Reg<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  Reg<SpriteRenderer>("SpriteRenderer");
  Reg<LineRenderer>("LineRenderer");
  Reg<Animator>("Animator");
  Reg<Animation>("Animation");
  Reg<SkeletonAnimation>("SkeletonAnimation");
  Reg<ParticleSystem>("ParticleSystem");
  Reg<ParticleSystemRenderer>("ParticleSystemRenderer");
  Reg<UIParticle>("UIParticle");
}

}  // namespace engine
