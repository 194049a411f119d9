/*
 * Writes, replaces, removes and sets aside files so that a finished change survives a power cut. A
 * write goes through a uniquely named temporary file, a sync, a rename and a folder sync; moves
 * and removals end in the same folder sync. These three first pass a shared step counter, which
 * lets a test turn them into successes that change nothing. Damaged files are kept under stamped
 * names, which are claimed without replacing an existing file and can be listed again in order.
 */
#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempSuffix = ".temp";
constexpr const char* kAsideSuffix = ".bad-";

std::atomic<uint64_t> tempSequence{0};
std::atomic<uint64_t> durableSteps{0};
// The step count from which the simulated kill holds; the largest value when alive.
std::atomic<uint64_t> killedFrom{UINT64_MAX};

// Counts one durable step; false when the simulated kill has happened, and the step must change nothing.
bool StepLands() { return durableSteps.fetch_add(1) < killedFrom.load(); }

// Syncs the directory itself, since renames and removals change its entries and not the file's
// data. A bare file name has no parent path and means the current directory.
FileWriteResult SyncFolderOf(const std::string& path, std::string temp) {
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = fs::current_path();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    const int err = errno;
    return {err == 0 ? EIO : err, "cannot open folder " + folder.string() + ": " + std::strerror(err), std::move(temp)};
  }
  const bool synced = ::fsync(dir) == 0;
  // Saved before close, which may overwrite errno.
  const int err = errno;
  ::close(dir);
  if (!synced) return {err == 0 ? EIO : err, "cannot sync folder " + folder.string() + ": " + std::strerror(err), std::move(temp)};
  FileWriteResult ok;
  ok.temp = std::move(temp);
  return ok;
}

// For "save.dat", process 812 and sequence 3 this gives "save.dat.temp-812-3"; TempOwner parses
// this form, so the two must change together.
std::string TempPathFor(const std::string& path, uint64_t sequence) {
  return path + kTempSuffix + "-" + std::to_string(::getpid()) + "-" + std::to_string(sequence);
}

FileWriteResult Failure(int err, std::string what, std::string temp) {
  // An error of 0 would read as success in FileWriteResult.
  if (err == 0) err = EIO;
  what += ": ";
  what += std::strerror(err);
  return {err, std::move(what), std::move(temp)};
}

// The process id in a temporary name "<leaf>.temp-<pid>-<n>", or 0 when the
// name is not one (the older fixed "<leaf>.temp" reads as 0 too).
long TempOwner(std::string_view name, std::string_view leaf) {
  const std::string prefix = std::string(leaf) + kTempSuffix;
  // A negative result marks a name that is not a temporary of this leaf; 0 is kept for the bare
  // suffix, which RemoveStrayTemp does remove.
  if (name.substr(0, prefix.size()) != prefix) return -1;
  name.remove_prefix(prefix.size());
  if (name.empty()) return 0;
  if (name.front() != '-') return -1;
  name.remove_prefix(1);
  long pid = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // "save.dat.temp-812-3" gives 812, while "save.dat.temp-812" is refused. In the second case end
  // points past the digits, which is readable only because the view comes from a std::string with
  // its terminator.
  if (ec != std::errc() || end == name.data() || *end != '-') return -1;
  return pid;
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // Always 15 characters, eight digits, a dash and six digits; KeptAsideCopies relies on this
  // width to find the counter.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// Reads the sequence without taking it, so the answer holds only until the next WriteFileDurably.
std::string NextTempPath(const std::string& path) { return TempPathFor(path, tempSequence.load()); }

uint64_t DurableWriteCount() { return durableSteps.load(); }

void SimulateKillAfterDurableSteps(std::optional<uint64_t> steps) {
  // With 5 steps counted and 2 allowed the limit is 7: the steps that see 5 and 6 land, later ones
  // do not. Blocked steps still count, so KilledForTests stays true.
  killedFrom.store(steps ? durableSteps.load() + *steps : UINT64_MAX);
}

bool KilledForTests() { return durableSteps.load() >= killedFrom.load(); }

FileWriteResult MoveFileDurably(const std::string& from, const std::string& to) {
  if (!StepLands()) return {};
  if (::rename(from.c_str(), to.c_str()) != 0) return Failure(errno, "cannot replace " + to, from);
  return SyncFolderOf(to, from);
}

FileWriteResult RemoveFileDurably(const std::string& path) {
  if (!StepLands()) return {};
  if (::unlink(path.c_str()) != 0) {
    // Nothing was removed, so there is no folder change to sync.
    if (errno == ENOENT) return {};
    return Failure(errno, "cannot remove " + path, path);
  }
  return SyncFolderOf(path, path);
}

FileWriteResult WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temp = TempPathFor(path, tempSequence.fetch_add(1));
  if (!StepLands()) {
    FileWriteResult dead;
    dead.temp = temp;
    return dead;
  }
  // O_EXCL refuses a name that already exists. That failure returns without the fail helper, which
  // would unlink a file this call did not create.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(errno, "cannot open " + temp, temp);
  auto fail = [&](const std::string& what) {
    // Taken first, because close and unlink may change errno.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Failure(err, what, temp);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked: after 4096 of 10000 the next round starts at offset
    // 4096.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write " + temp);
    }
    done += static_cast<size_t>(n);
  }
  // Without this sync the rename may reach the disk before the data does,
  // and a power cut leaves an empty file under the real name.
  if (::fsync(fd) != 0) return fail("cannot sync " + temp);
  if (::close(fd) != 0) {
    // Keeps fail from closing the descriptor again; its number may already belong to a file opened
    // by another thread.
    fd = -1;
    return fail("cannot close " + temp);
  }
  fd = -1;
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
  // The rename itself is durable only once the folder is synced.
  return SyncFolderOf(path, temp);
}

