/*
 * Runs a small HTTP server on its own thread with three POST routes: issue a token, take an
 * uploaded file, take a message. Each handler keeps the request before judging it, so refused and
 * failing calls are recorded too. Handlers run on the library's threads while the test calls Fail,
 * Requests and Count, so the failure map and the request list are reached only under one mutex.
 */
#include "tests/support/LocalChatService.h"

#include <httplib.h>
#include <zip.h>

#include <nlohmann/json.hpp>

namespace testsupport {

namespace {

// Returns the entries in archive order. Bytes that do not open as an archive give an empty list,
// and an entry that cannot be looked up or opened is left out.
std::vector<std::pair<std::string, std::string>> Unzip(const std::string& bytes) {
  std::vector<std::pair<std::string, std::string>> out;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer: the source reads straight from bytes, which must
  // outlive the archive.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    // The archive takes over the source only when opening succeeds, so a failed open must free it
    // here; otherwise zip_close does.
    if (src) zip_source_free(src);
    zip_error_fini(&error);
    return out;
  }
  const zip_int64_t n = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!f) continue;
    std::string content(static_cast<size_t>(st.size), '\0');
    zip_fread(f, content.data(), st.size);
    zip_fclose(f);
    out.emplace_back(st.name, std::move(content));
  }
  zip_close(archive);
  zip_error_fini(&error);
  return out;
}

std::string Answer(int code, const std::string& msg, nlohmann::json extra = nlohmann::json::object()) {
  extra["code"] = code;
  extra["msg"] = msg;
  return extra.dump();
}

}  // namespace

LocalChatService::LocalChatService(std::string appId, std::string appSecret, std::string token)
    : appId_(std::move(appId)), appSecret_(std::move(appSecret)), token_(std::move(token)),
      http_(std::make_unique<httplib::Server>()) {
  // Answers a failing step as told; true when it did.
  auto failed = [this](Step step, httplib::Response& res) {
    switch (FailureAt(step)) {
      case Failure::None: return false;
      case Failure::Code: res.set_content(Answer(99991663, "refused by the test"), "application/json"); return true;
      case Failure::NotJson: res.set_content("<html>gateway</html>", "text/html"); return true;
      // One reply serves two steps: the token step finds an empty tenant_access_token and the
      // upload step an empty data.file_key, both under the same code 0 as a normal answer.
      case Failure::EmptyToken:
        res.set_content(Answer(0, "ok", {{"tenant_access_token", ""}, {"data", {{"file_key", ""}}}}), "application/json");
        return true;
      case Failure::Drop:
        // A body announced and never sent: the connection ends mid-answer.
        res.set_header("Connection", "close");
        res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
          sink.write("{\"code\"", 7);
          return false;
        });
        return true;
    }
    return false;
  };
  auto bearerOk = [this](const httplib::Request& req) { return req.get_header_value("Authorization") == "Bearer " + token_; };

  http_->Post("/open-apis/auth/v3/tenant_access_token/internal", [=, this](const httplib::Request& req, httplib::Response& res) {
    Keep({req.path, "", req.get_header_value("Authorization"), req.get_header_value("Content-Type"), req.body, {}, {}, {}, {}, {}});
    // A set failure comes before the credential check here; the other two routes check the bearer
    // first, so a wrong bearer there hides the failure set for the step.
    if (failed(Step::Token, res)) return;
    const nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
    if (!j.is_object() || j.value("app_id", "") != appId_ || j.value("app_secret", "") != appSecret_) {
      res.set_content(Answer(10014, "app secret invalid"), "application/json");
      return;
    }
    res.set_content(Answer(0, "ok", {{"tenant_access_token", token_}, {"expire", 7200}}), "application/json");
  });

  http_->Post("/open-apis/im/v1/files", [=, this](const httplib::Request& req, httplib::Response& res) {
    Request r{req.path, "", req.get_header_value("Authorization"), req.get_header_value("Content-Type"), {}, {}, {}, {}, {}, {}};
    for (const char* name : {"file_type", "file_name"})
      if (req.has_file(name)) r.fields[name] = req.get_file_value(name).content;
    if (req.has_file("file")) {
      const auto f = req.get_file_value("file");
      r.fileName = f.filename;
      r.fileType = f.content_type;
      r.fileBytes = f.content;
      r.entries = Unzip(f.content);
    }
    Keep(r);
    if (!bearerOk(req)) {
      res.set_content(Answer(99991661, "bad bearer"), "application/json");
      return;
    }
    if (failed(Step::Upload, res)) return;
    res.set_content(Answer(0, "ok", {{"data", {{"file_key", fileKey_}}}}), "application/json");
  });

  http_->Post("/open-apis/im/v1/messages", [=, this](const httplib::Request& req, httplib::Response& res) {
    std::string query;
    // Rebuilt from the parsed parameters, so values are already decoded and keys come in the map's
    // order: b=2&a=1 is kept as a=1&b=2.
    for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
    Keep({req.path, query, req.get_header_value("Authorization"), req.get_header_value("Content-Type"), req.body, {}, {}, {}, {}, {}});
    if (!bearerOk(req)) {
      res.set_content(Answer(99991661, "bad bearer"), "application/json");
      return;
    }
    if (failed(Step::Message, res)) return;
    res.set_content(Answer(0, "ok", {{"data", {{"message_id", "om_local"}}}}), "application/json");
  });

  // Binding before the thread starts fixes the port that Url() reports; the wait below lets a
  // client connect as soon as the constructor returns.
  port_ = http_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::yield();
}

LocalChatService::~LocalChatService() {
  // Stopping makes the listen call return so that the join can finish, and the join must come
  // before the members go, since the handlers use them.
  http_->stop();
  thread_.join();
}

std::string LocalChatService::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LocalChatService::Fail(Step step, Failure failure) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Stays in force for every later request of the step until set again; Failure::None lifts it.
  failures_[step] = failure;
}

LocalChatService::Failure LocalChatService::FailureAt(Step step) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = failures_.find(step);
  return it == failures_.end() ? Failure::None : it->second;
}

void LocalChatService::Keep(Request r) {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(std::move(r));
}

std::vector<LocalChatService::Request> LocalChatService::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

size_t LocalChatService::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

}  // namespace testsupport
