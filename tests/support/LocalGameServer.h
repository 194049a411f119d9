#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

// A game server on a loopback port that the system picks, speaking the
// game's JSON-over-HTTP protocol below "/mini-data": the encryption envelope,
// the server time with the next message key, login with a token, the private
// records (update, get, getall, version), bind, uploaded and log-out. It keeps
// every request it receives, and faults can be injected per path. The
// envelope and the key scrambling are written here on their own, so a test
// against this server checks the client against the wire form.
class LocalGameServer {
 public:
  struct Received {
    std::string method;
    std::string path;  // below "/mini-data", e.g. "/auth/login"
    std::map<std::string, std::string> headers;  // the headers the tests look at
    std::string body;   // as it arrived
    std::string plain;  // the request JSON after the envelope was opened
    bool envelope = false;  // the body was {"encrypt": ...}
    int answerCode = 0;
  };
  // One injected answer for a path; consumed by the next `times` requests.
  struct Fault {
    int code = 0;            // a non-zero answer code with `msg`
    std::string msg = "injected";
    int httpStatus = 0;      // an HTTP error status instead of an answer
    int delayMs = 0;         // wait before answering (cut short when the server stops)
    bool hold = false;       // wait before answering until ReleaseHeld() (or the server stops)
    std::optional<std::string> rawBody;  // sent exactly as given
    std::optional<std::string> nextKeyEncoded;  // server time: this text as the encoded key
    int times = 1;
  };
  struct Record {
    std::string json;
    int32_t version = 0;
  };

  // `messageKey` is the key both sides start from.
  explicit LocalGameServer(std::string messageKey);
  ~LocalGameServer();
  LocalGameServer(const LocalGameServer&) = delete;
  LocalGameServer& operator=(const LocalGameServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/mini-data"
  std::string BaseUrl() const;

  // Answers encrypted (every path but the server time) while on; default on.
  void SetEncryption(bool on);
  // The key that the next server-time answer hands out; it applies from the next request on.
  void SetNextKey(std::string key);
  void SetNowTime(int64_t t);
  // What the next logins answer.
  void SetLoginAnswer(int64_t uid, bool isNewPlayer, bool isNewDevice);
  void InjectFault(const std::string& path, Fault fault);
  // What "/data/unreg" answers: the state (1 under review, 2 done) and the answer code.
  void SetUnregAnswer(int32_t state, int code = 0);
  // Lets every held answer go, now and from now on.
  void ReleaseHeld() { released_ = true; }
  // Requests waiting on a hold.
  int HeldCount() const { return held_; }
  void PutRecord(int64_t uid, const std::string& key, const std::string& json, int32_t version);

  std::vector<Received> Requests() const;
  std::vector<Received> RequestsTo(const std::string& path) const;
  size_t Count(const std::string& path) const;
  std::optional<Record> GetRecord(int64_t uid, const std::string& key) const;
  std::string CurrentKey() const;
  std::vector<std::string> IssuedTokens() const;

  // The key scrambling and the envelope, for tests that build answers by hand.
  static std::string EncodeKey(const std::string& key, int64_t seed);
  static std::optional<std::string> Seal(const std::string& plain, const std::string& key);
  static std::optional<std::string> Open(const std::string& base64, const std::string& key);

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);
  std::string Answer(const std::string& path, const std::string& plain, const std::string& token, int& code);

  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> released_{false};
  std::atomic<int> held_{0};

  mutable std::mutex mutex_;
  std::string key_;
  std::string nextKey_ = "NextKey123456789";
  int64_t nowTime_ = 1767000000123;
  bool encryption_ = true;
  int64_t loginUid_ = 10001;
  bool loginNewPlayer_ = false, loginNewDevice_ = false;
  std::map<std::string, std::deque<Fault>> faults_;
  std::map<int64_t, std::map<std::string, Record>> records_;
  std::map<std::string, int64_t> tokens_;  // token -> uid
  std::vector<std::string> issued_;
  std::vector<Received> received_;
  int tokenCounter_ = 0;
  int32_t unregState_ = 1;
  int unregCode_ = 0;
};

}  // namespace testsupport
