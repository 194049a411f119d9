// Answers of the game server, as every handler reads them.
#include "framework/net/HttpProtocol.h"
#include "tests/fuzz/FuzzSupport.h"

// Reads the same text as a response head and then as nine response types in turn, whatever the
// head holds, so each type also meets answers shaped for another. No result is checked, so a
// refused text passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using namespace GameFrame;
  const std::string text(fuzz::Text(data, size));
  auto head = ParseResponseHead(text);
  (void)ParseResponse<IResponseData>(text);
  (void)ParseResponse<ResponseServerTime>(text);
  (void)ParseResponse<ResponseLoginInfo>(text);
  (void)ParseResponse<ResponseDataVersion>(text);
  (void)ParseResponse<ResponsePlayerData>(text);
  (void)ParseResponse<ResponseOtherPlayerData>(text);
  (void)ParseResponse<ResponseBindToken>(text);
  (void)ParseResponse<ResponseLoginOut>(text);
  (void)ParseResponse<ResponseGetAttachement>(text);
  return 0;
}
