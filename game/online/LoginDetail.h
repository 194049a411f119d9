#pragma once
// What the login states and the procedure share; not for other code.
#include <string>

#include "game/online/LoginProcedure.h"

namespace GameFrame {
class LoginTransmitter;
}

namespace CommonGameModule::Login::detail {

void Progress(User_LoginProgress p);
std::string DeviceId();
// Without the platform's tool manager (desktop, headless) the network is assumed.
bool HasNetwork();
GameFrame::LoginTransmitter* Transmitter();

}  // namespace CommonGameModule::Login::detail
