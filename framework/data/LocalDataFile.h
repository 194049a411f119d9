#pragma once
#include <cstdint>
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
  // Crash-safe write of the record; false (logged) when it was not written.
  static bool Write(const std::string& key, const std::string& json, bool autoSyn);
  // The record's text; empty for a missing file, and for a file that does not
  // decrypt (reported as client error 1006, so the owner starts from defaults).
  static std::string Read(const std::string& key, bool autoSyn);
  // The record file's path, or nothing while the game name or user id cannot name a folder.
  static std::optional<std::string> RecordPath(const std::string& key, bool autoSyn);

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
