/*
 * Turns login milestones into analytics records, one kind for each step or result. The public
 * functions hand Send a sender method and a lambda that fills the record, and Send fetches the
 * record, fills it and passes it on. They share the static uid, which login_server_success sets
 * and later records read, so that call has to come before the reports that carry a user.
 */
#include "game/online/LoginReport.h"

#include "sdk/ReportManager.h"
#include "sdk/Util.h"

namespace CommonGameModule::Login {

namespace {

namespace jp = NUVSDK::NewReport::JsonProperties;

// Fills and sends one record of type T; nothing without a sender.
template <class T, class Fill>
void Send(void (ReportManager::*send)(T&), Fill fill) {
  // T is deduced from the sender method, which ties the record type to the method that sends it.
  // The fill runs before Send returns, so the lambdas may capture the caller's arguments by
  // reference.
  ReportManager* r = ReportManager::Instance();
  if (!r) return;
  auto rec = r->GetNewReportJsonData<T>(true, false);
  fill(*rec);
  (r->*send)(*rec);
}

template <class T>
void SendUid(void (ReportManager::*send)(T&)) {
  // Reads uid at the moment of sending; before the first server login of the process it is empty.
  Send(send, [](T& rec) { rec.login_uid = Report::uid; });
}

}  // namespace

void Report::login_request(int32_t loginType) {
  Send(&ReportManager::NewReport_login_request, [&](jp::login_request& r) { r.login_type = loginType; });
}
void Report::login_enterfsm(const std::string& stateName) {
  Send(&ReportManager::NewReport_login_enterfsm, [&](jp::login_enterfsm& r) { r.login_fsmname = stateName; });
}
void Report::login_leavefsm(const std::string& stateName) {
  Send(&ReportManager::NewReport_login_leavefsm, [&](jp::login_leavefsm& r) { r.login_fsmname = stateName; });
}
void Report::login_sdk(bool success, const std::string& errorMsg) {
  Send(&ReportManager::NewReport_login_sdk, [&](jp::login_sdk& r) {
    r.login_result = success ? 1 : 0;
    r.login_errormsg = errorMsg;
  });
}
void Report::login_startserver(const std::string& userId) {
  Send(&ReportManager::NewReport_login_startserver,
       [&](jp::login_startserver& r) { r.login_usreid = Util::MaskedUserId(userId); });
}
void Report::login_server_success(int64_t serverUid, bool isNewDevice, bool isNewPlayer) {
  // Stored outside Send, so it is kept even when there is no sender. A serverUid of 42 gives "42"
  // here and in the login_register that may follow.
  uid = std::to_string(serverUid);
  Send(&ReportManager::NewReport_login_server, [&](jp::login_server& r) {
    r.login_uid = uid;
    r.login_result = 1;
    r.login_errormsg = "";
    r.login_isnewdevice = isNewDevice ? 1 : 0;
    r.login_isnewplayer = isNewPlayer ? 1 : 0;
  });
}
void Report::login_server_fail() {
  Send(&ReportManager::NewReport_login_server, [&](jp::login_server& r) {
    // "0" goes into this record only and uid is left alone. After an earlier login as 42, a failed
    // server login sends "0" here, and the login_fail that follows still carries "42".
    r.login_uid = "0";
    r.login_result = 0;
    r.login_errormsg = "";
    r.login_isnewdevice = 0;
    r.login_isnewplayer = 0;
  });
}
void Report::login_register() { SendUid(&ReportManager::NewReport_login_register); }
void Report::login_syndata_fsmsuccess() { SendUid(&ReportManager::NewReport_login_syndata_fsmsuccess); }
void Report::login_bind() { SendUid(&ReportManager::NewReport_login_bind); }
void Report::login_success() { SendUid(&ReportManager::NewReport_login_success); }
void Report::login_fail(const std::string& errorMsg) {
  Send(&ReportManager::NewReport_login_fail, [&](jp::login_fail& r) {
    // Unlike login_server_fail, this sends the last known uid, which is empty if no server login
    // has succeeded yet.
    r.login_uid = uid;
    r.login_errormsg = errorMsg;
  });
}

}  // namespace CommonGameModule::Login
