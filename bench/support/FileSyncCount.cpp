/*
 * Defines fsync, fdatasync and rename itself, so that calls bound to these definitions are counted
 * and then passed on to the real functions. Sync counts are split by whether the caller is the
 * thread that last called Reset; renames are counted in total and by target name.
 */
#include "bench/support/FileSyncCount.h"

#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace benchsupport {
namespace {

// Atomic because a sync may come from several threads and is counted without the lock.
std::atomic<size_t> g_syncsOnMain{0}, g_syncsElsewhere{0};
std::mutex g_lock;
size_t g_renames = 0;
std::map<std::string, size_t> g_byFile;
std::thread::id g_main = std::this_thread::get_id();

template <typename F>
F RealOf(const char* name) {
  // RTLD_NEXT finds the definition after this one; a plain call by name would come back here and
  // recurse.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void CountSync() {
  if (std::this_thread::get_id() == g_main) ++g_syncsOnMain;
  else ++g_syncsElsewhere;
}

}  // namespace

void FileSyncCount::Reset() {
  std::lock_guard<std::mutex> l(g_lock);
  g_main = std::this_thread::get_id();
  g_syncsOnMain = 0;
  g_syncsElsewhere = 0;
  g_renames = 0;
  g_byFile.clear();
}

FileSyncCounts FileSyncCount::Read() {
  std::lock_guard<std::mutex> l(g_lock);
  return {g_syncsOnMain.load(), g_syncsElsewhere.load(), g_renames, g_byFile};
}

size_t FileSyncCount::Renames() {
  std::lock_guard<std::mutex> l(g_lock);
  return g_renames;
}

size_t FileSyncCount::SyncsOnMain() { return g_syncsOnMain.load(); }

}  // namespace benchsupport

extern "C" {

int fsync(int fd) {
  static const auto real = benchsupport::RealOf<int (*)(int)>("fsync");
  benchsupport::CountSync();
  return real(fd);
}

int fdatasync(int fd) {
  static const auto real = benchsupport::RealOf<int (*)(int)>("fdatasync");
  benchsupport::CountSync();
  return real(fd);
}

int rename(const char* from, const char* to) noexcept {
  static const auto real = benchsupport::RealOf<int (*)(const char*, const char*)>("rename");
  {
    // The lock ends before the real call, so a slow rename holds nobody up. Failed renames count
    // too, and /a/save.json and /b/save.json share one entry.
    std::lock_guard<std::mutex> l(benchsupport::g_lock);
    ++benchsupport::g_renames;
    ++benchsupport::g_byFile[std::filesystem::path(to).filename().string()];
  }
  return real(from, to);
}

}  // extern "C"
