/*
 * Runs the engine's life and its frame. The constructor makes the engine current, fills in paths
 * and creates two scenes; Step then advances the clocks, finishes loads, calls Start and drives
 * the fixed, update, late and render passes before destroys and saves. Behaviours sit in per-pass
 * lists whose slots are emptied, not erased, until CompactUpdatables closes the gaps late in the
 * frame, so a pass can index them while callbacks change them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "engine/core/EdgeGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SaveQueue.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

std::string DefaultBase() {
  namespace fs = std::filesystem;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "carpark").string();
  if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/carpark").string();
  return (fs::temp_directory_path() / "carpark").string();
}

void EnsureDir(const std::string& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  if (ec) Log::Warning("cannot create folder " + p + ": " + ec.message());
}
// Walks the systems as they were when the pass began: a system added from a
// callback (the first tween or sound of a run) must not move the list under
// the walk; it joins from the next pass.
template <typename F>
void EachSystem(const std::vector<std::unique_ptr<EngineSystem>>& systems, F&& f) {
  EngineSystem* local[16];
  std::vector<EngineSystem*> more;
  EngineSystem** snap = local;
  if (systems.size() > 16) {
    more.resize(systems.size());
    snap = more.data();
  }
  size_t n = systems.size();
  for (size_t i = 0; i < n; ++i) snap[i] = systems[i].get();
  for (size_t i = 0; i < n; ++i) {
    try {
      f(*snap[i]);
    } catch (...) {
      LogEdgeException("the frame pass of " + DemangledName(typeid(*snap[i])));
    }
  }
}

}  // namespace

std::string DefaultFolder(const std::string& leaf) { return (std::filesystem::path(DefaultBase()) / leaf).string(); }

Engine* Engine::Current() { return g_current; }

Engine& Engine::Require() {
  if (!g_current) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *g_current;
}

Engine::Engine(EngineConfig config) {
  // Engines nest: each keeps the one before it and gives it back on destruction, so the newest
  // must end first. Only the outermost resets the main-thread queue.
  previous_ = g_current;
  g_current = this;
  Log::SetMainThread();
  if (!previous_) MainThreadQueue::Reset();
  std::string base;
  auto pick = [&](const std::string& given, const char* leaf) {
    if (!given.empty()) return given;
    // Looked up at most once, and not at all when every path is given.
    if (base.empty()) base = DefaultBase();
    return (std::filesystem::path(base) / leaf).string();
  };
  app.platform = config.platform.empty() ? "Android" : config.platform;
  app.dataPath = pick(config.dataPath, "data");
  app.persistentDataPath = pick(config.persistentDataPath, "persistent");
  app.streamingAssetsPath = pick(config.streamingAssetsPath, "streaming");
  app.temporaryCachePath = pick(config.temporaryCachePath, "cache");
  EnsureDir(app.persistentDataPath);
  EnsureDir(app.temporaryCachePath);
  app.screenWidth = config.screenWidth;
  app.screenHeight = config.screenHeight;
  app.dpi = config.screenDpi;
  clock.fixedDeltaTime = config.fixedDeltaTime;

  auto first = std::make_unique<Scene>();
  first->name_ = "Untitled";
  first->handle_ = ++lastSceneHandle_;
  first->loaded_ = true;
  activeScene_ = first.get();
  scenes_.push_back(std::move(first));
  dontDestroyScene_ = std::make_unique<Scene>();
  dontDestroyScene_->name_ = "DontDestroyOnLoad";
  dontDestroyScene_->handle_ = ++lastSceneHandle_;
  dontDestroyScene_->loaded_ = true;
}

Engine::~Engine() {
  // The order matters: OnApplicationQuit and OnDestroy still find routines and systems in place,
  // and settings they change are written by SavePrefs after them, before the last flush.
  NotifyQuit();
  DestroyEverything();
  routines_.StopAll();
  systems_.clear();
  if (prefsLoaded_) SavePrefs();
  SaveQueue::Flush();
  if (!previous_) MainThreadQueue::Reset();
  g_current = previous_;
}

void Engine::DestroyEverything() {
  tearingDown_ = true;
  // OnDestroy may create objects; keep going until the store is empty.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    // Held as Refs, since destroying one root may destroy another. Objects left after eight rounds
    // are released below without OnDestroy.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* g : objectList_)
      if (!g->parent_) roots.emplace_back(g);
    for (auto& r : roots)
      if (GameObject* g = r.Get()) DestroyNow(g);
  }
  objects_.clear();
  objectList_.clear();
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> s) {
  int order = s->Order();
  // Ascending order, and behind those of equal order: 10 added to 0, 10, 20 lands at index 2.
  auto it = std::find_if(systems_.begin(), systems_.end(), [&](auto& e) { return e->Order() > order; });
  systems_.insert(it, std::move(s));
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
  // A handler may destroy or disable others, so each is looked up again before its call. started_
  // is not asked: focus, pause and quit also reach behaviours whose Start is still to come.
  std::vector<Ref<Behaviour>> snapshot;
  snapshot.reserve(behaviours_[kAllList].size());
  for (Behaviour* b : behaviours_[kAllList])
    if (b) snapshot.emplace_back(b);
  for (auto& r : snapshot)
    if (Behaviour* b = r.Get(); b && b->enabledCalled_) f(b);
}

// ---- the frame ----

// The behaviours enabled when the pass began that have started; one enabled
// during it waits for the next pass, one disabled leaves an empty slot.
template <typename Call>
void Engine::RunPass(BehaviourList list, const char* name, Call call) {
  std::vector<Behaviour*>& v = behaviours_[list];
  // v[i] is read afresh on each turn because a call can append to v and move its storage; n keeps
  // what was appended out of this pass.
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = v[i]; b && b->started_) GuardedCall(name, [&] { call(b); }, b);
}

void Engine::Step(float dt, float realDt) {
  Engine* outer = g_current;
  g_current = this;
  if (dt < 0) dt = 0;
  if (realDt < 0) realDt = 0;
  ++clock.frameCount;
  clock.unscaledDeltaTime = dt;
  // The cap comes before the scale: dt 0.5 with timeScale 2 gives 1/3 * 2, about 0.67, while the
  // unscaled clocks take the full 0.5.
  clock.deltaTime = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.unscaledTime += dt;
  clock.realtime += realDt;

  SaveQueue::BeginFrame();
  MainThreadQueue::RunDue(clock.frameCount, clock.realtime);
  EachSystem(systems_, [](EngineSystem& s) { s.OnFrameBegin(); });

  // Asynchronous scene loads issued on an earlier frame complete now.
  if (!pendingLoads_.empty()) {
    // Moved out first, so that loads issued by a completion callback land in the empty member list
    // and wait for a later frame.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& p : loads) {
      // A load issued on frame 7 runs on 8 at the earliest, and one whose activation is held stays
      // at 0.9 progress; unloads can't be held.
      if (p.frame >= clock.frameCount || (!p.unload && !p.op->AllowSceneActivation())) {
        if (!p.unload && !p.op->AllowSceneActivation()) p.op->SetProgress(0.9f);
        pendingLoads_.push_back(std::move(p));
        continue;
      }
      if (p.unload) {
        if (Scene* s = SceneByName(p.name)) UnloadScene(s);
      } else {
        DoLoadScene(p.name, p.mode);
      }
      GuardedCall("a scene load's completion", [&] { p.op->Complete(); });
    }
  }

  RunStarts();

  // Whole fixed steps are taken from scaled time and the rest is carried over: 0.05 at a step of
  // 0.02 runs two and leaves 0.01. A step of zero or less would never end the loop, hence the
  // first test.
  clock.fixedAccumulator += clock.deltaTime;
  while (clock.fixedDeltaTime > 0 && clock.fixedAccumulator >= clock.fixedDeltaTime) {
    clock.inFixedStep = true;
    RunPass(kFixedList, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
    EachSystem(systems_, [this](EngineSystem& s) { s.OnFixedStep(clock.fixedDeltaTime); });
    clock.fixedTime += clock.fixedDeltaTime;
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.inFixedStep = false;
  }

  RunPass(kUpdateList, "Update", [](Behaviour* b) { b->Update(); });
  EachSystem(systems_, [](EngineSystem& s) { s.OnUpdate(); });
  routines_.RunPass(false);
  RunPass(kLateList, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
  EachSystem(systems_, [](EngineSystem& s) { s.OnLateUpdate(); });
  EachSystem(systems_, [](EngineSystem& s) { s.OnPreRender(); });
  EachSystem(systems_, [](EngineSystem& s) { s.OnRender(); });
  routines_.RunPass(true);

  // Due times are in scaled time, so a timeScale of 0 holds them back. Destroy with no delay only
  // queues, so the list being walked doesn't change; ProcessDestroys does the work just after.
  if (!delayedDestroys_.empty()) {
    std::vector<Delayed> keep;
    for (auto& d : delayedDestroys_) {
      if (!d.obj) continue;
      if (clock.time >= d.due)
        Destroy(d.obj.Get(), 0.0f);
      else
        keep.push_back(std::move(d));
    }
    delayedDestroys_ = std::move(keep);
  }
  ProcessDestroys();
  EachSystem(systems_, [](EngineSystem& s) { s.OnFrameEnd(); });
  if (behavioursDirty_) CompactUpdatables();
  // The frame's saves, each once with its last bytes, go to the writer.
  SaveQueue::EndFrame();
  g_current = outer;
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  auto list = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : list) {
    Behaviour* b = r.Get();
    // One disabled before its Start is dropped here, and Enable queues it again. A behaviour
    // queued twice is started once, since started_ is set before the call.
    if (!b || b->started_ || !b->enabledCalled_) continue;
    b->started_ = true;
    GuardedCall("Start", [b] { b->Start(); }, b);
  }
}

void Engine::CompactUpdatables() {
  behavioursDirty_ = false;
  for (int list = 0; list < kListCount; ++list) {
    std::vector<Behaviour*>& v = behaviours_[list];
    size_t w = 0;
    // Closes gaps in place and keeps the order: A, empty, B becomes A, B, and B's slot goes from 2
    // to 1. Must not run during a pass, which is indexing the same list.
    for (size_t r = 0; r < v.size(); ++r) {
      if (Behaviour* b = v[r]) {
        b->slots_[list] = static_cast<int>(w);
        v[w++] = b;
      }
    }
    v.resize(w);
  }
}

// ---- application state ----

void Engine::SetFocus(bool focused) {
  if (app.focused == focused) return;
  app.focused = focused;
  GuardedCall("a focus listener", [&] { app.focusChanged.Invoke(focused); });
  ForEachBehaviour([&](Behaviour* b) { GuardedCall("OnApplicationFocus", [&] { b->OnApplicationFocus(focused); }, b); });
  // A game in the background may be ended without a word: what it saved is on the disk first.
  if (!focused) SaveQueue::Flush();
}

void Engine::SetPause(bool paused) {
  if (app.paused == paused) return;
  app.paused = paused;
  GuardedCall("a pause listener", [&] { app.pauseChanged.Invoke(paused); });
  ForEachBehaviour([&](Behaviour* b) { GuardedCall("OnApplicationPause", [&] { b->OnApplicationPause(paused); }, b); });
  if (paused) SaveQueue::Flush();
}

void Engine::NotifyQuit() {
  // Set before any call, so a handler that asks again, or the destructor later, sends nothing
  // twice.
  if (quitNotified_) return;
  quitNotified_ = true;
  app.quitting = true;
  Engine* outer = g_current;
  g_current = this;
  ForEachBehaviour([](Behaviour* b) { GuardedCall("OnApplicationQuit", [b] { b->OnApplicationQuit(); }, b); });
  GuardedCall("a quit listener", [this] { app.quittingEvent.Invoke(); });
  SaveQueue::Flush();
  g_current = outer;
}

}  // namespace engine
