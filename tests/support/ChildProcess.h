#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A program the test starts as a process of its own (the built `carpark`,
// the game server), with its output (stdout and stderr) in a file. Killed,
// if still running, when the object goes.
class ChildProcess {
 public:
  // `env` is added to (or replaces in) the test's own environment.
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               std::filesystem::path output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  void Signal(int signal) const;
  // The wait status once it ended (waitpid's), or nothing after `limit`.
  std::optional<int> Wait(std::chrono::milliseconds limit);
  // Waits until the output holds `text`; false when the process ended or `limit` passed first.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path output_;
};

// The built program of that name ("carpark", "carpark_server") beside the
// tests: $CARPARK_BINARY_DIR/app/<name>.
std::filesystem::path BuiltProgram(const std::string& name);

}  // namespace testsupport
