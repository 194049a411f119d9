#include "tests/support/LocalGameServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

namespace testsupport {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kPrefix = "/mini-data";
const std::string kBom = "\xEF\xBB\xBF";

std::string B64Encode(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> B64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

// The server's keys are ASCII: padded with '0' or cut to 16 bytes; the key is also the IV.
std::string Key16(const std::string& key) {
  std::string k = key.substr(0, 16);
  k.resize(16, '0');
  return k;
}

std::optional<std::string> Cipher(bool encrypt, const std::string& in, const std::string& key) {
  std::string k = Key16(key);
  auto* kb = reinterpret_cast<const unsigned char*>(k.data());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, kb, kb, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  std::string out(in.size() + 32, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return std::nullopt;
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

std::string Err(int code, const std::string& msg) { return Json{{"code", code}, {"msg", msg}}.dump(); }
std::string Ok(Json data) { return Json{{"code", 0}, {"msg", "success"}, {"data", std::move(data)}}.dump(); }

std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> out;
  if (j.contains("keys") && j["keys"].is_array())
    for (const auto& k : j["keys"])
      if (k.is_string()) out.push_back(k.get<std::string>());
  return out;
}

}  // namespace

std::string LocalGameServer::EncodeKey(const std::string& key, int64_t seed) {
  const char second = static_cast<char>(((seed % 7) + 7) % 7);
  const char first = static_cast<char>(((seed % 10) + 10) % 10);
  std::string body(key.rbegin(), key.rend());
  for (auto& c : body) c = static_cast<char>(c + second);
  std::string n = std::to_string(key.size());
  if (n.size() < 2) n = "0" + n;
  std::string text = n + body;
  std::reverse(text.begin(), text.end());
  for (auto& c : text) c = static_cast<char>(c - first);
  return B64Encode(text);
}

std::optional<std::string> LocalGameServer::Seal(const std::string& plain, const std::string& key) {
  auto c = Cipher(true, kBom + plain, key);
  if (!c) return std::nullopt;
  return B64Encode(*c);
}

std::optional<std::string> LocalGameServer::Open(const std::string& base64, const std::string& key) {
  auto bytes = B64Decode(base64);
  if (!bytes) return std::nullopt;
  if (bytes->empty()) return std::string();
  auto p = Cipher(false, *bytes, key);
  if (!p) return std::nullopt;
  if (p->rfind(kBom, 0) == 0) p->erase(0, kBom.size());
  return p;
}

LocalGameServer::LocalGameServer(std::string messageKey) : http_(std::make_unique<httplib::Server>()), key_(std::move(messageKey)) {
  // One worker per kept-alive connection: the client runs up to 20 at once.
  http_->new_task_queue = [] { return new httplib::ThreadPool(40); };  // NOLINT: the library owns it
  http_->set_keep_alive_timeout(2);
  http_->set_keep_alive_max_count(100000);
  http_->set_tcp_nodelay(true);  // answers go out at once, not behind a delayed acknowledgement
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  http_->Get(R"(/mini-data/.*)", handler);
  http_->Post(R"(/mini-data/.*)", handler);
  port_ = http_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::yield();
}

LocalGameServer::~LocalGameServer() {
  stopping_ = true;
  http_->stop();
  thread_.join();
}

std::string LocalGameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + kPrefix; }

void LocalGameServer::SetEncryption(bool on) {
  std::lock_guard lock(mutex_);
  encryption_ = on;
}
void LocalGameServer::SetNextKey(std::string key) {
  std::lock_guard lock(mutex_);
  nextKey_ = std::move(key);
}
void LocalGameServer::SetNowTime(int64_t t) {
  std::lock_guard lock(mutex_);
  nowTime_ = t;
}
void LocalGameServer::SetLoginAnswer(int64_t uid, bool isNewPlayer, bool isNewDevice) {
  std::lock_guard lock(mutex_);
  loginUid_ = uid;
  loginNewPlayer_ = isNewPlayer;
  loginNewDevice_ = isNewDevice;
}
void LocalGameServer::InjectFault(const std::string& path, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[path].push_back(std::move(fault));
}
void LocalGameServer::PutRecord(int64_t uid, const std::string& key, const std::string& json, int32_t version) {
  std::lock_guard lock(mutex_);
  records_[uid][key] = Record{json, version};
}

std::vector<LocalGameServer::Received> LocalGameServer::Requests() const {
  std::lock_guard lock(mutex_);
  return received_;
}
std::vector<LocalGameServer::Received> LocalGameServer::RequestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<Received> out;
  for (const auto& r : received_)
    if (r.path == path) out.push_back(r);
  return out;
}
size_t LocalGameServer::Count(const std::string& path) const { return RequestsTo(path).size(); }
std::optional<LocalGameServer::Record> LocalGameServer::GetRecord(int64_t uid, const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto u = records_.find(uid);
  if (u == records_.end()) return std::nullopt;
  auto r = u->second.find(key);
  if (r == u->second.end()) return std::nullopt;
  return r->second;
}
std::string LocalGameServer::CurrentKey() const {
  std::lock_guard lock(mutex_);
  return key_;
}
std::vector<std::string> LocalGameServer::IssuedTokens() const {
  std::lock_guard lock(mutex_);
  return issued_;
}

