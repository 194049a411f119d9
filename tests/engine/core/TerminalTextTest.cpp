// A log line's rich-text tags on a terminal: ANSI colours and weight; on a
// file or a pipe: dropped. What the log hands its listeners keeps the tags.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TerminalText.h"

namespace {

TEST(TerminalText, TagsBecomeColoursOnATerminalAndGoElsewhere) {
  struct Case {
    const char* text;
    const char* terminal;
    const char* plain;
  } cases[] = {
      {"<color=#F1EB0C>[Lang:] </color>APP", "\x1b[38;2;241;235;12m[Lang:] \x1b[39mAPP", "[Lang:] APP"},
      {"key[<b>start</b>]", "key[\x1b[1mstart\x1b[22m]", "key[start]"},
      {"<color=#00FF00>a<color=#FF0000>b</color>c</color>", "\x1b[38;2;0;255;0ma\x1b[38;2;255;0;0mb\x1b[38;2;0;255;0mc\x1b[39m",
       "abc"},
      {"<color=#4688BCFF>[Fsm:]</color>", "\x1b[38;2;70;136;188m[Fsm:]\x1b[39m", "[Fsm:]"},
      {"<i>x</i><size=20>y</size>", "xy", "xy"},
      // What is no tag of the log's stays as it is.
      {"a < b > c <color=red>d</color> <stdin>", "a < b > c <color=red>d\x1b[39m <stdin>", "a < b > c <color=red>d <stdin>"},
      // A colour left open is closed at the line's end.
      {"<color=#FFFFFF>open", "\x1b[38;2;255;255;255mopen\x1b[0m", "open"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::TerminalText(c.text, true), c.terminal) << c.text;
    EXPECT_EQ(engine::TerminalText(c.text, false), c.plain) << c.text;
  }
}

TEST(TerminalText, TheLogsListenersGetTheLineAsWritten) {
  std::string heard;
  const auto token = engine::Log::AddImmediateListener([&](const engine::LogEntry& e) { heard = e.text; });
  engine::Log::Info("<color=#F1EB0C>[GameTAG1:] </color>InitAppInfo");
  engine::Log::RemoveListener(token);
  EXPECT_EQ(heard, "<color=#F1EB0C>[GameTAG1:] </color>InitAppInfo");
}

}  // namespace
