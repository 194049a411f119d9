/*
 * Defines event types whose optional fields a caller fills in and turns into JSON with the
 * inherited ToJson. Each type passes itself to ReportRecord as the template argument, which lets
 * the base find its kEventKey and kMembers at compile time. The base loop takes each table entry,
 * follows its string or integer pointer into the object and hands that field to the visitor;
 * game_name follows last. Types with no fields of their own supply an empty span, so their JSON
 * holds game_name or is empty. Objects share no changeable data, and each keeps its values until
 * they are overwritten or cleared.
 */
#pragma once
#include "sdk/NewReportRecord.h"

// New-form records of screens, videos, login, the engine, resources and the rest.
namespace NUVSDK::NewReport::JsonProperties {

// With ui_name "shop", ui_name_last "home" and no game_name, ToJson gives
// {"ui_name":"shop","ui_name_last":"home"}. Leaving ui_name_last unset drops its key instead of
// writing null.
class ui_open : public ReportRecord<ui_open> {
 public:
  // ReportRecord looks this up by its exact name, and GetEventKey returns it as a string. The key
  // is not part of the JSON, so a sender has to fetch it separately.
  static constexpr const char* kEventKey = "ui_open";
  std::optional<std::string> ui_name;
  std::optional<std::string> ui_name_last;
  // The bound must equal the number of entries in the definition. One initialiser too few would
  // leave an entry with a null name and two null pointers, which the base loop would follow as an
  // integer member; one too many does not compile.
  static const ReportMember<ui_open> kMembers[2];
};
// inline lets several source files include this header and share one table. The order of the
// entries, not of the fields in the class, sets the order of the JSON keys. The loop tests the
// text pointer first, so an integer entry must leave it null.
inline const ReportMember<ui_open> ui_open::kMembers[2] = {{"ui_name", &ui_open::ui_name, nullptr}, {"ui_name_last", &ui_open::ui_name_last, nullptr}};

// When ui_name is unset or empty and game_name is too, ToJson returns an empty string, not an
// empty pair of braces.
class ui_close : public ReportRecord<ui_close> {
 public:
  static constexpr const char* kEventKey = "ui_close";
  std::optional<std::string> ui_name;
  static const ReportMember<ui_close> kMembers[1];
};
// A field added to the class without an entry here still compiles, but it would be neither written
// by ToJson nor reset by ClearProperties.
inline const ReportMember<ui_close> ui_close::kMembers[1] = {{"ui_name", &ui_close::ui_name, nullptr}};

// The template argument has to be the class itself: the base casts this to that type, so naming
// another record there would read the wrong fields and report the wrong key.
class video_show : public ReportRecord<video_show> {
 public:
  static constexpr const char* kEventKey = "video_show";
  // Zero is a value like any other: 0 is written as "mode_level":0, while nullopt leaves the key
  // out.
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> video_name;
  // Quotes, backslashes and control characters are escaped on writing, so a"b goes out as a\"b and
  // cannot end the JSON string early.
  std::optional<std::string> video_param1;
  std::optional<std::string> video_param2;
  static const ReportMember<video_show> kMembers[5];
};
// Commas depend on what has been written so far, not on the position in the table. With just
// mode_level 3 and video_name "v1" set, the result is {"mode_level":3,"video_name":"v1"}.
inline const ReportMember<video_show> video_show::kMembers[5] = {{"mode_level", nullptr, &video_show::mode_level}, {"mode_name", &video_show::mode_name, nullptr}, {"video_name", &video_show::video_name, nullptr}, {"video_param1", &video_show::video_param1, nullptr}, {"video_param2", &video_show::video_param2, nullptr}};

// If one object is reused for several events, a field that is not set again keeps its old value.
// Calling ClearProperties in between prevents that and keeps game_name.
class video_click : public ReportRecord<video_click> {
 public:
  static constexpr const char* kEventKey = "video_click";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> video_name;
  std::optional<std::string> video_param1;
  std::optional<std::string> video_param2;
  static const ReportMember<video_click> kMembers[5];
};
// The pointers are typed to this class, so an entry copied from video_show with its pointers
// unchanged fails to compile. The name strings get no such check.
inline const ReportMember<video_click> video_click::kMembers[5] = {{"mode_level", nullptr, &video_click::mode_level}, {"mode_name", &video_click::mode_name, nullptr}, {"video_name", &video_click::video_name, nullptr}, {"video_param1", &video_click::video_param1, nullptr}, {"video_param2", &video_click::video_param2, nullptr}};

class video_play : public ReportRecord<video_play> {
 public:
  // The class name and this string are kept equal by hand; the compiler does not compare them.
  static constexpr const char* kEventKey = "video_play";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> video_name;
  std::optional<std::string> video_param1;
  std::optional<std::string> video_param2;
  static const ReportMember<video_play> kMembers[5];
};
// Renaming a field does not rename its key, because the key is the separate string in each entry.
// Changing that string changes what receivers of the JSON see.
inline const ReportMember<video_play> video_play::kMembers[5] = {{"mode_level", nullptr, &video_play::mode_level}, {"mode_name", &video_play::mode_name, nullptr}, {"video_name", &video_play::video_name, nullptr}, {"video_param1", &video_play::video_param1, nullptr}, {"video_param2", &video_play::video_param2, nullptr}};

// Has the same fields as video_play but is an unrelated type, so values do not carry over by
// assignment and have to be copied field by field.
class video_success : public ReportRecord<video_success> {
 public:
  static constexpr const char* kEventKey = "video_success";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> video_name;
  std::optional<std::string> video_param1;
  std::optional<std::string> video_param2;
  static const ReportMember<video_success> kMembers[5];
};
// After ClearProperties the integer is nullopt, but the four strings are present and empty, so
// has_value() on them is true. ToJson leaves out all five either way.
inline const ReportMember<video_success> video_success::kMembers[5] = {{"mode_level", nullptr, &video_success::mode_level}, {"mode_name", &video_success::mode_name, nullptr}, {"video_name", &video_success::video_name, nullptr}, {"video_param1", &video_success::video_param1, nullptr}, {"video_param2", &video_success::video_param2, nullptr}};

// Unlike login_fail, it has no field named for an error text.
class video_fail : public ReportRecord<video_fail> {
 public:
  static constexpr const char* kEventKey = "video_fail";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> video_name;
  std::optional<std::string> video_param1;
  std::optional<std::string> video_param2;
  static const ReportMember<video_fail> kMembers[5];
};
inline const ReportMember<video_fail> video_fail::kMembers[5] = {{"mode_level", nullptr, &video_fail::mode_level}, {"mode_name", &video_fail::mode_name, nullptr}, {"video_name", &video_fail::video_name, nullptr}, {"video_param1", &video_fail::video_param1, nullptr}, {"video_param2", &video_fail::video_param2, nullptr}};

// Lacks the two param fields of video_fail, so template code that fills every video record alike
// cannot assign video_param1 here.
class video_unable : public ReportRecord<video_unable> {
 public:
  static constexpr const char* kEventKey = "video_unable";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> video_name;
  static const ReportMember<video_unable> kMembers[3];
};
// The bound is 3 here, not the 5 of the fuller video records; a table copied from one of those
// needs both its bound and its entries cut.
inline const ReportMember<video_unable> video_unable::kMembers[3] = {{"mode_level", nullptr, &video_unable::mode_level}, {"mode_name", &video_unable::mode_name, nullptr}, {"video_name", &video_unable::video_name, nullptr}};

class video_noAds : public ReportRecord<video_noAds> {
 public:
  // The capital A is part of the key and is passed on as spelled; nothing in this code folds case.
  static constexpr const char* kEventKey = "video_noAds";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> video_name;
  static const ReportMember<video_noAds> kMembers[3];
};
inline const ReportMember<video_noAds> video_noAds::kMembers[3] = {{"mode_level", nullptr, &video_noAds::mode_level}, {"mode_name", &video_noAds::mode_name, nullptr}, {"video_name", &video_noAds::video_name, nullptr}};

// Seven records in a row, from here to login_syndata_fsmsuccess, carry login_uid alone. For the
// same uid they give the same JSON, so the event key is what tells them apart.
class login_register : public ReportRecord<login_register> {
 public:
  static constexpr const char* kEventKey = "login_register";
  // Held as text, so leading zeros survive and the value is quoted: "007" stays "007".
  std::optional<std::string> login_uid;
  static const ReportMember<login_register> kMembers[1];
};
inline const ReportMember<login_register> login_register::kMembers[1] = {{"login_uid", &login_register::login_uid, nullptr}};

// An empty login_uid is dropped just like an unset one, so the JSON cannot show which of the two
// it was.
class login_bind : public ReportRecord<login_bind> {
 public:
  static constexpr const char* kEventKey = "login_bind";
  std::optional<std::string> login_uid;
  static const ReportMember<login_bind> kMembers[1];
};
inline const ReportMember<login_bind> login_bind::kMembers[1] = {{"login_uid", &login_bind::login_uid, nullptr}};

// With login_uid "42" and game_name "g" the JSON is {"login_uid":"42","game_name":"g"}, whichever
// of the two was set first.
class login_success : public ReportRecord<login_success> {
 public:
  static constexpr const char* kEventKey = "login_success";
  std::optional<std::string> login_uid;
  static const ReportMember<login_success> kMembers[1];
};
inline const ReportMember<login_success> login_success::kMembers[1] = {{"login_uid", &login_success::login_uid, nullptr}};

// ToJson returns a string of its own, so changing login_uid afterwards does not alter text already
// built.
class login_focusupdate : public ReportRecord<login_focusupdate> {
 public:
  static constexpr const char* kEventKey = "login_focusupdate";
  std::optional<std::string> login_uid;
  static const ReportMember<login_focusupdate> kMembers[1];
};
inline const ReportMember<login_focusupdate> login_focusupdate::kMembers[1] = {{"login_uid", &login_focusupdate::login_uid, nullptr}};

// Differs from login_focusupdate in its key and not in its fields, so mixing up the two types
// compiles and shows up in GetEventKey, not in the JSON.
class login_focusupload : public ReportRecord<login_focusupload> {
 public:
  static constexpr const char* kEventKey = "login_focusupload";
  std::optional<std::string> login_uid;
  static const ReportMember<login_focusupload> kMembers[1];
};
inline const ReportMember<login_focusupload> login_focusupload::kMembers[1] = {{"login_uid", &login_focusupload::login_uid, nullptr}};

// ToJson is not const, because visitors receive the fields by changeable reference. A const object
// of this type can give its event key but not its JSON.
class login_syndata_actionsuccess : public ReportRecord<login_syndata_actionsuccess> {
 public:
  static constexpr const char* kEventKey = "login_syndata_actionsuccess";
  std::optional<std::string> login_uid;
  static const ReportMember<login_syndata_actionsuccess> kMembers[1];
};
inline const ReportMember<login_syndata_actionsuccess> login_syndata_actionsuccess::kMembers[1] = {{"login_uid", &login_syndata_actionsuccess::login_uid, nullptr}};

// Carries the uid and no login_fsmname; the state name travels in login_enterfsm and
// login_leavefsm.
class login_syndata_fsmsuccess : public ReportRecord<login_syndata_fsmsuccess> {
 public:
  static constexpr const char* kEventKey = "login_syndata_fsmsuccess";
  std::optional<std::string> login_uid;
  static const ReportMember<login_syndata_fsmsuccess> kMembers[1];
};
inline const ReportMember<login_syndata_fsmsuccess> login_syndata_fsmsuccess::kMembers[1] = {{"login_uid", &login_syndata_fsmsuccess::login_uid, nullptr}};

class login_request : public ReportRecord<login_request> {
 public:
  static constexpr const char* kEventKey = "login_request";
  // Written as a bare number, so 2 becomes "login_type":2. There is no range check, and negative
  // values pass through too.
  std::optional<int32_t> login_type;
  static const ReportMember<login_request> kMembers[1];
};
inline const ReportMember<login_request> login_request::kMembers[1] = {{"login_type", nullptr, &login_request::login_type}};

class login_fail : public ReportRecord<login_fail> {
 public:
  static constexpr const char* kEventKey = "login_fail";
  std::optional<std::string> login_uid;
  // Line breaks and tabs in a message become \n and \t, so the JSON stays on one line. Bytes above
  // 0x7F are copied unchanged, so the text must already be UTF-8 for the JSON to be valid.
  std::optional<std::string> login_errormsg;
  static const ReportMember<login_fail> kMembers[2];
};
// If the uid is not known, the message opens the object: {"login_errormsg":"timeout"}.
inline const ReportMember<login_fail> login_fail::kMembers[2] = {{"login_uid", &login_fail::login_uid, nullptr}, {"login_errormsg", &login_fail::login_errormsg, nullptr}};

// Nothing here ties an enter record to its leave record; both just hold a state name, and sending
// them in step is up to the caller.
class login_enterfsm : public ReportRecord<login_enterfsm> {
 public:
  static constexpr const char* kEventKey = "login_enterfsm";
  std::optional<std::string> login_fsmname;
  static const ReportMember<login_enterfsm> kMembers[1];
};
inline const ReportMember<login_enterfsm> login_enterfsm::kMembers[1] = {{"login_fsmname", &login_enterfsm::login_fsmname, nullptr}};

// Needs its own login_fsmname, since the one set on a login_enterfsm object is not shared with it.
class login_leavefsm : public ReportRecord<login_leavefsm> {
 public:
  static constexpr const char* kEventKey = "login_leavefsm";
  std::optional<std::string> login_fsmname;
  static const ReportMember<login_leavefsm> kMembers[1];
};
inline const ReportMember<login_leavefsm> login_leavefsm::kMembers[1] = {{"login_fsmname", &login_leavefsm::login_fsmname, nullptr}};

class login_sdk : public ReportRecord<login_sdk> {
 public:
  static constexpr const char* kEventKey = "login_sdk";
  std::optional<std::string> login_errormsg;
  // An integer here, while the fields called plain result in other records of this header are
  // strings.
  std::optional<int32_t> login_result;
  static const ReportMember<login_sdk> kMembers[2];
};
// With an empty login_errormsg and login_result 0, the message is skipped and the zero is kept,
// giving {"login_result":0}.
inline const ReportMember<login_sdk> login_sdk::kMembers[2] = {{"login_errormsg", &login_sdk::login_errormsg, nullptr}, {"login_result", nullptr, &login_sdk::login_result}};

class login_startserver : public ReportRecord<login_startserver> {
 public:
  static constexpr const char* kEventKey = "login_startserver";
  // Goes out under login_usreid, not the login_uid of the neighbouring records, so a reader that
  // joins the two has to know both keys.
  std::optional<std::string> login_usreid;
  static const ReportMember<login_startserver> kMembers[1];
};
inline const ReportMember<login_startserver> login_startserver::kMembers[1] = {{"login_usreid", &login_startserver::login_usreid, nullptr}};

class login_server : public ReportRecord<login_server> {
 public:
  static constexpr const char* kEventKey = "login_server";
  std::optional<std::string> login_uid;
  std::optional<std::string> login_errormsg;
  std::optional<int32_t> login_result;
  // A table entry can point to a string or a 32-bit integer, so a yes-or-no value has to be stored
  // as a number. Assigning true puts 1 in the JSON, not the word true.
  std::optional<int32_t> login_isnewplayer;
  std::optional<int32_t> login_isnewdevice;
  static const ReportMember<login_server> kMembers[5];
};
// With login_uid "u1", an empty login_errormsg, login_result 0, login_isnewplayer 1 and
// login_isnewdevice unset, the JSON is {"login_uid":"u1","login_result":0,"login_isnewplayer":1}.
inline const ReportMember<login_server> login_server::kMembers[5] = {{"login_uid", &login_server::login_uid, nullptr}, {"login_errormsg", &login_server::login_errormsg, nullptr}, {"login_result", nullptr, &login_server::login_result}, {"login_isnewplayer", nullptr, &login_server::login_isnewplayer}, {"login_isnewdevice", nullptr, &login_server::login_isnewdevice}};

class login_startsyndata : public ReportRecord<login_startsyndata> {
 public:
  static constexpr const char* kEventKey = "login_startsyndata";
  std::optional<std::string> login_uid;
  std::optional<int32_t> login_isnewplayer;
  // Setting 0 and leaving the field unset are different reports: the first writes the key, the
  // second leaves no trace of it.
  std::optional<int32_t> login_isfocusupdate;
  static const ReportMember<login_startsyndata> kMembers[3];
};
inline const ReportMember<login_startsyndata> login_startsyndata::kMembers[3] = {{"login_uid", &login_startsyndata::login_uid, nullptr}, {"login_isnewplayer", nullptr, &login_startsyndata::login_isnewplayer}, {"login_isfocusupdate", nullptr, &login_startsyndata::login_isfocusupdate}};

class login_SynDatachangeuser : public ReportRecord<login_SynDatachangeuser> {
 public:
  static constexpr const char* kEventKey = "login_SynDatachangeuser";
  std::optional<std::string> login_uid;
  // Nothing compares this with login_uid; if both hold the same value, both are still written.
  std::optional<std::string> login_lastuid;
  static const ReportMember<login_SynDatachangeuser> kMembers[2];
};
inline const ReportMember<login_SynDatachangeuser> login_SynDatachangeuser::kMembers[2] = {{"login_uid", &login_SynDatachangeuser::login_uid, nullptr}, {"login_lastuid", &login_SynDatachangeuser::login_lastuid, nullptr}};

// Has the same two fields as login_SynDatachangeuser but a separate key, so each of the two events
// must be built from its own type.
class login_userid_change : public ReportRecord<login_userid_change> {
 public:
  static constexpr const char* kEventKey = "login_userid_change";
  std::optional<std::string> login_uid;
  std::optional<std::string> login_lastuid;
  static const ReportMember<login_userid_change> kMembers[2];
};
// Both pointers have the same type, so swapping them would compile and send each uid under the
// other's key. Keep each name beside its own field.
inline const ReportMember<login_userid_change> login_userid_change::kMembers[2] = {{"login_uid", &login_userid_change::login_uid, nullptr}, {"login_lastuid", &login_userid_change::login_lastuid, nullptr}};

class login_synData_needUpdateData : public ReportRecord<login_synData_needUpdateData> {
 public:
  static constexpr const char* kEventKey = "login_synData_needUpdateData";
  std::optional<std::string> login_uid;
  // A single string, since table entries have no list form; several keys must be joined before
  // they are assigned. No length limit applies here, and the shared buffer grows past its first
  // 512 bytes when needed.
  std::optional<std::string> login_keys;
  static const ReportMember<login_synData_needUpdateData> kMembers[2];
};
inline const ReportMember<login_synData_needUpdateData> login_synData_needUpdateData::kMembers[2] = {{"login_uid", &login_synData_needUpdateData::login_uid, nullptr}, {"login_keys", &login_synData_needUpdateData::login_keys, nullptr}};

class login_syndata_needuploaddata : public ReportRecord<login_syndata_needuploaddata> {
 public:
  // All lower case, unlike the key of login_synData_needUpdateData, so a search that minds case
  // will not find both with one prefix.
  static constexpr const char* kEventKey = "login_syndata_needuploaddata";
  std::optional<std::string> login_uid;
  std::optional<std::string> login_keys;
  static const ReportMember<login_syndata_needuploaddata> kMembers[2];
};
inline const ReportMember<login_syndata_needuploaddata> login_syndata_needuploaddata::kMembers[2] = {{"login_uid", &login_syndata_needuploaddata::login_uid, nullptr}, {"login_keys", &login_syndata_needuploaddata::login_keys, nullptr}};

class login_nethttperror : public ReportRecord<login_nethttperror> {
 public:
  static constexpr const char* kEventKey = "login_nethttperror";
  std::optional<std::string> login_uid;
  // Written in decimal with its sign, so 404 gives 404 and -1 gives -1.
  std::optional<int32_t> login_errorcode;
  static const ReportMember<login_nethttperror> kMembers[2];
};
inline const ReportMember<login_nethttperror> login_nethttperror::kMembers[2] = {{"login_uid", &login_nethttperror::login_uid, nullptr}, {"login_errorcode", nullptr, &login_nethttperror::login_errorcode}};

// The record with the most fields in this header, mixing strings and integers, so each new entry
// needs care over which of its two pointers is null.
class login_ReportGameNetInfo : public ReportRecord<login_ReportGameNetInfo> {
 public:
  static constexpr const char* kEventKey = "login_ReportGameNetInfo";
  // Text, so "0" is quoted and still written; an empty string, not a zero, is what makes the key
  // vanish.
  std::optional<std::string> result;
  std::optional<std::string> login_errormsg;
  std::optional<int32_t> login_errorcode;
  // The unit is not fixed here. The largest value that fits is 2147483647, so a wider count has to
  // be brought into range before it is assigned.
  std::optional<int32_t> login_time;
  std::optional<int32_t> login_nettype;
  // Slashes are left as they are, which JSON allows; quotes and backslashes in the address are
  // escaped.
  std::optional<std::string> login_url;
  static const ReportMember<login_ReportGameNetInfo> kMembers[6];
};
inline const ReportMember<login_ReportGameNetInfo> login_ReportGameNetInfo::kMembers[6] = {{"result", &login_ReportGameNetInfo::result, nullptr}, {"login_errormsg", &login_ReportGameNetInfo::login_errormsg, nullptr}, {"login_errorcode", nullptr, &login_ReportGameNetInfo::login_errorcode}, {"login_time", nullptr, &login_ReportGameNetInfo::login_time}, {"login_nettype", nullptr, &login_ReportGameNetInfo::login_nettype}, {"login_url", &login_ReportGameNetInfo::login_url, nullptr}};

class engine_error : public ReportRecord<engine_error> {
 public:
  static constexpr const char* kEventKey = "engine_error";
  std::optional<int32_t> engine_errorid;
  std::optional<std::string> engine_errormsg;
  static const ReportMember<engine_error> kMembers[2];
};
// The id comes before the message. With id 7 and message "x" the JSON is
// {"engine_errorid":7,"engine_errormsg":"x"}.
inline const ReportMember<engine_error> engine_error::kMembers[2] = {{"engine_errorid", nullptr, &engine_error::engine_errorid}, {"engine_errormsg", &engine_error::engine_errormsg, nullptr}};

class engine_save_userdata : public ReportRecord<engine_save_userdata> {
 public:
  static constexpr const char* kEventKey = "engine_save_userdata";
  // JSON assigned here is embedded as escaped text, not as a nested object: {"a":1} goes out as
  // "{\"a\":1}", and a reader has to parse it a second time.
  std::optional<std::string> engine_data_info;
  static const ReportMember<engine_save_userdata> kMembers[1];
};
inline const ReportMember<engine_save_userdata> engine_save_userdata::kMembers[1] = {{"engine_data_info", &engine_save_userdata::engine_data_info, nullptr}};

class engine_online_config_params : public ReportRecord<engine_online_config_params> {
 public:
  static constexpr const char* kEventKey = "engine_online_config_params";
  std::optional<std::string> result;
  std::optional<std::string> parameter_name;
  // A string, so any digits in it are quoted and are not bound by the 32-bit range of the integer
  // fields.
  std::optional<std::string> serial_num;
  static const ReportMember<engine_online_config_params> kMembers[3];
};
inline const ReportMember<engine_online_config_params> engine_online_config_params::kMembers[3] = {{"result", &engine_online_config_params::result, nullptr}, {"parameter_name", &engine_online_config_params::parameter_name, nullptr}, {"serial_num", &engine_online_config_params::serial_num, nullptr}};

class game_share : public ReportRecord<game_share> {
 public:
  static constexpr const char* kEventKey = "game_share";
  // C++ has no zero-length arrays, so a record without fields uses an empty span, over which the
  // base loop runs zero times. constexpr makes the member inline, so it needs no definition after
  // the class.
  static constexpr std::span<const ReportMember<game_share>> kMembers{};
};

// With game_name "g" the JSON is {"game_name":"g"}; without it ToJson returns an empty string,
// though GetEventKey still gives the key.
class game_evaluate : public ReportRecord<game_evaluate> {
 public:
  static constexpr const char* kEventKey = "game_evaluate";
  static constexpr std::span<const ReportMember<game_evaluate>> kMembers{};
};

// To give a record like this a field, replace the span with a sized array and define that array
// after the class, as ui_open does.
class game_ui_sort : public ReportRecord<game_ui_sort> {
 public:
  static constexpr const char* kEventKey = "game_ui_sort";
  static constexpr std::span<const ReportMember<game_ui_sort>> kMembers{};
};

// ClearProperties changes nothing here: game_name is the one member visited, and it is kept.
class tools_unlock : public ReportRecord<tools_unlock> {
 public:
  static constexpr const char* kEventKey = "tools_unlock";
  static constexpr std::span<const ReportMember<tools_unlock>> kMembers{};
};

// The four live_activity records are separate types with no common state, so nothing checks that a
// start comes before an update or a completion.
class live_activity_start : public ReportRecord<live_activity_start> {
 public:
  static constexpr const char* kEventKey = "live_activity_start";
  static constexpr std::span<const ReportMember<live_activity_start>> kMembers{};
};

class live_activity_click : public ReportRecord<live_activity_click> {
 public:
  static constexpr const char* kEventKey = "live_activity_click";
  static constexpr std::span<const ReportMember<live_activity_click>> kMembers{};
};

// Repeated updates give the same JSON as long as game_name does not change, so the text alone
// cannot tell one from the next.
class live_activity_update : public ReportRecord<live_activity_update> {
 public:
  static constexpr const char* kEventKey = "live_activity_update";
  static constexpr std::span<const ReportMember<live_activity_update>> kMembers{};
};

class live_activity_complete : public ReportRecord<live_activity_complete> {
 public:
  static constexpr const char* kEventKey = "live_activity_complete";
  static constexpr std::span<const ReportMember<live_activity_complete>> kMembers{};
};

class develop_trail : public ReportRecord<develop_trail> {
 public:
  static constexpr const char* kEventKey = "develop_trail";
  static constexpr std::span<const ReportMember<develop_trail>> kMembers{};
};

// The JSON does not say what was unlocked; the event key and game_name are all this record can
// tell.
class develop_unlock : public ReportRecord<develop_unlock> {
 public:
  static constexpr const char* kEventKey = "develop_unlock";
  static constexpr std::span<const ReportMember<develop_unlock>> kMembers{};
};

class develop_use : public ReportRecord<develop_use> {
 public:
  static constexpr const char* kEventKey = "develop_use";
  static constexpr std::span<const ReportMember<develop_use>> kMembers{};
};

// Shares its shape with develop_unlock, so a skin name would need a new member and a table entry.
class skin_unlock : public ReportRecord<skin_unlock> {
 public:
  static constexpr const char* kEventKey = "skin_unlock";
  static constexpr std::span<const ReportMember<skin_unlock>> kMembers{};
};

class skin_use : public ReportRecord<skin_use> {
 public:
  static constexpr const char* kEventKey = "skin_use";
  static constexpr std::span<const ReportMember<skin_use>> kMembers{};
};

// Can be used and deleted through a NewReportJsonProperties pointer, because the destructor at the
// root is virtual.
class element_show : public ReportRecord<element_show> {
 public:
  static constexpr const char* kEventKey = "element_show";
  static constexpr std::span<const ReportMember<element_show>> kMembers{};
};

// No field names the resource, so when several downloads overlap, the start, over and fail records
// cannot be matched to each other by their JSON.
class res_downloadstart : public ReportRecord<res_downloadstart> {
 public:
  static constexpr const char* kEventKey = "res_downloadstart";
  static constexpr std::span<const ReportMember<res_downloadstart>> kMembers{};
};

class res_downloadover : public ReportRecord<res_downloadover> {
 public:
  static constexpr const char* kEventKey = "res_downloadover";
  static constexpr std::span<const ReportMember<res_downloadover>> kMembers{};
};

// Carries no error text or code, in contrast to login_nethttperror, which has login_errorcode.
class res_downloadfail : public ReportRecord<res_downloadfail> {
 public:
  static constexpr const char* kEventKey = "res_downloadfail";
  static constexpr std::span<const ReportMember<res_downloadfail>> kMembers{};
};

// Its key has an underscore before fail, while res_downloadfail has none; receivers get each
// spelling as it stands.
class res_read_fail : public ReportRecord<res_read_fail> {
 public:
  static constexpr const char* kEventKey = "res_read_fail";
  static constexpr std::span<const ReportMember<res_read_fail>> kMembers{};
};

// The three mail records hold no mail id, so they can be counted but not traced to one message.
class mail_check : public ReportRecord<mail_check> {
 public:
  static constexpr const char* kEventKey = "mail_check";
  static constexpr std::span<const ReportMember<mail_check>> kMembers{};
};

class mail_delete : public ReportRecord<mail_delete> {
 public:
  static constexpr const char* kEventKey = "mail_delete";
  static constexpr std::span<const ReportMember<mail_delete>> kMembers{};
};

class mail_receive : public ReportRecord<mail_receive> {
 public:
  static constexpr const char* kEventKey = "mail_receive";
  static constexpr std::span<const ReportMember<mail_receive>> kMembers{};
};

class inters_click : public ReportRecord<inters_click> {
 public:
  static constexpr const char* kEventKey = "inters_click";
  static constexpr std::span<const ReportMember<inters_click>> kMembers{};
};

// Despite the word level in the key, no level is sent; the video records have mode_level for that.
class insert_show_level : public ReportRecord<insert_show_level> {
 public:
  static constexpr const char* kEventKey = "insert_show_level";
  static constexpr std::span<const ReportMember<insert_show_level>> kMembers{};
};

// No figure goes with this event; a measured delay would need an integer member and a table entry,
// like login_time in login_ReportGameNetInfo.
class tcp_delay : public ReportRecord<tcp_delay> {
 public:
  static constexpr const char* kEventKey = "tcp_delay";
  static constexpr std::span<const ReportMember<tcp_delay>> kMembers{};
};

// Unlike most login records above, the download and upload ones have no login_uid, so the JSON
// does not say which user they concern.
class login_download_request : public ReportRecord<login_download_request> {
 public:
  static constexpr const char* kEventKey = "login_download_request";
  static constexpr std::span<const ReportMember<login_download_request>> kMembers{};
};

class login_download_success : public ReportRecord<login_download_success> {
 public:
  static constexpr const char* kEventKey = "login_download_success";
  static constexpr std::span<const ReportMember<login_download_success>> kMembers{};
};

class login_download_fail : public ReportRecord<login_download_fail> {
 public:
  static constexpr const char* kEventKey = "login_download_fail";
  static constexpr std::span<const ReportMember<login_download_fail>> kMembers{};
};

// Request, success and fail are independent objects; game_name has to be set on each one that is
// to carry it.
class login_upload_request : public ReportRecord<login_upload_request> {
 public:
  static constexpr const char* kEventKey = "login_upload_request";
  static constexpr std::span<const ReportMember<login_upload_request>> kMembers{};
};

class login_upload_success : public ReportRecord<login_upload_success> {
 public:
  static constexpr const char* kEventKey = "login_upload_success";
  static constexpr std::span<const ReportMember<login_upload_success>> kMembers{};
};

class login_upload_fail : public ReportRecord<login_upload_fail> {
 public:
  static constexpr const char* kEventKey = "login_upload_fail";
  static constexpr std::span<const ReportMember<login_upload_fail>> kMembers{};
};

// The new level is not part of the JSON; a receiver learns that the event took place and, if it is
// set, the game_name.
class user_level_update : public ReportRecord<user_level_update> {
 public:
  static constexpr const char* kEventKey = "user_level_update";
  static constexpr std::span<const ReportMember<user_level_update>> kMembers{};
};

}  // namespace NUVSDK::NewReport::JsonProperties
