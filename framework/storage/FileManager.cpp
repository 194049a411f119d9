#include "framework/storage/FileManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/core/DurableFile.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/storage/CipherKeys.h"
#include "framework/Services.h"
#include "framework/storage/Utf8.h"
#include "framework/storage/XXTEAHelper.h"

namespace fs = std::filesystem;

namespace GameFrame {

namespace {

std::function<std::string(const std::string&)>& TextLookup() {
  static std::function<std::string(const std::string&)> lookup;
  return lookup;
}

// A name for the kind of failure, for the client-error report.
std::string FailureName(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "UnauthorizedAccessException";
    case ENOENT:
    case ENOTDIR:
      return "DirectoryNotFoundException";
    default:
      return "IOException";
  }
}

struct WriteFailure {
  int err;
  std::string what;
};

// Writes all bytes through a file descriptor; `sync` flushes them to the disk.
void WriteAll(const std::string& path, std::span<const uint8_t> bytes, bool sync) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw WriteFailure{errno, "cannot open " + path + ": " + std::strerror(errno)};
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      throw WriteFailure{e, "cannot write " + path + ": " + std::strerror(e)};
    }
    done += static_cast<size_t>(n);
  }
  if (sync && ::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    throw WriteFailure{e, "cannot flush " + path + ": " + std::strerror(e)};
  }
  if (::close(fd) != 0) throw WriteFailure{errno, "cannot close " + path + ": " + std::strerror(errno)};
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::u32string points;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto b0 = static_cast<uint8_t>(bytes[i]), b1 = static_cast<uint8_t>(bytes[i + 1]);
    char32_t unit = bigEndian ? (char32_t(b0) << 8 | b1) : (char32_t(b1) << 8 | b0);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      auto c0 = static_cast<uint8_t>(bytes[i + 2]), c1 = static_cast<uint8_t>(bytes[i + 3]);
      char32_t low = bigEndian ? (char32_t(c0) << 8 | c1) : (char32_t(c1) << 8 | c0);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        points.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    points.push_back(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
  }
  std::string out;
  Utf8::FromCodePoints(points, out);
  return out;
}

}  // namespace

FileManager& FileManager::Instance() {
  static FileManager instance;
  return instance;
}

void FileManager::SetTextLookup(std::function<std::string(const std::string&)> lookup) {
  TextLookup() = std::move(lookup);
}

bool FileManager::IsFileExists(const std::string& path) const {
  if (auto pending = engine::SaveQueue::Pending(path)) return pending->has_value();
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileManager::IsDirectoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void FileManager::CheckDirection(const std::string& path) {
  if (!IsDirectoryExists(path)) fs::create_directories(path);
}

void FileManager::CheckFileSavePath(const std::string& path, bool removeBlockingFile) {
  std::string folder = FolderOf(path);
  if (folder.empty()) return;
  if (removeBlockingFile && IsFileExists(folder)) fs::remove(folder);
  CheckDirection(folder);
}

std::string FileManager::ReadFileText(const std::string& path, bool utf8) const {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return {};
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xFF && static_cast<uint8_t>(text[1]) == 0xFE)
    return Utf16ToUtf8(text.substr(2), false);
  if (text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xFE && static_cast<uint8_t>(text[1]) == 0xFF)
    return Utf16ToUtf8(text.substr(2), true);
  return std::string(Utf8::StripBom(text));
}

