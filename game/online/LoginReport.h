#pragma once
#include <cstdint>
#include <string>

namespace CommonGameModule::Login {

// The login's analytics events, each a new-form record sent through the
// analytics sender; nothing is sent while there is none.
class Report {
 public:
  // The text of the last server uid; set by the server-login report only.
  static inline std::string uid;

  static void login_request(int32_t loginType);
  static void login_enterfsm(const std::string& stateName);
  static void login_leavefsm(const std::string& stateName);
  static void login_sdk(bool success, const std::string& errorMsg);
  // `userId` is the login's credential: it goes out masked.
  static void login_startserver(const std::string& userId);
  static void login_server_success(int64_t serverUid, bool isNewDevice, bool isNewPlayer);
  static void login_server_fail();
  static void login_register();
  static void login_syndata_fsmsuccess();
  static void login_bind();
  static void login_success();
  static void login_fail(const std::string& errorMsg);
};

}  // namespace CommonGameModule::Login
