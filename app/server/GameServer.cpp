/*
 * Answers a game client's JSON requests over HTTP and keeps what a test wants to steer or inspect.
 * A request goes from Handle to Respond, which takes a pending fault, opens the encrypted
 * envelope, gets the JSON from Answer and seals it again. Answer serves the server time first,
 * then login, and lets the other paths through with a token that login or bind issued. One mutex
 * guards the keys, faults, tokens, store and request log, and the test setters share it with the
 * HTTP workers. Listen has to succeed before requests arrive, and Stop ends the waits and joins
 * the thread.
 */
#include "app/server/GameServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace gameserver {

namespace {

using Json = nlohmann::ordered_json;
// The two route patterns in Listen spell this prefix out again, and Handle cuts off its length, so
// a change has to reach them too.
constexpr const char* kPrefix = "/mini-data";
const std::string kBom = "\xEF\xBB\xBF";

std::string B64Encode(const std::string& bytes) {
  // EVP_EncodeBlock also writes a closing NUL, hence the extra byte, which the resize drops. 4
  // input bytes give 4 * (6 / 3) + 1 = 9 bytes of room and n = 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Null means malformed text; empty text is valid and gives an empty string.
std::optional<std::string> B64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padded places as zero bytes, so they are cut off here. "QQ==" decodes
  // to n = 3 with pad = 2, which leaves the single byte "A".
  size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

// The server's keys are ASCII: padded with '0' or cut to 16 bytes; the key is also the IV.
std::string Key16(const std::string& key) {
  // The key "abc" becomes "abc" followed by thirteen '0' characters, and an empty key becomes
  // sixteen of them.
  std::string k = key.substr(0, 16);
  k.resize(16, '0');
  return k;
}

// AES-128-CBC in either direction, with the library's default block padding. Null means that the
// context, the input or its padding was refused.
std::optional<std::string> Cipher(bool encrypt, const std::string& in, const std::string& key) {
  std::string k = Key16(key);
  auto* kb = reinterpret_cast<const unsigned char*>(k.data());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, kb, kb, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // Padding adds 1 to 16 bytes, so 16 plain bytes become 32. The spare room covers that, and the
  // real length is n1 + n2.
  std::string out(in.size() + 32, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return std::nullopt;
  // When decrypting, this step checks the padding, so a wrong key or a length that is not a
  // multiple of 16 normally fails here.
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

std::string Err(int code, const std::string& msg) { return Json{{"code", code}, {"msg", msg}}.dump(); }
std::string Ok(Json data) { return Json{{"code", 0}, {"msg", "success"}, {"data", std::move(data)}}.dump(); }

// Letters and digits from the system's random source: message keys and login tokens.
std::string RandomText(size_t length) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;
  // The array holds 62 characters and a NUL, 63 bytes in total, so the last index to pick is 61.
  // The bounds are inclusive.
  std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
  std::string text;
  for (size_t i = 0; i < length; ++i) text += kChars[pick(rd)];
  return text;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A missing or non-array "keys" gives an empty list, and entries that are not strings are skipped.
// The contains test must come first, because [] on a const object needs the key to exist.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> out;
  if (j.contains("keys") && j["keys"].is_array())
    for (const auto& k : j["keys"])
      if (k.is_string()) out.push_back(k.get<std::string>());
  return out;
}

}  // namespace

std::string GameServer::EncodeKey(const std::string& key, int64_t seed) {
  // The game shifts characters, not bytes, and reads the text as UTF-8: a letter raised past
  // the ASCII range ('z' + 6) must go as its two-byte form, or the game decodes another key.
  const int second = static_cast<int>(((seed % 7) + 7) % 7);
  // Adding the modulus before the second % keeps both shifts non-negative for a negative seed: -3
  // gives 7 here, not -3.
  const int first = static_cast<int>(((seed % 10) + 10) % 10);
  std::vector<int> points;
  for (auto it = key.rbegin(); it != key.rend(); ++it) points.push_back(static_cast<unsigned char>(*it) + second);
  std::string n = std::to_string(key.size());
  if (n.size() < 2) n = "0" + n;
  // The two-digit length goes in front and the whole is reversed, so the key ends up in its own
  // order with the length backwards behind it. With key "ab" and seed 31, second is 3 and first is
  // 1: the points "02ed" turn into "de20", and lowering each by 1 gives "cd1/", which is then
  // Base64 encoded.
  points.insert(points.begin(), n.begin(), n.end());
  std::reverse(points.begin(), points.end());
  std::string text;
  for (int c : points) engine::Utf8::Append(text, static_cast<char32_t>(c - first));
  return B64Encode(text);
}

// The byte order mark goes in front of the text before encryption, and Open strips it again. "{}"
// is 5 bytes with the mark, 16 encrypted and 24 as Base64.
std::optional<std::string> GameServer::Seal(const std::string& plain, const std::string& key) {
  auto c = Cipher(true, kBom + plain, key);
  if (!c) return std::nullopt;
  return B64Encode(*c);
}

// Null means bad Base64 or a failed decryption, while empty input opens to an empty string without
// touching the cipher. Text without the mark is accepted as it is.
std::optional<std::string> GameServer::Open(const std::string& base64, const std::string& key) {
  auto bytes = B64Decode(base64);
  if (!bytes) return std::nullopt;
  if (bytes->empty()) return std::string();
  auto p = Cipher(false, *bytes, key);
  if (!p) return std::nullopt;
  if (p->rfind(kBom, 0) == 0) p->erase(0, kBom.size());
  return p;
}

// Members are initialized in the order the class declares them. The keys and the store read
// options_, so it has to stay declared before them.
GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()), key_(options_.messageKey),
      nextKey_(options_.nextKey.empty() ? RandomText(16) : options_.nextKey), store_(options_.folder) {}

bool GameServer::Listen(std::string* error) {
  // The store loads before the port is bound, so a store that does not read leaves nothing
  // listening.
  if (!store_.Load(error)) return false;
  // One worker per kept-alive connection: the client runs up to 20 at once.
  http_->new_task_queue = [] { return new httplib::ThreadPool(40); };  // NOLINT: the library owns it
  // An idle connection holds its worker until this many seconds pass.
  http_->set_keep_alive_timeout(2);
  http_->set_keep_alive_max_count(100000);
  http_->set_tcp_nodelay(true);  // answers go out at once, not behind a delayed acknowledgement
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  http_->Get(R"(/mini-data/.*)", handler);
  http_->Post(R"(/mini-data/.*)", handler);
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.bindAddress);
  } else if (http_->bind_to_port(options_.bindAddress, options_.port)) {
    port_ = options_.port;
  } else {
    port_ = -1;
  }
  if (port_ <= 0) {
    if (error) *error = "cannot listen on " + options_.bindAddress + ":" + std::to_string(options_.port);
    return false;
  }
  // Listening blocks, so it gets a thread of its own. The wait for is_running lets a caller
  // connect, or call Stop, as soon as Listen returns.
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::yield();
  return true;
}

