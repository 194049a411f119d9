/*
 * Sets up the game server for tests: the options go to the base class first, and the clock and
 * login answer are set before Listen, so no request meets the server without them.
 */
#include "tests/support/LocalGameServer.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {
gameserver::ServerOptions TestOptions(std::string messageKey) {
  gameserver::ServerOptions o;
  o.messageKey = std::move(messageKey);
  o.nextKey = "NextKey123456789";
  o.keepRequests = true;
  return o;
}
}  // namespace

LocalGameServer::LocalGameServer(std::string messageKey) : GameServer(TestOptions(std::move(messageKey))) {
  SetNowTime(1767000000123);
  SetLoginAnswer(10001, false, false);
  std::string error;
  if (!Listen(&error)) {
    std::fprintf(stderr, "LocalGameServer: %s\n", error.c_str());
    std::abort();
  }
}

}  // namespace testsupport