void LocalGameServer::Handle(const httplib::Request& req, httplib::Response& res) {
  Received in;
  in.method = req.method;
  in.path = req.path.substr(std::string(kPrefix).size());
  in.body = req.body;
  for (const char* h : {"Content-Type", "X-Encrypted", "token"})
    if (req.has_header(h)) in.headers[h] = req.get_header_value(h);

  std::optional<Fault> fault;
  std::string key;
  bool encryption;
  {
    std::lock_guard lock(mutex_);
    auto f = faults_.find(in.path);
    if (f != faults_.end() && !f->second.empty()) {
      fault = f->second.front();
      if (--f->second.front().times <= 0) f->second.pop_front();
    }
    key = key_;
    encryption = encryption_;
  }
  if (fault && fault->hold) {
    ++held_;
    while (!stopping_ && !released_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    --held_;
  }
  if (fault && fault->delayMs > 0) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(fault->delayMs);
    while (!stopping_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  // Open the envelope of an encrypted body.
  int code = 0;
  std::string answer;
  in.plain = in.body;
  bool openFailed = false;
  if (!in.body.empty()) {
    auto j = Json::parse(in.body, nullptr, false);
    if (j.is_object() && j.size() == 1 && j.contains("encrypt") && j["encrypt"].is_string()) {
      in.envelope = true;
      auto plain = Open(j["encrypt"].get<std::string>(), key);
      if (plain)
        in.plain = *plain;
      else
        openFailed = true;
    }
  }

  const bool isTime = in.path == "/sys/nowTime";
  if (fault && fault->httpStatus) {
    res.status = fault->httpStatus;
    res.set_content("error", "text/plain");
    code = -1;
  } else if (fault && fault->rawBody) {
    res.set_content(*fault->rawBody, "application/json");
    code = -2;
  } else {
    if (openFailed) {
      code = 400;
      answer = Err(400, "cannot decrypt");
    } else if (fault && fault->code) {
      code = fault->code;
      answer = Err(fault->code, fault->msg);
    } else if (isTime && fault && fault->nextKeyEncoded) {
      std::lock_guard lock(mutex_);
      answer = Ok({{"nowTime", nowTime_}, {"version", *fault->nextKeyEncoded}});
    } else {
      answer = Answer(in.path, in.plain, in.headers.count("token") ? in.headers["token"] : "", code);
    }
    if (encryption && !isTime) {
      auto sealed = Seal(answer, key);
      answer = Json{{"encrypt", sealed.value_or("")}}.dump();
    }
    res.set_content(answer, "application/json");
  }
  in.answerCode = code;
  std::lock_guard lock(mutex_);
  received_.push_back(std::move(in));
}

void LocalGameServer::SetUnregAnswer(int32_t state, int code) {
  std::lock_guard lock(mutex_);
  unregState_ = state;
  unregCode_ = code;
}

std::string LocalGameServer::Answer(const std::string& path, const std::string& plain, const std::string& token,
                                    int& code) {
  std::lock_guard lock(mutex_);
  if (path == "/sys/nowTime") {
    std::string encoded = EncodeKey(nextKey_, nowTime_);
    key_ = nextKey_;  // from the next request on
    return Ok({{"nowTime", nowTime_}, {"version", encoded}});
  }
  Json req = plain.empty() ? Json::object() : Json::parse(plain, nullptr, false);
  if (req.is_discarded()) {
    code = 400;
    return Err(400, "bad json");
  }
  if (path == "/auth/login") {
    std::string t = "tok-" + std::to_string(loginUid_) + "-" + std::to_string(++tokenCounter_);
    tokens_[t] = loginUid_;
    issued_.push_back(t);
    return Ok({{"uid", loginUid_},
               {"shortId", "s" + std::to_string(loginUid_)},
               {"isNewPlayer", loginNewPlayer_},
               {"isDataUploaded", false},
               {"isNewDevice", loginNewDevice_},
               {"userId", req.value("userId", "")},
               {"attachment", ""},
               {"token", t},
               {"userExt", ""},
               {"openId", ""},
               {"lobby", 0},
               {"haroute", Json::array()},
               {"lobbyHost", ""},
               {"param", ""},
               {"serverGroupId", "g1"}});
  }
  auto who = tokens_.find(token);
  if (who == tokens_.end()) {
    // A missing or stale token: the code that ends the client's login.
    code = 1006;
    return Err(1006, "token invalid");
  }
  const int64_t uid = who->second;
  auto& recs = records_[uid];
  if (path == "/data/private/update") {
    Json versions = Json::object();
    if (req.contains("Datas") && req["Datas"].is_object()) {
      for (auto& [k, v] : req["Datas"].items()) {
        auto& r = recs[k];
        r.json = v.is_string() ? v.get<std::string>() : v.dump();
        r.version += 1;
        versions[k] = r.version;
      }
    }
    return Ok({{"version", versions}});
  }
  if (path == "/data/private/get" || path == "/data/private/getall") {
    Json data = Json::object(), versions = Json::object();
    std::vector<std::string> keys = Keys(req);
    if (path == "/data/private/getall")
      for (auto& [k, r] : recs) keys.push_back(k);
    for (const auto& k : keys) {
      auto r = recs.find(k);
      if (r == recs.end()) continue;
      data[k] = r->second.json;
      versions[k] = r->second.version;
    }
    return Ok({{"data", data}, {"version", versions}});
  }
  if (path == "/data/private/version") {
    Json versions = Json::object();
    for (const auto& k : Keys(req)) {
      auto r = recs.find(k);
      if (r != recs.end()) versions[k] = r->second.version;
    }
    return Ok({{"version", versions}});
  }
  if (path == "/data/bind" || path == "/auth/unsafe/bind") {
    std::string t = "tok-" + std::to_string(uid) + "-" + std::to_string(++tokenCounter_);
    tokens_[t] = uid;
    issued_.push_back(t);
    return Ok({{"token", t}});
  }
  if (path == "/data/unreg") {
    if (unregCode_ != 0) {
      code = unregCode_;
      return Err(unregCode_, "unreg refused");
    }
    tokens_.erase(token);
    return Ok({{"state", unregState_}});
  }
  if (path == "/data/user/uploaded") return Json{{"code", 0}, {"msg", "success"}}.dump();
  if (path == "/data/attachment/get") return Ok({{"list", Json::array({Json::object(), Json::object()})}});
  return Ok(Json::object());
}

}  // namespace testsupport
