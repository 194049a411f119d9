#pragma once
// Counts the program's durable-write system calls, linked into a benchmark in
// front of the C library's: fsync and fdatasync by the thread that made them,
// and renames (each durable save ends in one) by target file.
#include <cstddef>
#include <map>
#include <string>

namespace benchsupport {

struct FileSyncCounts {
  size_t syncsOnMain = 0;   // on the thread that called Reset
  size_t syncsElsewhere = 0;
  size_t renames = 0;
  std::map<std::string, size_t> renamesByFile;  // by the target's file name
};

class FileSyncCount {
 public:
  // Zeroes the counts; the calling thread becomes the main thread.
  static void Reset();
  static FileSyncCounts Read();
  // The two figures a per-frame reader needs, without the copy.
  static size_t Renames();
  static size_t SyncsOnMain();
};

}  // namespace benchsupport
