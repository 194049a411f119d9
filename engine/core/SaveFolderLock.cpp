/*
 * Ties an exclusive flock on the folder to one open descriptor: Take opens and locks without
 * waiting, and closing the descriptor releases the lock.
 */
#include "engine/core/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

std::optional<SaveFolderLock> SaveFolderLock::Take(const std::string& folder, bool* busy, std::string* error) {
  if (busy) *busy = false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // O_CLOEXEC keeps a program started through exec from inheriting the descriptor and holding the
  // lock on.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (busy) *busy = err == EWOULDBLOCK;
    if (error) *error = std::strerror(err);
    return std::nullopt;
  }
  return SaveFolderLock(fd);
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so just one object closes the descriptor.
SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

}  // namespace engine
