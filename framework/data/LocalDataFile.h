#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrame {

// One XXTEA-encrypted file per record key ("<key>.txt") in the per-user
// folder (auto-sync records) or the per-game folder, plus the decryptions the
// framework needs for the texts it downloads or ships. Main thread only.
class LocalDataFile {
 public:
  // Crash-safe write of the record; false (logged) when it could not be
  // asked. The write itself is queued while the engine runs (FileManager::
  // SaveBytesViaTemp): `done` hears later whether it reached the disk.
  static bool Write(const std::string& key, const std::string& json, bool autoSyn,
                    std::function<void(bool)> done = {});
  // The record's text; empty for a missing file, and for a file that is empty
  // or does not decrypt (reported as client error 1006 and kept aside, so the
  // owner starts from defaults and its next save replaces no player's data).
  static std::string Read(const std::string& key, bool autoSyn);
  // The record file's path, or nothing while the game name or user id cannot name a folder.
  static std::optional<std::string> RecordPath(const std::string& key, bool autoSyn);
  // A record file whose text its owner cannot use: moved aside under a name
  // that keeps every earlier damaged copy (engine::KeepAside), and `line`
  // logged once as an error with the name it was kept under. The owner then
  // starts from defaults. The kept copy's path, or nothing when there was no file.
  static std::optional<std::string> KeepAside(const std::string& key, bool autoSyn, const std::string& line);
  // A record text that never was in the file (a server's copy): written,
  // encrypted as the record file would be, under the next free kept-aside name.
  static std::optional<std::string> KeepTextAside(const std::string& key, bool autoSyn, const std::string& text,
                                                  const std::string& line);

  // Texts under the stored-text key; empty for a missing file or a text that does not decrypt.
  static std::string ReadEncryptedText(const std::string& path);
  static std::string DecryptBytesToString(std::span<const uint8_t> bytes);
  // With the default key when `key` is empty; nothing when the bytes do not decrypt.
  static std::optional<std::vector<uint8_t>> DecryptBytes(std::span<const uint8_t> bytes, std::string_view key);
  static std::optional<std::vector<uint8_t>> ReadDecryptedFile(const std::string& path);

  // Log-out: empties this game's data folder (every user's records) and the
  // options folder, then switches global storage off.
  static void ClearAll();

  // A game name or user id usable as one folder name: not empty, not "." or
  // "..", no "/" or "\" and no control characters.
  static bool IsSafeFolderName(std::string_view name);
};

}  // namespace GameFrame
