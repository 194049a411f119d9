/*
 * Implements the temporary folder and the log recorder that tests hold as scoped objects, and sets
 * the log's echo to stderr at static initialisation. The recorder's listener and its readers share
 * one mutex, so entries can be read while others are being logged.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>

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
    // False when the name is already taken, in which case the loop draws another; a folder that
    // existed before is never adopted.
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  token_ = engine::Log::AddImmediateListener([this](const engine::LogEntry& e) {
    std::lock_guard<std::mutex> g(mutex_);
    entries_.push_back(e);
  });
}

// Runs before the members are destroyed, so the listener is unregistered while the list and mutex
// it uses still exist.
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

// Takes no lock itself: Count locks the mutex, and a std::mutex must not be locked twice by one
// thread.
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

}  // namespace testsupport