void GameServer::Stop() {
  // Set before the join, because held and delayed requests loop until they see it and the join
  // would otherwise wait for them. The joinable test lets Stop run twice, or without a successful
  // Listen.
  stopping_ = true;
  http_->stop();
  if (thread_.joinable()) thread_.join();
}

GameServer::~GameServer() { Stop(); }

std::string GameServer::BaseUrl() const {
  const std::string host = options_.bindAddress == "0.0.0.0" ? "127.0.0.1" : options_.bindAddress;
  return "http://" + host + ":" + std::to_string(port_) + kPrefix;
}

void GameServer::SetEncryption(bool on) {
  std::lock_guard lock(mutex_);
  encryption_ = on;
}
void GameServer::SetNextKey(std::string key) {
  std::lock_guard lock(mutex_);
  nextKey_ = std::move(key);
}
void GameServer::SetNowTime(int64_t t) {
  std::lock_guard lock(mutex_);
  nowTime_ = t;
}
void GameServer::SetLoginAnswer(int64_t uid, bool isNewPlayer, bool isNewDevice) {
  std::lock_guard lock(mutex_);
  loginAnswer_ = LoginAnswer{uid, isNewPlayer, isNewDevice};
}
// Faults for one path queue up in order. After one with times = 2 and then another, the third
// request gets the second fault.
void GameServer::InjectFault(const std::string& path, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[path].push_back(std::move(fault));
}
void GameServer::PutRecord(int64_t uid, const std::string& key, const std::string& json, int32_t version) {
  std::lock_guard lock(mutex_);
  store_.Put(uid, key, json, version);
}

// Returns a copy, so the caller can read it while requests keep coming. It stays empty unless
// keepRequests is set.
std::vector<GameServer::Received> GameServer::Requests() const {
  std::lock_guard lock(mutex_);
  return received_;
}
std::vector<GameServer::Received> GameServer::RequestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<Received> out;
  for (const auto& r : received_)
    if (r.path == path) out.push_back(r);
  return out;
}
// RequestsTo takes the lock, so this must not take it as well: std::mutex is not recursive.
size_t GameServer::Count(const std::string& path) const { return RequestsTo(path).size(); }
std::optional<GameServer::Record> GameServer::GetRecord(int64_t uid, const std::string& key) const {
  std::lock_guard lock(mutex_);
  return store_.Get(uid, key);
}
std::string GameServer::CurrentKey() const {
  std::lock_guard lock(mutex_);
  return key_;
}
std::vector<std::string> GameServer::IssuedTokens() const {
  std::lock_guard lock(mutex_);
  return issued_;
}

