#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The end of a durable write: the errno of the step that failed (0 when it
// succeeded), a line for the log, and the temporary file it went through.
struct FileWriteResult {
  int error = 0;
  std::string what;
  std::string temp;
  explicit operator bool() const { return error == 0; }
};

// The one way saved data reaches the disk (records, the options file, stored
// settings): the bytes go to a temporary file beside `path`, which is synced,
// renamed over `path`, and the folder synced, so a kill or a power cut leaves
// the old file or the new one, never an empty or partial one. Each write has
// a temporary name of its own (process id and a sequence number), so two
// writers never rename each other's half-written files. The folder must
// exist. On a failure the temporary file is removed and `path` is untouched.
FileWriteResult WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes);

// Puts `from` in place of `to` (a rename within one folder, then the folder
// synced), as the last step of a durable write made in two steps.
FileWriteResult MoveFileDurably(const std::string& from, const std::string& to);
// Removes the file and syncs its folder; no file is no failure.
FileWriteResult RemoveFileDurably(const std::string& path);

// The durable writes, moves and removals of this process so far.
uint64_t DurableWriteCount();
// Test seam: the process killed after `steps` more durable writes, moves or
// removals (none: alive again). From then on each of them answers success
// and changes nothing, as if the process had died there: what the disk held
// at that moment is all that a later start finds.
void SimulateKillAfterDurableSteps(std::optional<uint64_t> steps);
bool KilledForTests();

// The temporary name the next durable write from this process will use for
// `path`; tests put something in its way.
std::string NextTempPath(const std::string& path);

// Temporary files that killed writes of other processes left beside `path`
// are removed (a reader never takes them for the data); this process's own
// writes in progress are left alone.
void RemoveStrayTemp(const std::string& path);

// Moves a file that cannot be read out of the way before anything is saved
// over it: "<path>.bad-<local date>-<time>", with "-2", "-3"... when that name
// is taken, so every earlier damaged copy stays. The new path, or nothing
// (with the reason in `error`) when there was no file or it could not move.
std::optional<std::string> KeepAside(const std::string& path, std::string* error = nullptr);

// The same name for bytes that never were in `path` (a copy from elsewhere
// that cannot be used): written under the next free kept-aside name.
std::optional<std::string> KeepBytesAside(const std::string& path, std::span<const uint8_t> bytes,
                                          std::string* error = nullptr);

// The copies KeepAside and KeepBytesAside made of `path`, oldest first.
std::vector<std::string> KeptAsideCopies(const std::string& path);

}  // namespace engine
