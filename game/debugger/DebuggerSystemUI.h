#pragma once
#include <functional>
#include <string>
#include <vector>

// The tester's console as the game feeds it: commands by label, each handed
// the text typed into the console. Only the registry so far; the console
// window runs them by label.
class DebuggerSystemUI {
 public:
  using Handler = std::function<void(const std::string& text)>;
  struct Options {};

  static DebuggerSystemUI& Instance();

  // A second command under one label replaces the first.
  void AddFunction(const std::string& label, Handler handler, const Options* options = nullptr);
  // Runs the command under `label` with `text`; false when there is none.
  bool Run(const std::string& label, const std::string& text);
  // The labels in the order they were first added.
  std::vector<std::string> Labels() const;

 private:
  struct Command {
    std::string label;
    Handler handler;
  };
  std::vector<Command> commands_;
};
