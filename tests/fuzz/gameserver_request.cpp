// What a game client sends the game server: the path's line, the token's
// line ("@": the token of a login made before), then the body (plain JSON or
// the encryption envelope).
#include "app/server/GameServer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  gameserver::ServerOptions o;
  o.messageKey = "qertplonvikashumbrode";
  o.nextKey = "NextKey123456789";
  gameserver::GameServer server(o);
  server.SetEncryption(false);
  gameserver::GameServer::Received login;
  login.path = "/auth/login";
  login.body = R"({"userId":"fuzz-user","channel":"0","deviceID":"fuzz-device"})";
  (void)server.Respond(login);

  const std::string text(fuzz::Text(data, size));
  const size_t a = text.find('\n');
  const size_t b = a == std::string::npos ? std::string::npos : text.find('\n', a + 1);
  gameserver::GameServer::Received in;
  in.method = "POST";
  in.path = text.substr(0, a);
  if (a != std::string::npos) {
    std::string token = text.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (token == "@" && !server.IssuedTokens().empty()) token = server.IssuedTokens().front();
    if (!token.empty()) in.headers["token"] = token;
  }
  if (b != std::string::npos) in.body = text.substr(b + 1);
  (void)server.Respond(in);
  return 0;
}
