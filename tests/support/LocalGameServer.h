#pragma once
#include <string>

#include "app/server/GameServer.h"

namespace testsupport {

// The game server (app/server) as the tests use it: in memory, on a loopback
// port that the system picks, every request kept, with fixed keys, a fixed
// clock and one fixed login answer (uid 10001, neither new player nor new
// device) until a test sets others. Listening once constructed.
class LocalGameServer : public gameserver::GameServer {
 public:
  // `messageKey` is the key both sides start from.
  explicit LocalGameServer(std::string messageKey);
};

}  // namespace testsupport
