/*
 * Holds one process-wide set of keys, filled on first use from environment variables with built-in
 * values as the fallback. Setters change that set in place, so a reference obtained from a getter
 * earlier shows the new text. Reset reads the environment again and discards what the setters
 * stored.
 */
#include "framework/storage/CipherKeys.h"

#include <cstdlib>

namespace GameFrame {

namespace {

struct Keys {
  std::string record, storedText, defaultFile, message;
  uint8_t scramble = 0xA7;
};

uint8_t ByteFromEnv(const char* name, uint8_t builtIn) {
  const char* v = std::getenv(name);
  if (!v || !*v) return builtIn;
  char* end = nullptr;
  // Base 0 accepts decimal, hexadecimal and octal: "31" and "0x1F" both give 31, "010" gives 8.
  // Trailing characters or a value such as 256 select the built-in byte.
  const long n = std::strtol(v, &end, 0);
  return (*end == '\0' && n >= 0 && n <= 255) ? static_cast<uint8_t>(n) : builtIn;
}

std::string FromEnv(const char* name, const char* builtIn) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? std::string(v) : std::string(builtIn);
}

Keys Load() {
  return Keys{FromEnv("CARPARK_RECORD_KEY", "Kemvar"), FromEnv("CARPARK_STORED_TEXT_KEY", "FalRiqun"),
              FromEnv("CARPARK_DEFAULT_FILE_KEY", "PomeKaTrul"),
              FromEnv("CARPARK_MESSAGE_KEY", "qertplonvikashumbrode"), ByteFromEnv("CARPARK_BUNDLE_SCRAMBLE_KEY", 0xA7)};
}

Keys& Current() {
  static Keys keys = Load();
  return keys;
}

}  // namespace

const std::string& CipherKeys::RecordKey() { return Current().record; }
const std::string& CipherKeys::StoredTextKey() { return Current().storedText; }
const std::string& CipherKeys::DefaultFileKey() { return Current().defaultFile; }
const std::string& CipherKeys::DefaultMessageKey() { return Current().message; }
uint8_t CipherKeys::BundleScrambleKey() { return Current().scramble; }
void CipherKeys::SetBundleScrambleKey(uint8_t key) { Current().scramble = key; }

void CipherKeys::SetRecordKey(std::string key) {
  Current().record = std::move(key);
}
void CipherKeys::SetStoredTextKey(std::string key) {
  Current().storedText = std::move(key);
}
void CipherKeys::SetDefaultFileKey(std::string key) {
  Current().defaultFile = std::move(key);
}
void CipherKeys::SetDefaultMessageKey(std::string key) {
  Current().message = std::move(key);
}
void CipherKeys::Reset() {
  Current() = Load();
}

}  // namespace GameFrame
