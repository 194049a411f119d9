#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The end of a durable write: the errno of the step that failed (0 when it
// succeeded) and a line for the log.
struct FileWriteResult {
  int error = 0;
  std::string what;
  explicit operator bool() const { return error == 0; }
};

// The one way saved data reaches the disk (records, the options file, stored
// settings): the bytes go to `path` + ".temp", which is synced, renamed over
// `path`, and the folder synced, so a kill or a power cut leaves the old file
// or the new one, never an empty or partial one. The folder must exist. On a
// failure the temporary file is removed and `path` is untouched.
FileWriteResult WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes);

// A temporary file that a killed write left beside `path` is removed (a
// reader never takes it for the data).
void RemoveStrayTemp(const std::string& path);

}  // namespace engine
