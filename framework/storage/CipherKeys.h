#pragma once
#include <cstdint>
#include <string>

namespace GameFrame {

// The built-in cipher keys, kept in this one place instead of at their call
// sites. Each starts from the value that existing files and the game server
// expect and can be replaced by configuration:
//   - environment variables, read on first use: CARPARK_RECORD_KEY,
//     CARPARK_STORED_TEXT_KEY, CARPARK_DEFAULT_FILE_KEY, CARPARK_MESSAGE_KEY,
//     CARPARK_BUNDLE_SCRAMBLE_KEY (a number from 0 to 255);
//   - the setters, for code that configures the process at start-up (and tests).
// A changed key makes files written with the old one unreadable, so change it
// only together with the other side. Keys are secrets: never log them.
class CipherKeys {
 public:
  // XXTEA key of the record files.
  static const std::string& RecordKey();
  // XXTEA key of shipped and downloaded texts (keyword, domain, version tables).
  static const std::string& StoredTextKey();
  // XXTEA key used when a caller names none.
  static const std::string& DefaultFileKey();
  // AES key of game-server messages until the server sends another.
  static const std::string& DefaultMessageKey();
  // The byte every byte of a stream-layout package bundle is XORed with.
  static uint8_t BundleScrambleKey();

  static void SetRecordKey(std::string key);
  static void SetStoredTextKey(std::string key);
  static void SetDefaultFileKey(std::string key);
  static void SetDefaultMessageKey(std::string key);
  static void SetBundleScrambleKey(uint8_t key);
  // Back to the built-in values and the environment.
  static void Reset();
};

}  // namespace GameFrame
