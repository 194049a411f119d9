#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

// The chat service's open API as the console's log upload uses it, on a
// loopback port that the system picks: it issues a token to the configured
// app, checks bearers, reads forms and archives, keeps every request, and can
// fail any step on demand.
class LocalChatService {
 public:
  enum class Step { Token, Upload, Message };
  enum class Failure { None, Code, Drop, NotJson, EmptyToken };

  struct Request {
    std::string path, query, authorization, contentType, body;
    // Upload: the form's text fields and its file part.
    std::map<std::string, std::string> fields;
    std::string fileName, fileType, fileBytes;
    // Upload: the archive's entries, name to bytes.
    std::vector<std::pair<std::string, std::string>> entries;
  };

  LocalChatService(std::string appId, std::string appSecret, std::string token = "t-local-0123456789");
  ~LocalChatService();
  LocalChatService(const LocalChatService&) = delete;
  LocalChatService& operator=(const LocalChatService&) = delete;

  std::string Url() const;
  const std::string& Token() const { return token_; }
  const std::string& FileKey() const { return fileKey_; }
  void SetFileKey(std::string key) { fileKey_ = std::move(key); }
  void Fail(Step step, Failure failure);
  std::vector<Request> Requests() const;
  size_t Count() const;

 private:
  void Keep(Request r);
  Failure FailureAt(Step step) const;

  std::string appId_, appSecret_, token_, fileKey_ = "file_v3_local_key";
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::map<Step, Failure> failures_;
};

}  // namespace testsupport
