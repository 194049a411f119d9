#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/server/ServerStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace gameserver {

struct ServerOptions {
  // The message key both sides start from.
  std::string messageKey;
  std::string bindAddress = "127.0.0.1";
  // 0: a port that the system picks.
  int port = 0;
  // Where the accounts and records are kept; empty: in memory only.
  std::filesystem::path folder;
  // The key the server-time answers hand out; empty: a random one.
  std::string nextKey;
  // Every request kept for Requests() (tests); a server left running keeps none.
  bool keepRequests = false;
};

// The game server: speaks the game's JSON-over-HTTP protocol below
// "/mini-data": the encryption envelope, the server time with the next
// message key, login with a token, the private records (update, get, getall,
// version), bind, uploaded and log-out. Accounts are one per platform user
// id (ServerStore), kept in a folder when it is given one, so a server
// started again on it knows every account and record. It keeps every request
// it receives, and faults can be injected per path, for the tests. The
// envelope and the key scrambling are written here on their own, so a client
// talking to this server is checked against the wire form.
class GameServer {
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
  using Record = StoredRecord;

  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Reads the store and starts answering; false (with the reason) when the
  // store does not read or the address cannot be bound.
  bool Listen(std::string* error);
  // Stops answering; the destructor does it too.
  void Stop();

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/mini-data"
  std::string BaseUrl() const;

  // Answers encrypted (every path but the server time) while on; default on.
  void SetEncryption(bool on);
  // The key that the next server-time answer hands out; it applies from the next request on.
  void SetNextKey(std::string key);
  void SetNowTime(int64_t t);
  // Every later login answers with this account and these flags, whoever
  // logs in (tests); by default a login finds its own account.
  void SetLoginAnswer(int64_t uid, bool isNewPlayer, bool isNewDevice);
  void InjectFault(const std::string& path, Fault fault);
  // What "/data/unreg" answers: the state (1 under review, 2 done) and the answer code.
  void SetUnregAnswer(int32_t state, int code = 0);
  // Lets every held answer go, now and from now on.
  void ReleaseHeld() { released_ = true; }
  // Requests waiting on a hold.
  int HeldCount() const { return held_; }
  void PutRecord(int64_t uid, const std::string& key, const std::string& json, int32_t version);

  // What the server answers a request (`in`'s method, path below "/mini-data",
  // headers and body; its plain text and answer code are filled in), the
  // HTTP layer aside.
  struct Reply {
    int status = 200;
    std::string body;
  };
  Reply Respond(Received& in);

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
  using Json = nlohmann::ordered_json;

  struct LoginAnswer {
    int64_t uid = 0;
    bool newPlayer = false, newDevice = false;
  };
  std::string Login(const Json& req);
  std::optional<std::string> OpenBody(const std::string& base64, std::string& key) const;

  ServerOptions options_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> released_{false};
  std::atomic<int> held_{0};

  mutable std::mutex mutex_;
  std::string key_;
  std::string nextKey_;
  std::optional<int64_t> nowTime_;  // the clock's when not set
  bool encryption_ = true;
  std::optional<LoginAnswer> loginAnswer_;
  std::map<std::string, std::deque<Fault>> faults_;
  ServerStore store_;
  std::map<std::string, int64_t> tokens_;  // token -> uid
  std::vector<std::string> issued_;
  std::vector<Received> received_;
  int32_t unregState_ = 1;
  int unregCode_ = 0;
};

}  // namespace gameserver
