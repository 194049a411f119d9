// Saved record files: the record cipher over any bytes, and back.
#include "framework/data/LocalDataFile.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/XXTEAHelper.h"
#include "tests/fuzz/FuzzSupport.h"

// Decrypts the raw bytes with both record readers, where a refusal is fine, then encrypts them and
// requires decryption under the same key to give them back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using GameFrame::XXTEAHelper;
  std::span<const uint8_t> bytes(data, size);
  (void)XXTEAHelper::Decrypt(bytes, GameFrame::CipherKeys::RecordKey());
  (void)GameFrame::LocalDataFile::DecryptBytesToString(bytes);
  auto sealed = XXTEAHelper::Encrypt(bytes, GameFrame::CipherKeys::RecordKey());
  auto opened = XXTEAHelper::Decrypt(sealed, GameFrame::CipherKeys::RecordKey());
  // The four-iterator form also compares lengths, so 5 bytes that came back as 8 with padding left
  // on would fail.
  fuzz::Require(opened && std::equal(opened->begin(), opened->end(), bytes.begin(), bytes.end()));
  return 0;
}
