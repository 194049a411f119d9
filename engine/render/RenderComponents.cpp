/*
 * Fills render, animation and particle components from the fields of a template.
 * RegisterRenderComponents gives the component factory one callback per type, and the callback
 * forwards to the Fill overload for that type. A Fill reads fields into locals or straight into
 * the component's settings, starting from the present values where the component has them. Order
 * matters in places: controllers and skeleton data are built completely before they are handed
 * over, and clips or data are set before the names that pick from them. Input of the wrong shape
 * is reported through the fields object, and filling then goes on.
 */
#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistration.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonAnimation.h"

namespace engine {

// One number, or [min, max] for a random value between.
void ReadMinMaxCurve(const TemplateFields& f, std::string_view key, MinMaxCurve& c) {
  // An absent key leaves the curve as the caller had it. The check also guards the at() below,
  // which throws for a key that isn't there.
  if (!f.Has(key)) return;
  float one = 0;
  std::vector<float> two;
  if (f.Json().at(std::string(key)).is_array()) {
    if (f.Read(key, two)) {
      // Only a pair is accepted: [2, 5] gives a range between 2 and 5, while [2] or [1, 2, 3] is
      // refused and the old curve stays.
      if (two.size() == 2) c = MinMaxCurve::Between(two[0], two[1]);
      else f.Refuse(key, "a number or [min, max] expected");
    }
  } else if (f.Read(key, one)) {
    // Replaces the whole curve, not just its constants: 3 gives Constant mode with both constants
    // at 3 and a multiplier of 1, whatever was set before.
    c = MinMaxCurve(one);
  }
}

namespace {

using F = TemplateFields;

// The match is exact, case included, so "cube" finds no shape and gives null.
std::shared_ptr<Mesh> PrimitiveNamed(std::string_view name) {
  static const std::pair<const char*, PrimitiveType> shapes[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
  for (auto& [n, t] : shapes)
    if (name == n) return Mesh::Primitive(t);
  return nullptr;
}

// The lookup's mesh, or a primitive shape by name, which needs no lookup.
std::shared_ptr<Mesh> ReadMesh(const F& f, std::string_view key) {
  std::string name;
  if (!f.Has(key) || !f.Read(key, name)) return nullptr;
  // Assets are asked first, so an asset called "Cube" wins over the primitive of that name.
  // Without an asset source only the primitive names resolve. A name that matches neither is
  // reported as missing and gives null.
  if (auto* a = f.Context().assets)
    if (auto m = a->FindMesh(name)) return m;
  if (auto m = PrimitiveNamed(name)) return m;
  f.Missing(key, name);
  return nullptr;
}

// The fields that the renderer types here have in common; their Fill overloads call this before
// reading their own. "materials" is applied after "material", so the list comes second when a
// template has both.
void FillRenderer(Renderer& r, const F& f) {
  if (f.Has("material")) r.SetSharedMaterial(f.ReadMaterial("material"));
  if (f.Has("materials")) r.SetSharedMaterials(f.ReadMaterials("materials"));
  std::string layer;
  if (f.Read("sortingLayerName", layer)) r.SetSortingLayerName(layer);
  int order = r.SortingOrder();
  if (f.Read("sortingOrder", order)) r.SetSortingOrder(order);
}

void Fill(Camera& c, const F& f) {
  // These locals start from the camera's current values because the setters below run
  // unconditionally: a field that a Read leaves untouched is written back unchanged. Starting from
  // fixed defaults instead would reset settings the template never mentions.
  bool ortho = c.Orthographic();
  float fov = c.FieldOfView(), size = c.OrthographicSize(), n = c.NearClipPlane(), fa = c.FarClipPlane(), depth = c.Depth();
  uint32_t mask = c.CullingMask();
  CameraClearFlags clear = c.ClearFlags();
  f.Read("orthographic", ortho);
  f.Read("fieldOfView", fov);
  f.Read("orthographicSize", size);
  f.Read("nearClipPlane", n);
  f.Read("farClipPlane", fa);
  f.Read("depth", depth);
  f.ReadLayerMask("cullingMask", mask);
  f.ReadEnum("clearFlags", clear,
             {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
              {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}});
  c.SetOrthographic(ortho);
  c.SetFieldOfView(fov);
  c.SetOrthographicSize(size);
  c.SetNearClipPlane(n);
  c.SetFarClipPlane(fa);
  c.SetDepth(depth);
  c.SetCullingMask(mask);
  c.SetClearFlags(clear);
  Color bg = c.BackgroundColor();
  if (f.Read("backgroundColor", bg)) c.SetBackgroundColor(bg);
  Rect viewport = c.ViewportRect();
  if (f.Read("rect", viewport)) c.SetViewportRect(viewport);
}

void Fill(MeshFilter& m, const F& f) {
  // Without the key the current mesh stays, but a key whose name can't be resolved sets a null
  // mesh.
  if (f.Has("mesh")) m.SetSharedMesh(ReadMesh(f, "mesh"));
}

void Fill(MeshRenderer& r, const F& f) {
  FillRenderer(r, f);
  // A plain colour of its own, for content that needs no material file.
  Color c;
  // A "shader" name and its "_Gray" value ("gray") may go with it.
  if (!f.Has("material") && f.Read("color", c)) {
    // Each component filled this way gets a new material, so its colour isn't shared with other
    // renderers. "shader" and "gray" count only on this path: with a "material" field, or without
    // a readable "color", they are not looked at. When "materials" is present too, this material
    // is set after that list.
    auto m = std::make_shared<Material>();
    m->SetColor(c);
    std::string shader;
    if (f.Read("shader", shader)) m->SetShaderName(shader);
    float gray = 0;
    if (f.Read("gray", gray)) m->SetFloat("_Gray", gray);
    r.SetSharedMaterial(std::move(m));
  }
}

void Fill(SkinnedMeshRenderer& r, const F& f) {
  FillRenderer(r, f);
  if (f.Has("mesh")) r.SetSharedMesh(ReadMesh(f, "mesh"));
}

void Fill(SpriteRenderer& r, const F& f) {
  FillRenderer(r, f);
  if (f.Has("sprite")) r.SetSprite(f.ReadSprite("sprite", "atlas"));
  Color c = r.GetColor();
  if (f.Read("color", c)) r.SetColor(c);
  bool fx = r.FlipX(), fy = r.FlipY();
  if (f.Read("flipX", fx)) r.SetFlipX(fx);
  if (f.Read("flipY", fy)) r.SetFlipY(fy);
}

void Fill(LineRenderer& r, const F& f) {
  FillRenderer(r, f);
  std::vector<Vector3> ps;
  if (f.Read("positions", ps)) r.SetPositions(std::move(ps));
  bool world = r.UseWorldSpace(), loop = r.Loop();
  float sw = r.StartWidth(), ew = r.EndWidth();
  if (f.Read("useWorldSpace", world)) r.SetUseWorldSpace(world);
  if (f.Read("loop", loop)) r.SetLoop(loop);
  if (f.Read("startWidth", sw)) r.SetStartWidth(sw);
  if (f.Read("endWidth", ew)) r.SetEndWidth(ew);
  Color sc = r.StartColor(), ec = r.EndColor();
  if (f.Read("startColor", sc)) r.SetStartColor(sc);
  if (f.Read("endColor", ec)) r.SetEndColor(ec);
}

void Fill(Animator& a, const F& f) {
  float speed = a.Speed();
  if (f.Read("speed", speed)) a.SetSpeed(speed);
  if (f.Has("controller")) {
    // A named controller takes precedence over inline states. If it can't be read, the animator
    // keeps the controller it had, and "states" is still ignored because of the return below.
    if (auto c = f.ReadAnimatorController("controller")) a.SetController(std::move(c));
    return;
  }
  if (!f.Has("states")) return;
  // A controller written into the template itself.
  std::string name;
  f.Read("name", name);
  auto c = std::make_shared<AnimatorController>(name);
  for (const F& s : f.Items("states")) {
    // Defaults for a state that gives only its name: length 1, speed 1, no looping and an empty
    // next state. A state without a name is refused and skipped, and the others are still added.
    AnimatorState state{"", 1.0f, false, 1.0f, ""};
    if (!s.Read("name", state.name)) {
      s.Refuse("name", "a state needs a name");
      continue;
    }
    s.Read("length", state.length);
    s.Read("loop", state.loop);
    s.Read("speed", state.speed);
    s.Read("next", state.next);
    c->AddState(state);
  }
  for (const F& p : f.Items("parameters")) {
    std::string pname;
    // A parameter with only a name becomes a Float starting at 0. The default is read as a float
    // whatever the type is.
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0;
    if (!p.Read("name", pname)) {
      p.Refuse("name", "a parameter needs a name");
      continue;
    }
    p.ReadEnum("type", type,
               {{"Float", AnimatorParameterType::Float}, {"Int", AnimatorParameterType::Int},
                {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}});
    p.Read("default", value);
    c->AddParameter(pname, type, value);
  }
  // Handed over last, so the animator receives the controller with its states and parameters
  // already in it.
  a.SetController(std::move(c));
}

void Fill(Animation& a, const F& f) {
  bool autoPlay = a.PlayAutomatically();
  if (f.Read("playAutomatically", autoPlay)) a.SetPlayAutomatically(autoPlay);
  for (const F& c : f.Items("clips")) {
    std::string name;
    float length = 1.0f;
    AnimationWrapMode mode = AnimationWrapMode::Once;
    if (!c.Read("name", name)) {
      c.Refuse("name", "a clip needs a name");
      continue;
    }
    c.Read("length", length);
    c.ReadEnum("wrap", mode,
               {{"Once", AnimationWrapMode::Once}, {"Loop", AnimationWrapMode::Loop},
                {"PingPong", AnimationWrapMode::PingPong}, {"ClampForever", AnimationWrapMode::ClampForever}});
    // The clip has to be added before its curves are read, because GetState below looks it up by
    // name and the curves are written directly into that state.
    a.AddClip(name, length, mode);
    // "curves": {"scale": [[time, value], ...], "x": [...], "y": [...]}
    if (c.Has("curves")) {
      AnimationClipState* state = a.GetState(name);
      F curves = c.Child("curves");
      for (auto [key, curve] : {std::pair{"scale", &state->scale}, std::pair{"x", &state->offsetX}, std::pair{"y", &state->offsetY}}) {
        // A curve that isn't named keeps what the state already has; one that is named gets
        // replaced as a whole.
        if (!curves.Has(key)) continue;
        const nlohmann::json& keys = curves.Json().at(key);
        std::vector<Keyframe> frames;
        // A value that isn't an array is refused once here, and the loop then runs over an empty
        // array, which leaves an empty curve. Inside a proper array only the bad entries are
        // refused: [[0, 1], "x", [0.5, 2]] still yields two keyframes.
        if (!keys.is_array()) curves.Refuse(key, "keys are [time, value]");
        for (const nlohmann::json& k : keys.is_array() ? keys : nlohmann::json::array())
          if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
            frames.emplace_back(k[0].template get<float>(), k[1].template get<float>());
          else curves.Refuse(key, "keys are [time, value]");
        *curve = AnimationCurve(std::move(frames));
      }
    }
  }
  std::string clip;
  // Read after the clips, so the default may name one that was added just above.
  if (f.Read("clip", clip)) a.SetDefaultClip(clip);
}

void Fill(SkeletonAnimation& s, const F& f) {
  if (f.Has("skeleton")) {
    // Data that can't be read leaves the component's present data alone. The inline "animations"
    // are then not tried, since the choice between the two depends only on which key is present.
    if (auto d = f.ReadSkeleton("skeleton")) s.SetData(std::move(d));
  } else if (f.Has("animations")) {
    std::string name;
    f.Read("name", name);
    auto d = std::make_shared<SkeletonData>(name);
    const auto& anims = f.Json().at("animations");
    if (anims.is_object()) {
      // The raw JSON supplies the animation names, while this child view reads each duration. With
      // {"run": 0.8}, the loop finds "run" and adds it with 0.8 seconds; an entry whose duration
      // can't be read is left out.
      F durations = f.Child("animations");
      for (auto& [anim, _] : anims.items()) {
        float duration = 0;
        if (durations.Read(anim, duration)) d->AddAnimation(anim, duration);
      }
    } else {
      f.Refuse("animations", "an object of names and durations expected");
    }
    std::vector<std::string> skins;
    if (f.Read("skins", skins))
      for (auto& k : skins) d->AddSkin(k);
    // Reached even when "animations" was refused, so the component then gets data without
    // animations, though any "skins" are still in it.
    s.SetData(std::move(d));
  }
  bool loop = s.Loop();
  float ts = s.TimeScale();
  if (f.Read("loop", loop)) s.SetLoop(loop);
  if (f.Read("timeScale", ts)) s.SetTimeScale(ts);
  std::string skin, anim;
  // Skin and animation are chosen after the data is in place, because both are names to be found
  // in that data.
  if (f.Read("skin", skin)) s.SetSkin(skin);
  if (f.Read("animationName", anim)) s.SetAnimationName(anim);
}

void Fill(ParticleSystem& p, const F& f) {
  // A reference to the live settings, so the reads below change the system directly and need no
  // setter calls.
  auto& m = p.Main();
  f.Read("duration", m.duration);
  f.Read("loop", m.loop);
  f.Read("playOnAwake", m.playOnAwake);
  ReadMinMaxCurve(f, "startLifetime", m.startLifetime);
  ReadMinMaxCurve(f, "startSpeed", m.startSpeed);
  ReadMinMaxCurve(f, "startSize", m.startSize);
  f.Read("startColor", m.startColor);
  f.Read("gravityModifier", m.gravityModifier);
  f.Read("maxParticles", m.maxParticles);
  f.Read("useUnscaledTime", m.useUnscaledTime);
  f.Read("simulationSpeed", m.simulationSpeed);
  f.ReadEnum("simulationSpace", m.simulationSpace,
             {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
  if (f.Has("emission")) {
    F e = f.Child("emission");
    e.Read("enabled", p.Emission().enabled);
    ReadMinMaxCurve(e, "rateOverTime", p.Emission().rateOverTime);
  }
  uint32_t seed = 0;
  if (f.Read("randomSeed", seed)) {
    bool wasPlaying = p.IsPlaying();
    // The seed can only be changed while the system isn't playing, so it is stopped first and
    // started again if it was running. Clearing drops particles born from the old random sequence.
    // Passing false keeps child systems out of it, as they have their own fields.
    p.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    p.SetRandomSeed(seed);
    if (wasPlaying) p.Play(false);
  }
  // The component woke (and maybe started playing) before its fields arrived.
  if (p.WasAwoken() && !m.playOnAwake) p.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void Fill(ParticleSystemRenderer& r, const F& f) {
  FillRenderer(r, f);
  bool ui = r.DrawnByUI();
  if (f.Read("drawnByUI", ui)) r.SetDrawnByUI(ui);
}

void Fill(UIParticle& u, const F& f) {
  float s = u.Scale();
  if (f.Read("scale", s)) u.SetScale(s);
}

// The type of the first argument picks the Fill overload. The overloads sit in an unnamed
// namespace, which argument-dependent lookup doesn't search, so a new one must be declared above
// this template to be found.
template <typename T>
void Reg(const char* name) {
  ComponentFactory::Register<T>(name, [](T& c, const F& f) { Fill(c, f); });
}

}  // namespace

// A new component type needs a Fill overload above and a line here.
void RegisterRenderComponents() {
  Reg<Camera>("Camera");
  Reg<MeshFilter>("MeshFilter");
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
