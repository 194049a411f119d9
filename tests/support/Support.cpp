#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>

#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace testsupport {

namespace {
// Tests keep stderr quiet unless asked; failures print the captured lines.
struct QuietLog {
  QuietLog() {
    const char* v = std::getenv("CARPARK_LOG_STDERR");
    if (!v) engine::Log::SetStderrEcho(false);
  }
} quietLog;
}  // namespace

TempDir::TempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto name = prefix + "-" + std::to_string(rd()) + "-" + std::to_string(++counter);
    path_ = base / name;
    std::error_code ec;
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  token_ = engine::Log::AddImmediateListener([this](const engine::LogEntry& e) {
    std::lock_guard<std::mutex> g(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { engine::Log::RemoveListener(token_); }

std::vector<engine::LogEntry> LogCapture::Entries() const {
  std::lock_guard<std::mutex> g(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard<std::mutex> g(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.text);
  return out;
}

std::vector<std::string> LogCapture::Lines(engine::LogType type) const {
  std::lock_guard<std::mutex> g(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.type == type) out.push_back(e.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard<std::mutex> g(mutex_);
  size_t n = 0;
  for (auto& e : entries_)
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> g(mutex_);
  entries_.clear();
}

EngineHarness::EngineHarness(engine::EngineConfig config) : config_(std::move(config)) {
  engine_ = std::make_unique<engine::Engine>(Config());
}

EngineHarness::~EngineHarness() { engine_.reset(); }

engine::EngineConfig EngineHarness::Config() const {
  engine::EngineConfig c = config_;
  if (c.dataPath.empty()) c.dataPath = (dir_.Path() / "data").string();
  if (c.persistentDataPath.empty()) c.persistentDataPath = (dir_.Path() / "persistent").string();
  if (c.streamingAssetsPath.empty()) c.streamingAssetsPath = (dir_.Path() / "streaming").string();
  if (c.temporaryCachePath.empty()) c.temporaryCachePath = (dir_.Path() / "cache").string();
  return c;
}

void EngineHarness::RegisterScene(const std::string& name, engine::SceneBuilder builder) {
  engine_->RegisterScene(name, std::move(builder));
}

bool EngineHarness::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
  return engine_->LoadScene(name, mode);
}

void EngineHarness::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineHarness::StepSeconds(float seconds, float dt) {
  int frames = static_cast<int>(seconds / dt + 0.5f);
  if (frames < 1) frames = 1;
  Step(frames, dt);
}

void EngineHarness::InjectQuit() {
  engine_->RequestQuit();
  engine_->NotifyQuit();
}

void EngineHarness::Restart() {
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(Config());
}

}  // namespace testsupport
