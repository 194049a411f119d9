#pragma once
#include <string>
#include <string_view>
#include <vector>

// Masks what a stored log line must not show: bearer values, the values of
// JSON fields whose name holds "token" or "secret", and each value in `held`
// (the device id, the game-server token; shortened to four characters and
// "****", values under six characters are left alone).
std::string RedactLogLine(std::string_view text, const std::vector<std::string>& held);