void RemoveStrayTemp(const std::string& path) {
  std::error_code ec;
  const fs::path file(path);
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::string leaf = file.filename().string();
  const long self = ::getpid();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const long owner = TempOwner(name, leaf);
    // Skips unrelated names and this process's own writes; the bare suffix reads as 0, which
    // matches no process id here, and is removed.
    if (owner < 0 || owner == self) continue;
    // Separate from ec, which the loop condition tests, so one file that cannot be removed does
    // not end the scan.
    std::error_code kind;
    if (it->is_regular_file(kind)) fs::remove(it->path(), kind);
  }
}

namespace {

// Tries the kept-aside names of `path` in order until `place` takes one; it
// answers EEXIST for a name that is taken.
template <class Place>
std::optional<std::string> TakeAsideName(const std::string& path, std::string* error, Place place) {
  // Stamped once, so all the names tried share it and differ only in the counter: none for the
  // first, then "-2", "-3" and on to "-9999".
  const std::string base = path + kAsideSuffix + LocalStamp();
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    const int err = place(aside);
    if (err == 0) return aside;
    if (err == EEXIST) continue;
    if (error) *error = std::strerror(err);
    return std::nullopt;
  }
  if (error) *error = "no free name";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> KeepAside(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (error) *error = "no file";
    return std::nullopt;
  }
  return TakeAsideName(path, error, [&](const std::string& aside) {
    // A hard link never replaces a name that appeared meanwhile; the rename
    // covers file systems without links.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // The rename below would replace an existing file, so a taken name is turned away first.
    if (fs::exists(aside, ec)) return EEXIST;
    return ::rename(path.c_str(), aside.c_str()) == 0 ? 0 : errno;
  });
}

std::optional<std::string> KeepBytesAside(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  return TakeAsideName(path, error, [&](const std::string& aside) {
    // O_EXCL creates the file and claims the name in one step; EEXIST from here sends
    // TakeAsideName to the next name.
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(aside.c_str());
        // EEXIST would be read as a taken name and start another attempt, so a failed write must
        // report something else.
        return err == EEXIST ? EIO : err;
      }
      done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!synced) {
      ::unlink(aside.c_str());
      return err == EEXIST ? EIO : err;
    }
    return 0;
  });
}

std::vector<std::string> KeptAsideCopies(const std::string& path) {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path file(path);
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = file.filename().string() + kAsideSuffix;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(it->path().string());
  }
  // By the stamp, then by the counter that follows it ("-2" before "-10").
  auto key = [&](const std::string& p) {
    // What follows the prefix: the stamp and perhaps a counter.
    std::string_view rest = std::string_view(p).substr(p.size() - fs::path(p).filename().string().size() + prefix.size());
    // The stamp's own dash sits at index 8, so a search from 9 finds only the counter's. Without
    // one, n stays 1 and the first copy sorts ahead of "-2".
    const size_t dash = rest.find('-', 9);
    long n = 1;
    if (dash != std::string_view::npos) std::from_chars(rest.data() + dash + 1, rest.data() + rest.size(), n);
    return std::pair(std::string(rest.substr(0, dash)), n);
  };
  std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  return out;
}

}  // namespace engine
