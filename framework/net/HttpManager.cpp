/*
 * Routes game-server requests through a single login transmitter and holds the state shared around
 * them. Init creates that transmitter and enters it in a table by id; Update then drives the whole
 * table, and the request methods forward to the login transmitter. Until Init has run, and again
 * after Dispose, the requests that return a number answer -1 and nothing is sent. The message key
 * and the encryption switch are static, so they don't depend on an instance and outlive Dispose.
 */
#include "framework/net/HttpManager.h"

#include "engine/core/GameObject.h"
#include "framework/storage/AES.h"
#include "framework/boot/CLog.h"
#include "framework/storage/CipherKeys.h"
#include "framework/DataServices.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/net/LoginTransmitter.h"
#include "framework/net/NetworkDataContainer.h"
#include "framework/net/WebRequestManager.h"
#include "framework/runtime/NamedComponent.h"

namespace GameFrame {

namespace {
engine::Ref<HttpManager>& CurrentRef() {
  // Function-local, so it is constructed at the first call, whatever the order in which other
  // source files initialise their statics.
  static engine::Ref<HttpManager> current;
  return current;
}
}  // namespace

namespace {
struct ContainerFactory : INetworkDataContainerFactory {
  std::unique_ptr<INetworkDataContainer> CreateContainer() override { return std::make_unique<NetworkDataContainer>(); }
};
}  // namespace

std::vector<ServiceRegistration> RegisterNetDataServices() {
  // Static because the returned registrations outlive this call, and the factory has to outlive
  // them.
  static ContainerFactory factory;
  std::vector<ServiceRegistration> out;
  out.push_back(DataServices::Register<IGameDataVersionService>(GameDataVersionMgr::Instance()));
  out.push_back(DataServices::Register<INetworkDataContainerFactory>(factory));
  return out;
}

HttpManager* HttpManager::Current() { return CurrentRef().Get(); }

HttpManager* HttpManager::Instance() { return NamedComponentInstance(CurrentRef(), "HttpManager"); }

void HttpManager::Init(const std::string& baseUrl) {
  // A second call is ignored even with another baseUrl; Dispose has to come first.
  if (initialised_) return;
  initialised_ = true;
  // Setup receives the value encrypt_ has at this moment, so the switch must be on before Init for
  // this argument to be true.
  loginTransmitter_ = CreateTransmotter<LoginTransmitter>(baseUrl, encrypt_);
  loginTransmitter_->InitProtocol();
}

// The table keeps ownership: don't hold the pointer across Dispose.
BaseHttpNetTransmitter* HttpManager::GetTransmotter(int32_t id) const {
  auto it = transmitters_.find(id);
  return it == transmitters_.end() ? nullptr : it->second.get();
}

void HttpManager::xxxqqweew() {
  CLog::FrameworkLog("Super Saiyan Activation");
  encrypt_ = true;
}

// The reference may point into messageKey_, so copy the text if it must survive a later key
// change.
const std::string& HttpManager::MessageKey() { return messageKey_ ? *messageKey_ : CipherKeys::DefaultMessageKey(); }

void HttpManager::SetMessageKey(const std::string& key) { messageKey_ = key; }

bool HttpManager::SetServerKey(const std::string& encoded, int64_t nowTime) {
  std::string key = AES::Decode(encoded, nowTime);
  if (key.empty()) {
    // An empty key would be padded to a fixed, guessable one: keep the old key.
    CLog::Error("服务器消息密钥解码失败，继续使用当前密钥 length=" + std::to_string(encoded.size()));
    return false;
  }
  SetMessageKey(key);
  return true;
}

void HttpManager::SetLoginToken(const ResponseLoginInfo& loginAnswer) {
  WebRequestManager::Instance()->SetRequestHeader("token", loginAnswer.data.token);
}

void HttpManager::ClearLoginToken() {
  if (WebRequestManager::Instance()->RemoveRequestHeader("token")) CLog::NetLog("清除Header[token]");
}

// Shared guard of the request methods: null means the reason is already logged, and callers only
// turn it into their own result.
LoginTransmitter* HttpManager::RequireLogin() {
  if (!initialised_ || !loginTransmitter_) {
    CLog::NetLog("请先初始化HttpManager");
    return nullptr;
  }
  return loginTransmitter_.get();
}

int32_t HttpManager::RequestServerTime() {
  auto* t = RequireLogin();
  return t ? t->RequestServerTime() : -1;
}
int32_t HttpManager::RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                             int64_t guestUid) {
  auto* t = RequireLogin();
  return t ? t->RequestCutoverLoginData(userId, guestUserId, guestUid) : -1;
}
int32_t HttpManager::UploadUserExtNet(const std::string& userExt) {
  auto* t = RequireLogin();
  if (!t) return -1;
  if (userExt.empty()) {
    CLog::NetLog("字段不能为空");
    return -1;
  }
  return t->UploadUserExtNet(userExt);
}
int32_t HttpManager::RequestPlayerData(const std::vector<std::string>& keys) {
  auto* t = RequireLogin();
  return t ? t->RequestPlayerData(keys) : -1;
}
int32_t HttpManager::SendGameData(const std::map<std::string, std::string>& datas) {
  auto* t = RequireLogin();
  return t ? t->SendGameData(datas) : -1;
}
void HttpManager::QueueGameData(const std::string& key, const std::string& text) {
  if (auto* t = RequireLogin()) t->QueueGameData(key, text);
}
int32_t HttpManager::RequestAllDataVersions() {
  auto* t = RequireLogin();
  return t ? t->RequestAllDataVersions() : -1;
}

void HttpManager::Update() {
  // A transmitter's update may send, and a send may reach code that changes the table.
  std::vector<std::shared_ptr<BaseHttpNetTransmitter>> all;
  all.reserve(transmitters_.size());
  for (auto& [id, t] : transmitters_) all.push_back(t);
  // The copied pointers keep each transmitter alive for the pass: if the first of two calls
  // Dispose, the second is still updated and freed afterwards. One added meanwhile waits until the
  // next Update.
  for (auto& t : all) t->Update();
}

// The table and loginTransmitter_ share ownership of the login transmitter, so both must let go.
void HttpManager::Dispose() {
  transmitters_.clear();
  loginTransmitter_.reset();
  initialised_ = false;
}

void HttpManager::OnDestroy() {
  Dispose();
  // Another instance may be the current one by now; its reference must stay.
  if (CurrentRef().Get() == this) CurrentRef().Reset();
}

void HttpManager::ResetForTests() {
  encrypt_ = false;
  messageKey_.reset();
}

}  // namespace GameFrame
