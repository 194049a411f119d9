#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A content server for the tests: serves the files below a root folder, laid
// out as <package>[_<tag>]/<version>/<file>, at BaseUrl() on a loopback port
// that the system picks. Each file can be switched to misbehave, and every
// request is kept with its Range header. Listening once constructed; the
// destructor stops it, cutting stalled answers short.
class LocalContentServer {
 public:
  // How the answers for one file misbehave. Fields combine: a status wins;
  // otherwise the body is flipped, then cut or stalled after its counts.
  struct Switch {
    int status = 0;                         // answer this HTTP status (404, 416, ...) with no body
    bool flipBytes = false;                 // every body byte inverted: the right size, wrong content
    std::optional<uint64_t> closeAfter = std::nullopt;   // send this many body bytes, then drop the connection
    std::optional<uint64_t> stallAfter = std::nullopt;   // send this many body bytes, then nothing until ReleaseStalls()
    int times = 0;                          // 0: until cleared; N: only the next N requests
  };
  struct Request {
    std::string method;
    std::string path;   // below the root, '/' separated, e.g. "pack/1.0.0/a.bundle"
    std::string range;  // the Range header as sent, empty when none
    int status = 0;     // the status answered
  };

  // `root`: the folder served; created when missing.
  explicit LocalContentServer(std::filesystem::path root);
  ~LocalContentServer();
  LocalContentServer(const LocalContentServer&) = delete;
  LocalContentServer& operator=(const LocalContentServer&) = delete;

  int Port() const;
  // "http://127.0.0.1:<port>/base": the host base that clients put the package and version after.
  std::string BaseUrl() const;
  // BaseUrl() + "/" + `path`.
  std::string Url(const std::string& path) const;
  const std::filesystem::path& Root() const;

  // Writes a file below the root (folders created), for tests that need no packer.
  void PutFile(const std::string& path, const std::string& bytes);

  void SetSwitch(const std::string& path, Switch s);
  void ClearSwitch(const std::string& path);
  void ClearSwitches();
  // Lets every stalled answer go on, now and until the next SetSwitch.
  void ReleaseStalls();
  // Answers currently stalled.
  int StalledCount() const;

  std::vector<Request> Requests() const;
  // Requests for one path.
  size_t Count(const std::string& path) const;
  void ClearRequests();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testsupport