void GameServer::Handle(const httplib::Request& req, httplib::Response& res) {
  Received in;
  in.method = req.method;
  // The routes match nothing without the prefix, so the cut is in range: "/mini-data/auth/login"
  // becomes "/auth/login".
  in.path = req.path.substr(std::string(kPrefix).size());
  in.body = req.body;
  for (const char* h : {"Content-Type", "X-Encrypted", "token"})
    if (req.has_header(h)) in.headers[h] = req.get_header_value(h);
  const Reply reply = Respond(in);
  res.status = reply.status;
  res.set_content(reply.body, reply.status == 200 ? "application/json" : "text/plain");
  if (!options_.keepRequests) return;
  std::lock_guard lock(mutex_);
  // Logged once Respond is done, so a held request does not show up until it is let go. The answer
  // is sent after this handler returns, so a client that has its answer finds its request in the
  // log.
  received_.push_back(std::move(in));
}

GameServer::Reply GameServer::Respond(Received& in) {
  std::optional<Fault> fault;
  std::string key;
  bool encryption;
  {
    // The lock covers just this block. Holds and delays below must not block other requests, and
    // Answer takes the same mutex again.
    std::lock_guard lock(mutex_);
    auto f = faults_.find(in.path);
    if (f != faults_.end() && !f->second.empty()) {
      fault = f->second.front();
      // The copy is taken before the count goes down, so a fault with times = 0 still applies
      // once.
      if (--f->second.front().times <= 0) f->second.pop_front();
    }
    // This copy serves the whole request, even if a server-time answer switches key_ in the
    // meantime.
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
  Reply reply;
  in.plain = in.body;
  bool openFailed = false;
  if (!in.body.empty()) {
    // Parsing without exceptions yields a discarded value for bad JSON, which is not an object, so
    // the body passes on unchanged as plain text.
    auto j = Json::parse(in.body, nullptr, false);
    if (j.is_object() && j.size() == 1 && j.contains("encrypt") && j["encrypt"].is_string()) {
      in.envelope = true;
      // OpenBody may replace key with the one that fitted, and the answer below is then sealed
      // with that same key.
      auto plain = OpenBody(j["encrypt"].get<std::string>(), key);
      if (plain)
        in.plain = *plain;
      else
        openFailed = true;
    }
  }

  const bool isTime = in.path == "/sys/nowTime";
  // The order decides which fault wins: HTTP status, raw body, a failed opening, the injected
  // code, then the encoded key. The first two skip the envelope, and none of these cases reaches
  // Answer, so tokens, records and key_ stay as they were.
  if (fault && fault->httpStatus) {
    reply.status = fault->httpStatus;
    reply.body = "error";
    code = -1;
  } else if (fault && fault->rawBody) {
    reply.body = *fault->rawBody;
    code = -2;
  } else {
    std::string answer;
    if (openFailed) {
      code = 400;
      answer = Err(400, "cannot decrypt");
    } else if (fault && fault->code) {
      code = fault->code;
      answer = Err(fault->code, fault->msg);
    } else if (isTime && fault && fault->nextKeyEncoded) {
      std::lock_guard lock(mutex_);
      answer = Ok({{"nowTime", nowTime_.value_or(NowMs())}, {"version", *fault->nextKeyEncoded}});
    } else {
      auto token = in.headers.find("token");
      answer = Answer(in.path, in.plain, token != in.headers.end() ? token->second : "", code);
    }
    // The time answer stays plain because the client learns the next key from it. Error answers
    // are sealed like the others and keep HTTP status 200.
    if (encryption && !isTime) {
      auto sealed = Seal(answer, key);
      answer = Json{{"encrypt", sealed.value_or("")}}.dump();
    }
    reply.body = std::move(answer);
  }
  in.answerCode = code;
  return reply;
}

std::optional<std::string> GameServer::OpenBody(const std::string& base64, std::string& key) const {
  if (auto plain = Open(base64, key)) return plain;
  // A client that has not asked for the server time yet still speaks the key both sides start from.
  if (key == options_.messageKey) return std::nullopt;
  // key changes only when the starting key opens the text; if both keys fail, the caller keeps the
  // current one.
  auto plain = Open(base64, options_.messageKey);
  if (plain) key = options_.messageKey;
  return plain;
}

// Called with the lock held.
std::string GameServer::Login(const Json& req) {
  int64_t uid = 0;
  bool newPlayer = false, dataUploaded = false, newDevice = false;
  // A fixed answer bypasses the store, so no account is looked up and isDataUploaded stays false.
  if (loginAnswer_) {
    uid = loginAnswer_->uid;
    newPlayer = loginAnswer_->newPlayer;
    newDevice = loginAnswer_->newDevice;
  } else {
    auto text = [&](const char* name) {
      return req.contains(name) && req[name].is_string() ? req[name].get<std::string>() : std::string();
    };
    const AccountLogin account = store_.Login(text("userId"), text("deviceID"));
    uid = account.uid;
    newPlayer = account.newAccount;
    dataUploaded = account.dataUploaded;
    newDevice = account.newDevice;
  }
  // Nobody can guess the token of another account.
  std::string t = RandomText(32);
  // Added beside earlier tokens of the same account, which stay valid.
  tokens_[t] = uid;
  issued_.push_back(t);
  return Ok({{"uid", uid},
             {"shortId", "s" + std::to_string(uid)},
             {"isNewPlayer", newPlayer},
             {"isDataUploaded", dataUploaded},
             {"isNewDevice", newDevice},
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

void GameServer::SetUnregAnswer(int32_t state, int code) {
  std::lock_guard lock(mutex_);
  unregState_ = state;
  unregCode_ = code;
}

// Runs wholly under the lock, so a request sees and changes the state in one piece. The caller
// passes code as 0, and it is set here just for refusals.
std::string GameServer::Answer(const std::string& path, const std::string& plain, const std::string& token,
                                    int& code) {
  std::lock_guard lock(mutex_);
  if (path == "/sys/nowTime") {
    const int64_t now = nowTime_.value_or(NowMs());
    // The time in the answer is also the seed of the scrambling, so both must come from the same
    // reading of the clock.
    std::string encoded = EncodeKey(nextKey_, now);
    key_ = nextKey_;  // from the next request on
    return Ok({{"nowTime", now}, {"version", encoded}});
  }
  // An empty body counts as {}, while broken JSON or a bare array or number is refused with 400.
  Json req = plain.empty() ? Json::object() : Json::parse(plain, nullptr, false);
  if (!req.is_object()) {
    code = 400;
    return Err(400, "bad json");
  }
  if (path == "/auth/login") return Login(req);
  auto who = tokens_.find(token);
  if (who == tokens_.end()) {
    // A missing or stale token: the code that ends the client's login.
    code = 1006;
    return Err(1006, "token invalid");
  }
  const int64_t uid = who->second;
  if (path == "/data/private/update") {
    // String values are stored as they are and others as their JSON text: {"a":"x","b":{"n":1}}
    // stores x and {"n":1}.
    std::map<std::string, std::string> records;
    if (req.contains("Datas") && req["Datas"].is_object())
      for (auto& [k, v] : req["Datas"].items()) records[k] = v.is_string() ? v.get<std::string>() : v.dump();
    Json versions = Json::object();
    for (const auto& [k, v] : store_.Update(uid, records)) versions[k] = v;
    return Ok({{"version", versions}});
  }
  if (path == "/data/private/get" || path == "/data/private/getall") {
    Json data = Json::object(), versions = Json::object();
    std::vector<std::string> keys = Keys(req);
    // Keys named in the request may come up again here; the second pass just overwrites the same
    // entry. Keys without a record are left out of both maps.
    if (path == "/data/private/getall")
      for (const auto& k : store_.Keys(uid)) keys.push_back(k);
    for (const auto& k : keys) {
      auto r = store_.Get(uid, k);
      if (!r) continue;
      data[k] = r->json;
      versions[k] = r->version;
    }
    return Ok({{"data", data}, {"version", versions}});
  }
  if (path == "/data/private/version") {
    Json versions = Json::object();
    for (const auto& k : Keys(req))
      if (auto r = store_.Get(uid, k)) versions[k] = r->version;
    return Ok({{"version", versions}});
  }
  if (path == "/data/bind" || path == "/auth/unsafe/bind") {
    std::string t = RandomText(32);
    tokens_[t] = uid;
    issued_.push_back(t);
    return Ok({{"token", t}});
  }
  if (path == "/data/unreg") {
    // A refusal leaves the token usable. Success erases it, so the next request with it gets 1006,
    // while the account's other tokens remain.
    if (unregCode_ != 0) {
      code = unregCode_;
      return Err(unregCode_, "unreg refused");
    }
    tokens_.erase(token);
    return Ok({{"state", unregState_}});
  }
  if (path == "/data/user/uploaded") {
    store_.MarkUploaded(uid);
    return Json{{"code", 0}, {"msg", "success"}}.dump();
  }
  if (path == "/data/attachment/get") return Ok({{"list", Json::array({Json::object(), Json::object()})}});
  // An unknown path still counts as success with empty data, provided the token was valid.
  return Ok(Json::object());
}

}  // namespace gameserver
