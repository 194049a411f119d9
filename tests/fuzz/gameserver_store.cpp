// The game server's store of accounts and records.
#include "app/server/ServerStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  gameserver::ServerStore store;
  std::string why;
  if (store.LoadText(std::string(fuzz::Text(data, size)), &why)) (void)store.Keys(10001);
  return 0;
}
