// The chat service's answers to the log upload, and the enciphered texts the
// console deciphers (its chat secrets, the build's symbols).
#include <string>

#include "game/debugger/upload/Encryption.h"
#include "game/debugger/upload/FeiShuApi.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const std::string text(fuzz::Text(data, size));
  std::string value;
  auto token = FeiShuApi::ReadAnswer(text, {"tenant_access_token"}, &value);
  if (!token) fuzz::Require(value.empty());
  auto upload = FeiShuApi::ReadAnswer(text, {"data", "file_key"}, &value);
  auto message = FeiShuApi::ReadAnswer(text, {}, nullptr);
  fuzz::Require(static_cast<bool>(upload) == static_cast<bool>(message));
  auto plain = Encryption::TryDecrypt(text, "Kx7#pQ2m", "Iv9$zR4w");
  if (plain) fuzz::Require(plain->size() < text.size());
  return 0;
}