std::optional<std::vector<uint8_t>> FileManager::ReadFileBytes(const std::string& path) const {
  if (auto pending = engine::SaveQueue::Pending(path)) return *pending;
  if (!IsFileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes;
}

std::string FileManager::ReadFilByEncrypt(const std::string& path) const {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return {};
  return DecryptString(*bytes);
}

std::string FileManager::DecryptString(std::span<const uint8_t> bytes) const {
  auto plain = XXTEAHelper::Decrypt(bytes, std::string_view(CipherKeys::StoredTextKey()));
  if (!plain) {
    CLog::Error("解密文本失败：长度字不合法");
    return {};
  }
  return std::string(plain->begin(), plain->end());
}

bool FileManager::SaveFile(const std::string& path, std::string_view text, bool utf8) {
  return WriteAllBytesChecked(path, XXTEAHelper::AsBytes(text));
}

bool FileManager::WriteAllBytesChecked(const std::string& path, std::span<const uint8_t> bytes) {
  CheckFileSavePath(path, false);
  try {
    WriteAll(path, bytes, false);
    return true;
  } catch (const WriteFailure& f) {
    CLog::Error(f.what);
    ShowSaveErrorToast();
  }
  return false;
}

namespace {

std::string FailureNameOf(const engine::FileWriteResult& r) { return FailureName(r.error); }

}  // namespace

bool FileManager::SaveBytesViaTemp(const std::string& path, std::span<const uint8_t> bytes,
                                   std::function<void(bool)> done) {
  try {
    CheckFileSavePath(path, false);
  } catch (const fs::filesystem_error& e) {
    CLog::Error(std::string("存储数据发生异常：") + e.what());
    if (auto* r = Services::Report())
      r->Reportclient_error(1005, "path=" + path + "  tempFilePath=" + engine::NextTempPath(path) +
                                      " exceptionName=" + FailureName(e.code().value()));
    if (done) done(false);
    return false;
  }
  // Without a running engine the write is made at once, and its failure is the result.
  auto outcome = std::make_shared<int>(-1);
  engine::SaveQueue::Write(path, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                           [path, outcome, done = std::move(done)](const engine::FileWriteResult& written) {
                             *outcome = written ? 1 : 0;
                             if (!written) {
                               CLog::Error("存储数据发生异常：" + written.what);
                               if (auto* r = Services::Report())
                                 r->Reportclient_error(1005, "path=" + path + "  tempFilePath=" + written.temp +
                                                                 " exceptionName=" + FailureNameOf(written));
                               std::error_code ec;
                               if (!written.temp.empty() && fs::exists(written.temp, ec)) fs::remove(written.temp, ec);
                             }
                             if (done) done(bool(written));
                           });
  return *outcome != 0;
}

void FileManager::DelFileInOrder(const std::string& path) {
  engine::SaveQueue::Remove(path, [path](const engine::FileWriteResult& removed) {
    if (!removed) CLog::Error("存储本地文件发生异常：" + removed.what);
  });
}

void FileManager::CopyFile(const std::string& source, const std::string& destination) {
  // A copy reads and writes the disk itself: what is queued for either goes first.
  if (engine::SaveQueue::Pending(source) || engine::SaveQueue::Pending(destination)) engine::SaveQueue::Flush();
  if (!IsFileExists(source)) return;
  CheckFileSavePath(destination, true);
  fs::copy_file(source, destination, fs::copy_options::overwrite_existing);
}

void FileManager::DelFile(const std::string& path) {
  if (engine::SaveQueue::Pending(path)) engine::SaveQueue::Flush();
  if (IsFileExists(path)) fs::remove(path);
}

void FileManager::DeletDir(const std::string& path) {
  // A queued save must not put a file back into the emptied folder.
  engine::SaveQueue::Flush();
  if (!IsDirectoryExists(path)) return;
  try {
    for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
  } catch (const fs::filesystem_error& e) {
    CLog::Log(std::string("删除文件夹发生异常=") + e.what());
  }
}

void FileManager::ShowSaveErrorToast() {
  double now = engine::Time::ScaledTime();
  if (now <= nextToastTime_ && nextToastTime_ != 0) return;
  nextToastTime_ = now + 3.0;
  const std::string key = "GF.SaveDataError";
  std::string text = TextLookup() ? TextLookup()(key) : key;
  if (auto* sdk = Services::SDK()) sdk->ShowToast(text);
}

}  // namespace GameFrame
