#pragma once
#include <optional>
#include <string>

namespace engine {

// One running copy of the game per save folder: an exclusive lock on the
// folder itself, held while the object lives and released by the operating
// system when the holder dies, however it dies. Two copies on one folder
// would otherwise write over each other's saves.
class SaveFolderLock {
 public:
  // Creates the folder when missing and takes its lock. Nothing when another
  // process holds it (`busy` set) or the folder cannot be opened (`error`).
  static std::optional<SaveFolderLock> Take(const std::string& folder, bool* busy = nullptr,
                                            std::string* error = nullptr);
  ~SaveFolderLock();
  SaveFolderLock(SaveFolderLock&& other) noexcept;
  SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

 private:
  explicit SaveFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
