/*
 * Reads, writes, moves and deletes whole files for the framework, answering reads from memory
 * while a save is still on its way to the disk. SaveBytesViaTemp hands its bytes to
 * engine::SaveQueue, aimed at the file itself or, while a SaveGroup is open, at a ".group" file
 * beside it with a copy kept in staged_. Closing the outermost group queues a commit mark, the
 * moves into place and the mark's removal, in that order; FinishSaveGroup looks for that mark at
 * start to finish or drop leftovers. SaveFile and WriteAllBytesChecked write straight to the disk,
 * past both the queue and an open group.
 */
#include "framework/storage/FileManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
#include "framework/storage/GamePath.h"
#include "framework/Services.h"
#include "framework/storage/Utf8.h"
#include "framework/storage/XXTEAHelper.h"

namespace fs = std::filesystem;

namespace GameFrame {

namespace {

// A file staged in an open SaveGroup, and the mark that the group was written.
constexpr const char* kGroupSuffix = ".group";
// Lies directly in the root folder, so the root given to FinishSaveGroup must be the RootPath that
// CommitSaveGroup used.
constexpr const char* kGroupMark = "SaveGroupCommitted";

// The slot is built on first call and handed out by reference, so SetTextLookup and the toast
// share it whatever the start-up order. It is empty until set.
std::function<std::string(const std::string&)>& TextLookup() {
  static std::function<std::string(const std::string&)> lookup;
  return lookup;
}

// A name for the kind of failure, for the client-error report.
std::string FailureName(int err) {
  // Takes errno numbers, which is also what a filesystem_error's code holds on POSIX. A code not
  // listed, such as ENOSPC for a full disk, becomes the general IOException.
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
  // O_TRUNC empties an existing file at once, so a failure after this point has already lost the
  // old content; saves that must keep it go through SaveBytesViaTemp.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Braced initialisers run left to right, so errno is taken before building the text can change
  // it.
  if (fd < 0) throw WriteFailure{errno, "cannot open " + path + ": " + std::strerror(errno)};
  size_t done = 0;
  while (done < bytes.size()) {
    // write may accept fewer bytes than asked: of 10 bytes it may take 4, and the next round
    // offers the other 6. A call interrupted by a signal (EINTR) is simply repeated.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept aside because close can overwrite errno.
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
  // Some file systems report a delayed write error only here, so a failed close counts as a failed
  // write.
  if (::close(fd) != 0) throw WriteFailure{errno, "cannot close " + path + ": " + std::strerror(errno)};
}

// A backslash counts only when the path holds no slash. "a/b.txt" gives "a"; "b.txt" and "/b.txt"
// both give the empty text, which CheckFileSavePath takes as nothing to create.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Expects the bytes after the byte-order mark. An odd last byte is dropped, and half of a
// surrogate pair on its own becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::u32string points;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto b0 = static_cast<uint8_t>(bytes[i]), b1 = static_cast<uint8_t>(bytes[i + 1]);
    char32_t unit = bigEndian ? (char32_t(b0) << 8 | b1) : (char32_t(b1) << 8 | b0);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      auto c0 = static_cast<uint8_t>(bytes[i + 2]), c1 = static_cast<uint8_t>(bytes[i + 3]);
      char32_t low = bigEndian ? (char32_t(c0) << 8 | c1) : (char32_t(c1) << 8 | c0);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 skips
        // the low half, which the loop's own step would otherwise read as a lone surrogate.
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

// The pointer goes into staged_ and holds only until that vector changes, so callers use or copy
// the bytes at once.
const std::vector<uint8_t>* FileManager::StagedBytes(const std::string& path) const {
  for (const Staged& s : staged_)
    if (s.path == path) return &s.bytes;
  return nullptr;
}

bool FileManager::IsFileExists(const std::string& path) const {
  if (StagedBytes(path)) return true;
  // A pending entry without bytes is a queued removal: the file counts as gone although it may
  // still be on the disk.
  if (auto pending = engine::SaveQueue::Pending(path)) return pending->has_value();
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileManager::IsDirectoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void FileManager::CheckDirection(const std::string& path) {
  // Throws fs::filesystem_error when the folder cannot be made; SaveBytesViaTemp turns that into a
  // false result.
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
  // The casts matter: where char is signed, the byte 0xFF reads as -1 and would never equal 0xFF.
  if (text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xFF && static_cast<uint8_t>(text[1]) == 0xFE)
    return Utf16ToUtf8(text.substr(2), false);
  if (text.size() >= 2 && static_cast<uint8_t>(text[0]) == 0xFE && static_cast<uint8_t>(text[1]) == 0xFF)
    return Utf16ToUtf8(text.substr(2), true);
  return std::string(Utf8::StripBom(text));
}

std::optional<std::vector<uint8_t>> FileManager::ReadFileBytes(const std::string& path) const {
  // Staged bytes come first because the queue knows them under the ".group" name, not under this
  // path.
  if (const auto* staged = StagedBytes(path)) return *staged;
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

// A failed decryption is logged and gives the empty text, which a caller can't tell from a text
// that really is empty.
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
  const bool grouped = groupDepth_ > 0;
  const std::string target = grouped ? path + kGroupSuffix : path;
  try {
    // Checking the folder of the final path is enough, since the ".group" file stands in the same
    // one.
    CheckFileSavePath(path, false);
  } catch (const fs::filesystem_error& e) {
    CLog::Error(std::string("存储数据发生异常：") + e.what());
    if (auto* r = Services::Report())
      r->Reportclient_error(1005, "path=" + path + "  tempFilePath=" + engine::NextTempPath(target) +
                                      " exceptionName=" + FailureName(e.code().value()));
    // On this path `done` runs before the function returns, not later.
    if (done) done(false);
    return false;
  }
  if (grouped) {
    // One entry per path: a second save in the same group replaces the bytes, so the commit makes
    // a single move for the file.
    auto it = std::find_if(staged_.begin(), staged_.end(), [&](const Staged& s) { return s.path == path; });
    if (it == staged_.end()) it = staged_.insert(staged_.end(), Staged{path, {}});
    it->bytes.assign(bytes.begin(), bytes.end());
  }
  // Without a running engine, or outside a frame, the write is made at once and its failure is the result.
  auto outcome = std::make_shared<int>(-1);
  // The callback may run after this function has returned, so it owns its path and shares
  // `outcome`. For a grouped save `done` tells that the staged file was written, not that it has
  // reached its final place.
  engine::SaveQueue::Write(target, std::vector<uint8_t>(bytes.begin(), bytes.end()),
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
  // Still -1 when the write is only queued, which counts as true; 0 means it was made at once and
  // failed. The final result of a queued write comes only through `done`.
  return *outcome != 0;
}

void FileManager::DelFileInOrder(const std::string& path) {
  engine::SaveQueue::Remove(path, [path](const engine::FileWriteResult& removed) {
    if (!removed) CLog::Error("存储本地文件发生异常：" + removed.what);
  });
}

FileManager::SaveGroup::SaveGroup() { ++Instance().groupDepth_; }

FileManager::SaveGroup::~SaveGroup() {
  FileManager& files = Instance();
  // With nested groups the depth goes 1, 2, 1, 0, and only the last step commits. Leaving the
  // scope through an exception commits too.
  if (--files.groupDepth_ == 0) files.CommitSaveGroup();
}

void FileManager::CommitSaveGroup() {
  std::vector<Staged> staged = std::move(staged_);
  staged_.clear();
  if (staged.empty()) return;
  const std::string mark = GamePath::Instance().RootPath() + kGroupMark;
  // Once the mark is on the disk, the group counts as written: a start after
  // a kill from here on puts the rest in place. In order behind the staged
  // writes on the writer; reads see the files in place at once.
  const std::string note = std::to_string(staged.size());
  auto logged = [](const engine::FileWriteResult& r) {
    if (!r) CLog::Error("存储数据发生异常：" + r.what);
  };
  engine::SaveQueue::Write(mark, std::vector<uint8_t>(note.begin(), note.end()), logged);
  // The moves stand between writing and removing the mark. With two files and a kill after the
  // first move, the mark is still there and the next start moves the second; without it, that
  // staged file would be deleted.
  for (Staged& s : staged) engine::SaveQueue::Move(s.path + kGroupSuffix, s.path, std::move(s.bytes), logged);
  engine::SaveQueue::Remove(mark, logged);
}

void FileManager::FinishSaveGroup(const std::string& root) {
  std::error_code ec;
  const std::string mark = root + kGroupMark;
  const bool committed = fs::exists(mark, ec);
  const std::string_view suffix = kGroupSuffix;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Downloaded assets and logs are never written in a group.
    std::error_code kind;
    // `kind` is separate from `ec` so that a failed look at one entry does not end the walk.
    if (it->is_directory(kind) && (name == "AssetsData" || name == "Log")) {
      it.disable_recursion_pending();
      continue;
    }
    // Something must stand before the suffix: "save.dat.group" matches, a file named just ".group"
    // does not.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string staged = it->path().string();
    if (committed) {
      const std::string target = staged.substr(0, staged.size() - suffix.size());
      if (auto moved = engine::MoveFileDurably(staged, target); !moved) CLog::Error("存储数据发生异常：" + moved.what);
      else CLog::Log("完成上次未完成的存储：" + target);
    } else {
      std::error_code gone;
      // Without the mark the target was never touched by the group, so dropping the staged file
      // leaves the earlier save as it was.
      fs::remove(staged, gone);
    }
  }
  // Removed last, so a kill during this recovery leaves the mark and the next start carries on;
  // files already moved no longer bear the suffix.
  if (committed) (void)engine::RemoveFileDurably(mark);
}

// Failures here are thrown as fs::filesystem_error, not logged and turned into a result as in the
// saves.
void FileManager::CopyFile(const std::string& source, const std::string& destination) {
  // A copy reads and writes the disk itself: what is queued for either goes first.
  if (engine::SaveQueue::Pending(source) || engine::SaveQueue::Pending(destination)) engine::SaveQueue::Flush();
  if (!IsFileExists(source)) return;
  CheckFileSavePath(destination, true);
  fs::copy_file(source, destination, fs::copy_options::overwrite_existing);
}

void FileManager::DelFile(const std::string& path) {
  // Flushed first, or a write still queued would bring the file back after its removal.
  // DelFileInOrder queues the removal instead of waiting.
  if (engine::SaveQueue::Pending(path)) engine::SaveQueue::Flush();
  if (IsFileExists(path)) fs::remove(path);
}

void FileManager::DeletDir(const std::string& path) {
  // A queued save must not put a file back into the emptied folder.
  engine::SaveQueue::Flush();
  if (!IsDirectoryExists(path)) return;
  // The first failure ends the loop, so the entries not yet reached stay in the folder.
  try {
    for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
  } catch (const fs::filesystem_error& e) {
    CLog::Log(std::string("删除文件夹发生异常=") + e.what());
  }
}

void FileManager::ShowSaveErrorToast() {
  double now = engine::Time::ScaledTime();
  // Zero means no toast yet, which lets the first one through even at time 0. After one at 10.0
  // the limit is 13.0: calls up to and including 13.0 are dropped, 13.1 shows again.
  if (now <= nextToastTime_ && nextToastTime_ != 0) return;
  nextToastTime_ = now + 3.0;
  const std::string key = "GF.SaveDataError";
  std::string text = TextLookup() ? TextLookup()(key) : key;
  if (auto* sdk = Services::SDK()) sdk->ShowToast(text);
}

}  // namespace GameFrame
