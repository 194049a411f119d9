#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

class TemplateFields;

enum class MinMaxCurveMode { Constant, TwoConstants, Curve, TwoCurves };

// A value that may vary over a particle's life (t in 0..1) and between
// particles (lerp in 0..1 picks between the two constants or curves).
struct MinMaxCurve {
  MinMaxCurveMode mode = MinMaxCurveMode::Constant;
  float constantMin = 0, constantMax = 0;  // Constant uses constantMax
  AnimationCurve curveMin, curveMax;       // Curve uses curveMax
  float multiplier = 1.0f;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: plain numbers convert
  static MinMaxCurve Between(float a, float b);
  static MinMaxCurve FromCurve(AnimationCurve c, float multiplier = 1.0f);
  static MinMaxCurve BetweenCurves(AnimationCurve a, AnimationCurve b, float multiplier = 1.0f);
  float Evaluate(float t, float lerp = 1.0f) const;
};

// A template field holding a curve: a number (constant) or [min, max] (two constants).
void ReadMinMaxCurve(const TemplateFields& f, std::string_view key, MinMaxCurve& c);

// One particle as read and written through Get/SetParticles.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float remainingLifetime = 0;  // seconds; 0 or less removes the particle
  float startLifetime = 0;
  float startSize = 1;
  Color32 startColor{255, 255, 255, 255};
  float rotation = 0;      // degrees
  uint32_t randomSeed = 0; // fixed for the particle's life
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemCustomData { Custom1, Custom2 };

// What Emit(params, count) overrides; unset fields come from the main settings.
struct EmitParams {
  std::optional<Vector3> position;
  std::optional<Vector3> velocity;
  std::optional<float> startLifetime;
  std::optional<float> startSize;
  std::optional<Color32> startColor;
  std::optional<uint32_t> randomSeed;
};

// A particle emitter kept as state: particles are born, move with their
// velocity (and gravity), age and die each frame; the front end only draws
// them. Random numbers come from the system's seed, so runs repeat.
class ParticleSystem : public Behaviour {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0;
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
  };
  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;  // particles per second, over the system's duration
  };

  ParticleSystem();

  MainModule& Main() { return main_; }
  EmissionModule& Emission() { return emission_; }

  // With children: the systems on child objects too.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return playing_ && !paused_; }
  // Not playing and no particle left.
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float Time() const { return time_; }

  // Emits now, at once, whether playing or not; beyond maxParticles nothing more is made.
  void Emit(int count);
  void Emit(const EmitParams& params, int count);

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to buffer.size() particles (oldest first) and returns how many.
  int GetParticles(std::span<Particle> buffer) const;
  // Replaces the particles with the first `count` of `particles`; particles
  // whose remaining lifetime is 0 or less disappear at the next step.
  void SetParticles(std::span<const Particle> particles, int count = -1);
  // The same from the particle at `offset` on: reads up to buffer.size(), and
  // overwrites `count` particles there, leaving every other particle as it is.
  int GetParticles(std::span<Particle> buffer, int offset) const;
  void SetParticles(std::span<const Particle> particles, int count, int offset);
  // One entry per live particle (zero for particles never written).
  int GetCustomParticleData(std::vector<Vector4>& out, ParticleSystemCustomData stream) const;
  // Writes as many entries as there are live particles (and data).
  void SetCustomParticleData(const std::vector<Vector4>& data, ParticleSystemCustomData stream);

  uint32_t RandomSeed() const { return seed_; }
  // A fixed seed restarts the random sequence; only while not playing.
  void SetRandomSeed(uint32_t seed);
  bool UseAutoRandomSeed() const { return autoSeed_; }
  void SetUseAutoRandomSeed(bool on) { autoSeed_ = on; }

  // Moves the simulation on by `dt` seconds (the engine's Update does this).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;

 private:
  void EmitOne(const EmitParams* p);
  float Random01();
  void SetPlaying(bool on);

  MainModule main_;
  EmissionModule emission_;
  std::vector<Particle> particles_;
  std::vector<Vector4> custom_[2];
  std::mt19937 rng_;
  uint32_t seed_ = 0;
  bool autoSeed_ = true;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;           // seconds since Play, within the duration
  float emitRemainder_ = 0;  // fraction of a particle owed by the emission rate
};

// How a particle system is drawn. `drawnByUI` marks systems that a UI
// particle component draws inside a canvas instead of the world pass.
class ParticleSystemRenderer : public Renderer {
 public:
  ParticleSystemRenderer() : Renderer(RendererKind::ParticleSystem) {}
  bool DrawnByUI() const { return drawnByUI_; }
  void SetDrawnByUI(bool on) { drawnByUI_ = on; }
  Bounds LocalBounds() const override;

 private:
  bool drawnByUI_ = false;
};

// Draws the particle systems on its object and below it inside the UI.
// Its scale maps world sizes to the canvas; Play/Stop drive those systems.
class UIParticle : public Behaviour {
 public:
  float Scale() const { return scale_; }
  void SetScale(float s) { scale_ = s; }
  // The systems it draws: its own object's and its children's.
  std::vector<ParticleSystem*> Systems() const;
  void Play();
  void Stop();
  void Clear();
  bool IsPlaying() const;

  void Awake() override;

 private:
  float scale_ = 1.0f;
};

}  // namespace engine
