#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrame {

// File reads and writes of the framework. Paths are full file paths. Failures
// of the writes are logged, reported and survived; the crash-safe write never
// leaves a half-written file in place of a good one.
class FileManager {
 public:
  static FileManager& Instance();

  bool IsFileExists(const std::string& path) const;
  bool IsDirectoryExists(const std::string& path) const;
  // Creates the folder (with its parents) when it does not exist.
  void CheckDirection(const std::string& path);
  // Makes sure the folder of a file path exists; with `removeBlockingFile` a
  // file standing under the folder's own name is deleted first.
  void CheckFileSavePath(const std::string& path, bool removeBlockingFile);

  // The empty text for a missing file. A byte-order mark (UTF-8 or UTF-16) is
  // honoured; the platform's default encoding is UTF-8 here, so `utf8` only
  // documents the caller's intent.
  std::string ReadFileText(const std::string& path, bool utf8 = true) const;
  // Nothing for a missing file.
  std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) const;
  // Texts shipped or downloaded under the stored-text key; the empty text when
  // the file is missing or does not decrypt.
  std::string ReadFilByEncrypt(const std::string& path) const;
  std::string DecryptString(std::span<const uint8_t> bytes) const;

  // Writes the whole text in place (UTF-8 without byte-order mark). An
  // input-output failure shows the save-error toast and gives false.
  bool SaveFile(const std::string& path, std::string_view text, bool utf8 = true);
  bool WriteAllBytesChecked(const std::string& path, std::span<const uint8_t> bytes);
  // The crash-safe write (engine::WriteFileDurably): "<path>.temp" is written
  // and synced, renamed over the target, and the folder synced. On failure the old file is untouched, the
  // temporary file is removed, the failure is logged and reported as client
  // error 1005, and `done` hears false.
  // While the engine runs the write is queued (engine::SaveQueue): saves of one
  // file in a frame are written once at its end, off the main thread, and
  // `done` hears the result on the main thread later; reads through this
  // class see the queued bytes at once. The result is false when the write
  // could not even be asked (its folder cannot be made).
  bool SaveBytesViaTemp(const std::string& path, std::span<const uint8_t> bytes,
                        std::function<void(bool)> done = {});
  // Removes the file in order with the queued writes (the same file asked to
  // be written earlier in the frame is not).
  void DelFileInOrder(const std::string& path);

  // Writes that land together (a won level's progress and its reward): while
  // one is open, each crash-safe write is staged beside its file, and when the
  // outermost closes they are all put in place behind one commit mark, so a
  // kill leaves every one of them or none. The next start finishes or drops
  // what a kill left (FinishSaveGroup). Main thread only.
  class SaveGroup {
   public:
    SaveGroup();
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;
  };
  // At start, before any saved file is read: the staged files of a group
  // whose commit mark was written are put in place, those of one whose mark
  // was not are removed. `root` holds the saved files.
  void FinishSaveGroup(const std::string& root);

  // Nothing when the source is missing; overwrites the destination.
  void CopyFile(const std::string& source, const std::string& destination);
  void DelFile(const std::string& path);
  // Empties the folder (files and sub-folders); the folder itself stays.
  void DeletDir(const std::string& path);

  // At most one toast per 3 seconds of engine time.
  void ShowSaveErrorToast();

  // The framework text lookup for the toast ("GF.SaveDataError"); the key
  // itself until the language layer registers its lookup.
  static void SetTextLookup(std::function<std::string(const std::string&)> lookup);

  // Test seam: back to the state at start.
  void ResetForTests() { nextToastTime_ = 0; }

 private:
  FileManager() = default;
  void CommitSaveGroup();
  double nextToastTime_ = 0;  // seconds of engine time
  int groupDepth_ = 0;                // open SaveGroups
  // Files written beside their place in the open group, with their bytes for reads until it closes.
  struct Staged {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  const std::vector<uint8_t>* StagedBytes(const std::string& path) const;
  std::vector<Staged> staged_;
};

}  // namespace GameFrame
