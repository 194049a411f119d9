#pragma once
// A log line's rich-text tags ("<color=#F1EB0C>", "</color>", "<b>", "<i>",
// "<size=20>") as a terminal shows them: ANSI colour and weight, or dropped
// where the line goes to a file or a pipe.
#include <string>
#include <string_view>

namespace engine {

std::string TerminalText(std::string_view text, bool colours);

}  // namespace engine
