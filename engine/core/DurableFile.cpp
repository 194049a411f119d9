#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

constexpr const char* kTempSuffix = ".temp";

FileWriteResult Failure(int err, std::string what) {
  if (err == 0) err = EIO;
  what += ": ";
  what += std::strerror(err);
  return {err, std::move(what)};
}

}  // namespace

FileWriteResult WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string temp = path + kTempSuffix;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(errno, "cannot open " + temp);
  auto fail = [&](const std::string& what) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Failure(err, what);
  };
  size_t done = 0;
  while (done < bytes.size()) {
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
    fd = -1;
    return fail("cannot close " + temp);
  }
  fd = -1;
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
  // The rename itself is durable only once the folder is synced.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = std::filesystem::current_path();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Failure(errno, "cannot open folder " + folder.string());
  const bool synced = ::fsync(dir) == 0;
  const int err = errno;
  ::close(dir);
  if (!synced) return Failure(err, "cannot sync folder " + folder.string());
  return {};
}

void RemoveStrayTemp(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path temp(path + kTempSuffix);
  if (std::filesystem::is_regular_file(temp, ec)) std::filesystem::remove(temp, ec);
}

}  // namespace engine
