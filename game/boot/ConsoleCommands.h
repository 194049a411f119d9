#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// A 32-bit integer as the console's number arguments take it: optional
// surrounding white space and sign, decimal digits, in range; else none.
std::optional<int32_t> ParseConsoleInt(std::string_view text);

// The tester's commands of the running game, added to the console by label.
void RegisterConsoleCommands();
