/*
 * Declares one class per report event and, for each, a table that ties member names to member
 * pointers. Each class passes itself to ReportRecord as the template argument, so the base can
 * reach that class's kEventKey and kMembers at compile time. A value goes into an optional field,
 * and the table row gives the text name under which that field is known. The event key repeats the
 * class name and each row's name repeats its field's name. A new field needs three edits that must
 * agree: the member, the array bound and a row. With the row left out the code can still compile,
 * but the table does not know the field.
 */
#pragma once
#include "sdk/NewReportRecord.h"

// New-form records of play, purchases, items and activities.
namespace NUVSDK::NewReport::JsonProperties {

// The three fields are all text, so a numeric type or status has to be turned into a string before
// it is assigned.
class game_pay_event : public ReportRecord<game_pay_event> {
 public:
  // A constexpr static member is implicitly inline, so the key needs no definition after the
  // class, unlike kMembers below. The text is a separate literal: renaming the class leaves the
  // key as it was.
  static constexpr const char* kEventKey = "game_pay_event";
  // An empty optional means the field was not set, which stays distinct from a field set to an
  // empty string. The same holds for the number fields further down, where unset differs from 0.
  std::optional<std::string> type;
  std::optional<std::string> status;
  std::optional<std::string> msg;
  // Only declared here. The bound must equal the one in the definition after the class, since a
  // static array redeclared with another bound does not compile.
  static const ReportMember<game_pay_event> kMembers[3];
};
// Each row holds the name, then a pointer to a text field, then a pointer to a number field, and
// exactly one of the two pointers is set. For "type" the text slot holds &game_pay_event::type and
// the number slot is null. The inline keyword lets several source files include this header
// without duplicate definitions at link time.
inline const ReportMember<game_pay_event> game_pay_event::kMembers[3] = {{"type", &game_pay_event::type, nullptr}, {"status", &game_pay_event::status, nullptr}, {"msg", &game_pay_event::msg, nullptr}};

// Carries the action together with the sku it concerns. Neither field is required by the type, so
// a record with just one of them set can be built.
class in_app_purchase : public ReportRecord<in_app_purchase> {
 public:
  static constexpr const char* kEventKey = "in_app_purchase";
  std::optional<std::string> action;
  std::optional<std::string> sku;
  static const ReportMember<in_app_purchase> kMembers[2];
};
// Both rows use the same pointer type, so exchanging &action and &sku would still compile and put
// each value under the other's name. The name and the pointer of a row have to be checked
// together.
inline const ReportMember<in_app_purchase> in_app_purchase::kMembers[2] = {{"action", &in_app_purchase::action, nullptr}, {"sku", &in_app_purchase::sku, nullptr}};

// Holds just the sku; the table is still an array, of one row, so it has the same form as the
// longer ones.
class pay_show : public ReportRecord<pay_show> {
 public:
  static constexpr const char* kEventKey = "pay_show";
  std::optional<std::string> sku;
  static const ReportMember<pay_show> kMembers[1];
};
inline const ReportMember<pay_show> pay_show::kMembers[1] = {{"sku", &pay_show::sku, nullptr}};

// Shares the sku field with resume_request but has no mode_name, so the sku is the one field the
// two records have in common.
class resume_success : public ReportRecord<resume_success> {
 public:
  static constexpr const char* kEventKey = "resume_success";
  std::optional<std::string> sku;
  static const ReportMember<resume_success> kMembers[1];
};
inline const ReportMember<resume_success> resume_success::kMembers[1] = {{"sku", &resume_success::sku, nullptr}};

// Adds mode_name to the sku, so a request can name the mode it was made from while resume_success
// cannot.
class resume_request : public ReportRecord<resume_request> {
 public:
  static constexpr const char* kEventKey = "resume_request";
  std::optional<std::string> mode_name;
  std::optional<std::string> sku;
  static const ReportMember<resume_request> kMembers[2];
};
inline const ReportMember<resume_request> resume_request::kMembers[2] = {{"mode_name", &resume_request::mode_name, nullptr}, {"sku", &resume_request::sku, nullptr}};

// The short class name is kept apart from other code by the namespace alone. A using-directive for
// this namespace would bring names such as start and gaming into the including scope.
class start : public ReportRecord<start> {
 public:
  static constexpr const char* kEventKey = "start";
  // Text, so the previous name is given as a string; left unset, it can be told apart from a name
  // that is empty.
  std::optional<std::string> game_name_last;
  static const ReportMember<start> kMembers[1];
};
inline const ReportMember<start> start::kMembers[1] = {{"game_name_last", &start::game_name_last, nullptr}};

// A separate event from start, with its own key and no field in common: start carries a text name,
// this one a number.
class start_first : public ReportRecord<start_first> {
 public:
  static constexpr const char* kEventKey = "start_first";
  // A 32-bit signed count, so a larger total must be brought into range, at most 2147483647,
  // before it is assigned.
  std::optional<int32_t> game_total;
  static const ReportMember<start_first> kMembers[1];
};
// A number row leaves the text slot null and fills the last slot. The slots are not
// interchangeable, because a pointer to an optional string member does not convert to a pointer to
// an optional int32_t member.
inline const ReportMember<start_first> start_first::kMembers[1] = {{"game_total", nullptr, &start_first::game_total}};

// Carries a duration and nothing that says where it was spent. mode_gaming adds the mode to it,
// and level_gaming adds both the mode and the level.
class gaming : public ReportRecord<gaming> {
 public:
  static constexpr const char* kEventKey = "gaming";
  // The leading underscore is part of the reported name, as the row "_duration" shows. Such a name
  // is allowed for a class member because the underscore is followed by a lower-case letter.
  std::optional<int32_t> _duration;
  static const ReportMember<gaming> kMembers[1];
};
inline const ReportMember<gaming> gaming::kMembers[1] = {{"_duration", nullptr, &gaming::_duration}};

// From here to the end of the namespace every record has a mode_name, and in the run down to
// pay_success_custom it is the sole field. Those classes differ just in type and key, yet a
// function that takes a mode_start does not accept a game_unlock, so the event is fixed by the
// type chosen.
class mode_start : public ReportRecord<mode_start> {
 public:
  static constexpr const char* kEventKey = "mode_start";
  std::optional<std::string> mode_name;
  static const ReportMember<mode_start> kMembers[1];
};
inline const ReportMember<mode_start> mode_start::kMembers[1] = {{"mode_name", &mode_start::mode_name, nullptr}};

// There is no level or item field, so what was unlocked can be expressed through mode_name alone.
class game_unlock : public ReportRecord<game_unlock> {
 public:
  static constexpr const char* kEventKey = "game_unlock";
  std::optional<std::string> mode_name;
  static const ReportMember<game_unlock> kMembers[1];
};
inline const ReportMember<game_unlock> game_unlock::kMembers[1] = {{"mode_name", &game_unlock::mode_name, nullptr}};

// First of three load events, with game_loadover and game_loadfail. None of them has a duration
// field, so a load time is not part of the records themselves.
class game_loadstart : public ReportRecord<game_loadstart> {
 public:
  static constexpr const char* kEventKey = "game_loadstart";
  std::optional<std::string> mode_name;
  static const ReportMember<game_loadstart> kMembers[1];
};
inline const ReportMember<game_loadstart> game_loadstart::kMembers[1] = {{"mode_name", &game_loadstart::mode_name, nullptr}};

// Has the same field as game_loadstart, and mode_name is the one value by which the two can be
// matched.
class game_loadover : public ReportRecord<game_loadover> {
 public:
  static constexpr const char* kEventKey = "game_loadover";
  std::optional<std::string> mode_name;
  static const ReportMember<game_loadover> kMembers[1];
};
inline const ReportMember<game_loadover> game_loadover::kMembers[1] = {{"mode_name", &game_loadover::mode_name, nullptr}};

// There is no field for the cause of the failure; game_fail, by contrast, has fail_type.
class game_loadfail : public ReportRecord<game_loadfail> {
 public:
  static constexpr const char* kEventKey = "game_loadfail";
  std::optional<std::string> mode_name;
  static const ReportMember<game_loadfail> kMembers[1];
};
inline const ReportMember<game_loadfail> game_loadfail::kMembers[1] = {{"mode_name", &game_loadfail::mode_name, nullptr}};

// Does not say what was clicked; the mode is the one detail it can hold.
class game_click : public ReportRecord<game_click> {
 public:
  static constexpr const char* kEventKey = "game_click";
  std::optional<std::string> mode_name;
  static const ReportMember<game_click> kMembers[1];
};
inline const ReportMember<game_click> game_click::kMembers[1] = {{"mode_name", &game_click::mode_name, nullptr}};

// Has no round number, so two rounds started in the same mode give records with equal content.
class game_round_start : public ReportRecord<game_round_start> {
 public:
  static constexpr const char* kEventKey = "game_round_start";
  std::optional<std::string> mode_name;
  static const ReportMember<game_round_start> kMembers[1];
};
inline const ReportMember<game_round_start> game_round_start::kMembers[1] = {{"mode_name", &game_round_start::mode_name, nullptr}};

// Pairs with game_round_start through mode_name. Level, progress and duration belong to
// game_complete and have no place here.
class game_round_complete : public ReportRecord<game_round_complete> {
 public:
  static constexpr const char* kEventKey = "game_round_complete";
  std::optional<std::string> mode_name;
  static const ReportMember<game_round_complete> kMembers[1];
};
inline const ReportMember<game_round_complete> game_round_complete::kMembers[1] = {{"mode_name", &game_round_complete::mode_name, nullptr}};

// The behavior itself has no field of its own, so a caller that must tell behaviors apart has just
// mode_name to do it with.
class game_behavior : public ReportRecord<game_behavior> {
 public:
  static constexpr const char* kEventKey = "game_behavior";
  std::optional<std::string> mode_name;
  static const ReportMember<game_behavior> kMembers[1];
};
inline const ReportMember<game_behavior> game_behavior::kMembers[1] = {{"mode_name", &game_behavior::mode_name, nullptr}};

// Neither the old nor the new difficulty has a field; the record says that an adjustment took
// place in the given mode.
class game_difficulty_adjust : public ReportRecord<game_difficulty_adjust> {
 public:
  static constexpr const char* kEventKey = "game_difficulty_adjust";
  std::optional<std::string> mode_name;
  static const ReportMember<game_difficulty_adjust> kMembers[1];
};
inline const ReportMember<game_difficulty_adjust> game_difficulty_adjust::kMembers[1] = {{"mode_name", &game_difficulty_adjust::mode_name, nullptr}};

// Says nothing about which card or how many; it has the mode as its single detail.
class dealing_card : public ReportRecord<dealing_card> {
 public:
  static constexpr const char* kEventKey = "dealing_card";
  std::optional<std::string> mode_name;
  static const ReportMember<dealing_card> kMembers[1];
};
inline const ReportMember<dealing_card> dealing_card::kMembers[1] = {{"mode_name", &dealing_card::mode_name, nullptr}};

// Carries neither a tool identifier nor a failure reason.
class tools_fail : public ReportRecord<tools_fail> {
 public:
  static constexpr const char* kEventKey = "tools_fail";
  std::optional<std::string> mode_name;
  static const ReportMember<tools_fail> kMembers[1];
};
inline const ReportMember<tools_fail> tools_fail::kMembers[1] = {{"mode_name", &tools_fail::mode_name, nullptr}};

// Unlike item_use, which has an id and types, this record cannot name the tool that was used.
class tools_use : public ReportRecord<tools_use> {
 public:
  static constexpr const char* kEventKey = "tools_use";
  std::optional<std::string> mode_name;
  static const ReportMember<tools_use> kMembers[1];
};
inline const ReportMember<tools_use> tools_use::kMembers[1] = {{"mode_name", &tools_use::mode_name, nullptr}};

// Despite the activity_ prefix there is no activity_name here, so code written for activity_start
// that sets that field does not compile against this class.
class activity_giveup : public ReportRecord<activity_giveup> {
 public:
  static constexpr const char* kEventKey = "activity_giveup";
  std::optional<std::string> mode_name;
  static const ReportMember<activity_giveup> kMembers[1];
};
inline const ReportMember<activity_giveup> activity_giveup::kMembers[1] = {{"mode_name", &activity_giveup::mode_name, nullptr}};

// Like activity_giveup, it has the mode but no activity_name; the records that name the activity
// begin with activity_warmup.
class activity_register : public ReportRecord<activity_register> {
 public:
  static constexpr const char* kEventKey = "activity_register";
  std::optional<std::string> mode_name;
  static const ReportMember<activity_register> kMembers[1];
};
inline const ReportMember<activity_register> activity_register::kMembers[1] = {{"mode_name", &activity_register::mode_name, nullptr}};

// The level reached has no field, and neither has the thing that was levelled up.
class develop_levelup : public ReportRecord<develop_levelup> {
 public:
  static constexpr const char* kEventKey = "develop_levelup";
  std::optional<std::string> mode_name;
  static const ReportMember<develop_levelup> kMembers[1];
};
inline const ReportMember<develop_levelup> develop_levelup::kMembers[1] = {{"mode_name", &develop_levelup::mode_name, nullptr}};

// Shares its single field with element_result; the element is not identified in either record.
class element_use : public ReportRecord<element_use> {
 public:
  static constexpr const char* kEventKey = "element_use";
  std::optional<std::string> mode_name;
  static const ReportMember<element_use> kMembers[1];
};
inline const ReportMember<element_use> element_use::kMembers[1] = {{"mode_name", &element_use::mode_name, nullptr}};

// The outcome has no field of its own, so this record differs from element_use in its key alone.
class element_result : public ReportRecord<element_result> {
 public:
  static constexpr const char* kEventKey = "element_result";
  std::optional<std::string> mode_name;
  static const ReportMember<element_result> kMembers[1];
};
inline const ReportMember<element_result> element_result::kMembers[1] = {{"mode_name", &element_result::mode_name, nullptr}};

// Does not name the popup, so two different popups shown in one mode produce equal records.
class popup_show : public ReportRecord<popup_show> {
 public:
  static constexpr const char* kEventKey = "popup_show";
  std::optional<std::string> mode_name;
  static const ReportMember<popup_show> kMembers[1];
};
inline const ReportMember<popup_show> popup_show::kMembers[1] = {{"mode_name", &popup_show::mode_name, nullptr}};

// The target of the redirect is not carried; the link to a popup_show record is the shared
// mode_name.
class popup_redirect : public ReportRecord<popup_redirect> {
 public:
  static constexpr const char* kEventKey = "popup_redirect";
  std::optional<std::string> mode_name;
  static const ReportMember<popup_redirect> kMembers[1];
};
inline const ReportMember<popup_redirect> popup_redirect::kMembers[1] = {{"mode_name", &popup_redirect::mode_name, nullptr}};

// One of five insert_ events with identical fields. Because the content is the same in all of
// them, the choice of class, and through it the key, is what separates one from another.
class insert_all : public ReportRecord<insert_all> {
 public:
  static constexpr const char* kEventKey = "insert_all";
  std::optional<std::string> mode_name;
  static const ReportMember<insert_all> kMembers[1];
};
inline const ReportMember<insert_all> insert_all::kMembers[1] = {{"mode_name", &insert_all::mode_name, nullptr}};

// Has no error code or text field; the key itself is what marks the case.
class insert_nonet : public ReportRecord<insert_nonet> {
 public:
  static constexpr const char* kEventKey = "insert_nonet";
  std::optional<std::string> mode_name;
  static const ReportMember<insert_nonet> kMembers[1];
};
inline const ReportMember<insert_nonet> insert_nonet::kMembers[1] = {{"mode_name", &insert_nonet::mode_name, nullptr}};

// Does not record what was selected or from which candidates.
class insert_select : public ReportRecord<insert_select> {
 public:
  static constexpr const char* kEventKey = "insert_select";
  std::optional<std::string> mode_name;
  static const ReportMember<insert_select> kMembers[1];
};
inline const ReportMember<insert_select> insert_select::kMembers[1] = {{"mode_name", &insert_select::mode_name, nullptr}};

// Carries no identifier that a later insert_close could repeat, so the two can be related by
// mode_name alone.
class insert_show : public ReportRecord<insert_show> {
 public:
  static constexpr const char* kEventKey = "insert_show";
  std::optional<std::string> mode_name;
  static const ReportMember<insert_show> kMembers[1];
};
inline const ReportMember<insert_show> insert_show::kMembers[1] = {{"mode_name", &insert_show::mode_name, nullptr}};

// Has no duration field, so the time between insert_show and this event is not in the record.
class insert_close : public ReportRecord<insert_close> {
 public:
  static constexpr const char* kEventKey = "insert_close";
  std::optional<std::string> mode_name;
  static const ReportMember<insert_close> kMembers[1];
};
inline const ReportMember<insert_close> insert_close::kMembers[1] = {{"mode_name", &insert_close::mode_name, nullptr}};

// Unlike pay_show and in_app_purchase it has no sku, so the product paid for cannot be given in a
// field of its own.
class pay_success_custom : public ReportRecord<pay_success_custom> {
 public:
  static constexpr const char* kEventKey = "pay_success_custom";
  std::optional<std::string> mode_name;
  static const ReportMember<pay_success_custom> kMembers[1];
};
inline const ReportMember<pay_success_custom> pay_success_custom::kMembers[1] = {{"mode_name", &pay_success_custom::mode_name, nullptr}};

// First record that mixes a text and a number field, so its table uses both pointer slots.
class mode_gaming : public ReportRecord<mode_gaming> {
 public:
  static constexpr const char* kEventKey = "mode_gaming";
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<mode_gaming> kMembers[2];
};
// With mode_name set to "classic" and _duration to 30, the first row reaches the text through its
// second slot and the second row reaches 30 through its third. Code that walks the table has to
// test which pointer is set before using it.
inline const ReportMember<mode_gaming> mode_gaming::kMembers[2] = {{"mode_name", &mode_gaming::mode_name, nullptr}, {"_duration", nullptr, &mode_gaming::_duration}};

// Has the fields of mode_gaming in the same order, so the key is what tells a draw from plain mode
// time.
class game_draw : public ReportRecord<game_draw> {
 public:
  static constexpr const char* kEventKey = "game_draw";
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_draw> kMembers[2];
};
inline const ReportMember<game_draw> game_draw::kMembers[2] = {{"mode_name", &game_draw::mode_name, nullptr}, {"_duration", nullptr, &game_draw::_duration}};

// There is no progress value here despite the name; mode_level_progress exists in game_complete,
// game_fail, game_revive, item_get and item_cost.
class game_progress : public ReportRecord<game_progress> {
 public:
  static constexpr const char* kEventKey = "game_progress";
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_progress> kMembers[2];
};
inline const ReportMember<game_progress> game_progress::kMembers[2] = {{"mode_name", &game_progress::mode_name, nullptr}, {"_duration", nullptr, &game_progress::_duration}};

// The kind of foul is not carried, just the mode and a duration.
class game_foul : public ReportRecord<game_foul> {
 public:
  static constexpr const char* kEventKey = "game_foul";
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_foul> kMembers[2];
};
inline const ReportMember<game_foul> game_foul::kMembers[2] = {{"mode_name", &game_foul::mode_name, nullptr}, {"_duration", nullptr, &game_foul::_duration}};

// Has no _duration, unlike the in-level records that follow, but it does carry one level
// parameter.
class game_start : public ReportRecord<game_start> {
 public:
  static constexpr const char* kEventKey = "game_start";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  // Spelled with model_, not mode_ as in mode_level above. The row repeats that spelling, so
  // changing it in the string would change the reported name.
  std::optional<int32_t> model_level_param1;
  static const ReportMember<game_start> kMembers[3];
};
// The number and text slots alternate: the first and third rows are numbers and the middle one is
// text. The rows follow the declaration order of the fields, as in the other tables here.
inline const ReportMember<game_start> game_start::kMembers[3] = {{"mode_level", nullptr, &game_start::mode_level}, {"mode_name", &game_start::mode_name, nullptr}, {"model_level_param1", nullptr, &game_start::model_level_param1}};

// First of six records with the same three fields: level, mode and duration. The others are
// game_pause, game_continue, game_skip, game_foreground and game_background.
class level_gaming : public ReportRecord<level_gaming> {
 public:
  static constexpr const char* kEventKey = "level_gaming";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<level_gaming> kMembers[3];
};
inline const ReportMember<level_gaming> level_gaming::kMembers[3] = {{"mode_level", nullptr, &level_gaming::mode_level}, {"mode_name", &level_gaming::mode_name, nullptr}, {"_duration", nullptr, &level_gaming::_duration}};

// Does not hold a pause reason. Together with game_continue it can be matched by level and mode,
// since both fields exist in both records.
class game_pause : public ReportRecord<game_pause> {
 public:
  static constexpr const char* kEventKey = "game_pause";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_pause> kMembers[3];
};
inline const ReportMember<game_pause> game_pause::kMembers[3] = {{"mode_level", nullptr, &game_pause::mode_level}, {"mode_name", &game_pause::mode_name, nullptr}, {"_duration", nullptr, &game_pause::_duration}};

// Carries its own _duration, separate from the one in game_pause; nothing in the types ties the
// two values together.
class game_continue : public ReportRecord<game_continue> {
 public:
  static constexpr const char* kEventKey = "game_continue";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_continue> kMembers[3];
};
inline const ReportMember<game_continue> game_continue::kMembers[3] = {{"mode_level", nullptr, &game_continue::mode_level}, {"mode_name", &game_continue::mode_name, nullptr}, {"_duration", nullptr, &game_continue::_duration}};

// A skipped level is reported without progress or steps, which game_complete and game_fail can
// hold.
class game_skip : public ReportRecord<game_skip> {
 public:
  static constexpr const char* kEventKey = "game_skip";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_skip> kMembers[3];
};
inline const ReportMember<game_skip> game_skip::kMembers[3] = {{"mode_level", nullptr, &game_skip::mode_level}, {"mode_name", &game_skip::mode_name, nullptr}, {"_duration", nullptr, &game_skip::_duration}};

// Setting the level and mode is left to the caller; when no level applies, mode_level can stay
// unset instead of being given a made-up 0.
class game_foreground : public ReportRecord<game_foreground> {
 public:
  static constexpr const char* kEventKey = "game_foreground";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_foreground> kMembers[3];
};
inline const ReportMember<game_foreground> game_foreground::kMembers[3] = {{"mode_level", nullptr, &game_foreground::mode_level}, {"mode_name", &game_foreground::mode_name, nullptr}, {"_duration", nullptr, &game_foreground::_duration}};

// Identical in fields to game_foreground, so a mix-up of the two classes compiles without a
// warning and shows just in the key.
class game_background : public ReportRecord<game_background> {
 public:
  static constexpr const char* kEventKey = "game_background";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> _duration;
  static const ReportMember<game_background> kMembers[3];
};
inline const ReportMember<game_background> game_background::kMembers[3] = {{"mode_level", nullptr, &game_background::mode_level}, {"mode_name", &game_background::mode_name, nullptr}, {"_duration", nullptr, &game_background::_duration}};

// The fullest of the level records, with three numeric level parameters where game_start,
// game_fail and game_revive have one.
class game_complete : public ReportRecord<game_complete> {
 public:
  static constexpr const char* kEventKey = "game_complete";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> mode_level_progress;
  std::optional<int32_t> _duration;
  std::optional<int32_t> model_level_param1;
  std::optional<int32_t> model_level_param2;
  std::optional<int32_t> model_level_param3;
  // Text although it sounds like a count, so a number such as 12 must be assigned as "12". The
  // table accordingly puts it in the text slot.
  std::optional<std::string> steps_num;
  static const ReportMember<game_complete> kMembers[8];
};
// Eight rows for a bound of eight: six numbers and two texts, mode_name and steps_num. Raising the
// bound without adding a row still compiles and leaves a last element with no name and no field,
// so both must change together.
inline const ReportMember<game_complete> game_complete::kMembers[8] = {{"mode_level", nullptr, &game_complete::mode_level}, {"mode_name", &game_complete::mode_name, nullptr}, {"mode_level_progress", nullptr, &game_complete::mode_level_progress}, {"_duration", nullptr, &game_complete::_duration}, {"model_level_param1", nullptr, &game_complete::model_level_param1}, {"model_level_param2", nullptr, &game_complete::model_level_param2}, {"model_level_param3", nullptr, &game_complete::model_level_param3}, {"steps_num", &game_complete::steps_num, nullptr}};

// Can also tie a failed level to an activity through activity_name and activity_param, which
// game_complete cannot.
class game_fail : public ReportRecord<game_fail> {
 public:
  static constexpr const char* kEventKey = "game_fail";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  // Has no number at its end, whereas the activity_ records use activity_param1 and upward. The
  // two are different reported names.
  std::optional<std::string> activity_param;
  std::optional<int32_t> mode_level_progress;
  std::optional<int32_t> _duration;
  std::optional<int32_t> model_level_param1;
  // Text, so callers choose the wording; the type does not restrict it to a fixed set of values.
  std::optional<std::string> fail_type;
  std::optional<std::string> steps_num;
  static const ReportMember<game_fail> kMembers[9];
};
inline const ReportMember<game_fail> game_fail::kMembers[9] = {{"mode_level", nullptr, &game_fail::mode_level}, {"mode_name", &game_fail::mode_name, nullptr}, {"activity_name", &game_fail::activity_name, nullptr}, {"activity_param", &game_fail::activity_param, nullptr}, {"mode_level_progress", nullptr, &game_fail::mode_level_progress}, {"_duration", nullptr, &game_fail::_duration}, {"model_level_param1", nullptr, &game_fail::model_level_param1}, {"fail_type", &game_fail::fail_type, nullptr}, {"steps_num", &game_fail::steps_num, nullptr}};

// Its five fields are the first five of game_complete, in the same order. The later level
// parameters and steps_num are left out.
class game_revive : public ReportRecord<game_revive> {
 public:
  static constexpr const char* kEventKey = "game_revive";
  std::optional<int32_t> mode_level;
  std::optional<std::string> mode_name;
  std::optional<int32_t> mode_level_progress;
  std::optional<int32_t> _duration;
  std::optional<int32_t> model_level_param1;
  static const ReportMember<game_revive> kMembers[5];
};
inline const ReportMember<game_revive> game_revive::kMembers[5] = {{"mode_level", nullptr, &game_revive::mode_level}, {"mode_name", &game_revive::mode_name, nullptr}, {"mode_level_progress", nullptr, &game_revive::mode_level_progress}, {"_duration", nullptr, &game_revive::_duration}, {"model_level_param1", nullptr, &game_revive::model_level_param1}};

// Describes the item by an id and two types, together with the mode and the progress at which it
// was obtained.
class item_get : public ReportRecord<item_get> {
 public:
  static constexpr const char* kEventKey = "item_get";
  std::optional<std::string> mode_name;
  // Separate from item_count below, and both are plain 32-bit numbers. Swapping them in an
  // assignment or in the table would not be caught by the compiler.
  std::optional<int32_t> item_number;
  std::optional<int32_t> item_count;
  std::optional<int32_t> item_id;
  std::optional<int32_t> item_type1;
  std::optional<int32_t> mode_level_progress;
  std::optional<std::string> item_game;
  // Declared after item_game and not beside item_type1; the table keeps that same order.
  std::optional<int32_t> item_type2;
  static const ReportMember<item_get> kMembers[8];
};
inline const ReportMember<item_get> item_get::kMembers[8] = {{"mode_name", &item_get::mode_name, nullptr}, {"item_number", nullptr, &item_get::item_number}, {"item_count", nullptr, &item_get::item_count}, {"item_id", nullptr, &item_get::item_id}, {"item_type1", nullptr, &item_get::item_type1}, {"mode_level_progress", nullptr, &item_get::mode_level_progress}, {"item_game", &item_get::item_game, nullptr}, {"item_type2", nullptr, &item_get::item_type2}};

// Has the same eight fields as item_get. No field states the direction, so the class chosen, and
// with it the key, is what separates spending from gaining.
class item_cost : public ReportRecord<item_cost> {
 public:
  static constexpr const char* kEventKey = "item_cost";
  std::optional<std::string> mode_name;
  std::optional<int32_t> item_number;
  std::optional<int32_t> item_count;
  std::optional<int32_t> item_id;
  std::optional<int32_t> item_type1;
  std::optional<int32_t> mode_level_progress;
  std::optional<std::string> item_game;
  std::optional<int32_t> item_type2;
  static const ReportMember<item_cost> kMembers[8];
};
// Each pointer names item_cost itself. A row copied from item_get without changing the class does
// not compile, because a member pointer of one class does not convert to that of an unrelated one.
inline const ReportMember<item_cost> item_cost::kMembers[8] = {{"mode_name", &item_cost::mode_name, nullptr}, {"item_number", nullptr, &item_cost::item_number}, {"item_count", nullptr, &item_cost::item_count}, {"item_id", nullptr, &item_cost::item_id}, {"item_type1", nullptr, &item_cost::item_type1}, {"mode_level_progress", nullptr, &item_cost::mode_level_progress}, {"item_game", &item_cost::item_game, nullptr}, {"item_type2", nullptr, &item_cost::item_type2}};

// Leaves out the number, count and progress that item_get and item_cost hold, so using several
// items at once cannot be expressed in one record's own fields.
class item_use : public ReportRecord<item_use> {
 public:
  static constexpr const char* kEventKey = "item_use";
  std::optional<std::string> mode_name;
  std::optional<int32_t> item_id;
  std::optional<int32_t> item_type1;
  std::optional<std::string> item_game;
  std::optional<int32_t> item_type2;
  // A third type level that exists in this record alone; item_get and item_cost stop at
  // item_type2.
  std::optional<int32_t> item_type3;
  static const ReportMember<item_use> kMembers[6];
};
inline const ReportMember<item_use> item_use::kMembers[6] = {{"mode_name", &item_use::mode_name, nullptr}, {"item_id", nullptr, &item_use::item_id}, {"item_type1", nullptr, &item_use::item_type1}, {"item_game", &item_use::item_game, nullptr}, {"item_type2", nullptr, &item_use::item_type2}, {"item_type3", nullptr, &item_use::item_type3}};

// First activity record that names its activity, and it can name a parent as well.
class activity_warmup : public ReportRecord<activity_warmup> {
 public:
  static constexpr const char* kEventKey = "activity_warmup";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  // Not present in all activity records: activity_enter, activity_fail and activity_start lack it,
  // so shared code cannot rely on setting it.
  std::optional<std::string> activity_father_name;
  static const ReportMember<activity_warmup> kMembers[3];
};
inline const ReportMember<activity_warmup> activity_warmup::kMembers[3] = {{"mode_name", &activity_warmup::mode_name, nullptr}, {"activity_name", &activity_warmup::activity_name, nullptr}, {"activity_father_name", &activity_warmup::activity_father_name, nullptr}};

// Adds one text parameter to the fields of activity_warmup, placed before the parent name.
class activity_unlock : public ReportRecord<activity_unlock> {
 public:
  static constexpr const char* kEventKey = "activity_unlock";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  std::optional<std::string> activity_param1;
  std::optional<std::string> activity_father_name;
  static const ReportMember<activity_unlock> kMembers[4];
};
inline const ReportMember<activity_unlock> activity_unlock::kMembers[4] = {{"mode_name", &activity_unlock::mode_name, nullptr}, {"activity_name", &activity_unlock::activity_name, nullptr}, {"activity_param1", &activity_unlock::activity_param1, nullptr}, {"activity_father_name", &activity_unlock::activity_father_name, nullptr}};

// Takes two parameters but no parent name, so an activity below another one is identified here by
// activity_name alone.
class activity_enter : public ReportRecord<activity_enter> {
 public:
  static constexpr const char* kEventKey = "activity_enter";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  std::optional<std::string> activity_param1;
  std::optional<std::string> activity_param2;
  static const ReportMember<activity_enter> kMembers[4];
};
inline const ReportMember<activity_enter> activity_enter::kMembers[4] = {{"mode_name", &activity_enter::mode_name, nullptr}, {"activity_name", &activity_enter::activity_name, nullptr}, {"activity_param1", &activity_enter::activity_param1, nullptr}, {"activity_param2", &activity_enter::activity_param2, nullptr}};

// Same fields as activity_enter. A failure reason has no named field, unlike fail_type in
// game_fail.
class activity_fail : public ReportRecord<activity_fail> {
 public:
  static constexpr const char* kEventKey = "activity_fail";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  std::optional<std::string> activity_param1;
  std::optional<std::string> activity_param2;
  static const ReportMember<activity_fail> kMembers[4];
};
inline const ReportMember<activity_fail> activity_fail::kMembers[4] = {{"mode_name", &activity_fail::mode_name, nullptr}, {"activity_name", &activity_fail::activity_name, nullptr}, {"activity_param1", &activity_fail::activity_param1, nullptr}, {"activity_param2", &activity_fail::activity_param2, nullptr}};

// The smallest of the records that name an activity: no parameters, steps or parent.
class activity_start : public ReportRecord<activity_start> {
 public:
  static constexpr const char* kEventKey = "activity_start";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  static const ReportMember<activity_start> kMembers[2];
};
inline const ReportMember<activity_start> activity_start::kMembers[2] = {{"mode_name", &activity_start::mode_name, nullptr}, {"activity_name", &activity_start::activity_name, nullptr}};

// Carries three pairs of steps, old and new, besides three text parameters. Each pair is matched
// by its suffix: none, 2 or 3.
class activity_success : public ReportRecord<activity_success> {
 public:
  static constexpr const char* kEventKey = "activity_success";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  // The steps are plain numbers with no check between old and new, so a caller that moves from
  // step 3 to step 4 sets activity_step_old to 3 and this field to 4.
  std::optional<int32_t> activity_step_new;
  std::optional<int32_t> activity_step_old;
  std::optional<std::string> activity_param1;
  std::optional<int32_t> activity_step_old2;
  std::optional<int32_t> activity_step_old3;
  std::optional<std::string> activity_param2;
  std::optional<std::string> activity_param3;
  // Belongs with activity_step_old2, which stands four fields higher. The members are not grouped
  // by pair, so the suffix and not the position shows which ones go together.
  std::optional<int32_t> activity_step_new2;
  std::optional<int32_t> activity_step_new3;
  std::optional<std::string> activity_father_name;
  static const ReportMember<activity_success> kMembers[12];
};
// Twelve rows, six text and six number. The old and new step rows share one pointer type, so an
// exchanged pair would compile and report the step change backwards.
inline const ReportMember<activity_success> activity_success::kMembers[12] = {{"mode_name", &activity_success::mode_name, nullptr}, {"activity_name", &activity_success::activity_name, nullptr}, {"activity_step_new", nullptr, &activity_success::activity_step_new}, {"activity_step_old", nullptr, &activity_success::activity_step_old}, {"activity_param1", &activity_success::activity_param1, nullptr}, {"activity_step_old2", nullptr, &activity_success::activity_step_old2}, {"activity_step_old3", nullptr, &activity_success::activity_step_old3}, {"activity_param2", &activity_success::activity_param2, nullptr}, {"activity_param3", &activity_success::activity_param3, nullptr}, {"activity_step_new2", nullptr, &activity_success::activity_step_new2}, {"activity_step_new3", nullptr, &activity_success::activity_step_new3}, {"activity_father_name", &activity_success::activity_father_name, nullptr}};

// Has one old step and no new one, so it can say at which step a reward was given but not a move
// between steps.
class activity_reward : public ReportRecord<activity_reward> {
 public:
  static constexpr const char* kEventKey = "activity_reward";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  std::optional<int32_t> activity_step_old;
  std::optional<std::string> activity_param1;
  std::optional<std::string> activity_param2;
  std::optional<std::string> activity_param3;
  std::optional<std::string> activity_father_name;
  static const ReportMember<activity_reward> kMembers[7];
};
inline const ReportMember<activity_reward> activity_reward::kMembers[7] = {{"mode_name", &activity_reward::mode_name, nullptr}, {"activity_name", &activity_reward::activity_name, nullptr}, {"activity_step_old", nullptr, &activity_reward::activity_step_old}, {"activity_param1", &activity_reward::activity_param1, nullptr}, {"activity_param2", &activity_reward::activity_param2, nullptr}, {"activity_param3", &activity_reward::activity_param3, nullptr}, {"activity_father_name", &activity_reward::activity_father_name, nullptr}};

// Holds the same seven fields as activity_reward in the same order. Its step field is again the
// old one; a step after the reset has no field.
class activity_reset : public ReportRecord<activity_reset> {
 public:
  static constexpr const char* kEventKey = "activity_reset";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  std::optional<int32_t> activity_step_old;
  std::optional<std::string> activity_param1;
  std::optional<std::string> activity_param2;
  std::optional<std::string> activity_param3;
  std::optional<std::string> activity_father_name;
  static const ReportMember<activity_reset> kMembers[7];
};
inline const ReportMember<activity_reset> activity_reset::kMembers[7] = {{"mode_name", &activity_reset::mode_name, nullptr}, {"activity_name", &activity_reset::activity_name, nullptr}, {"activity_step_old", nullptr, &activity_reset::activity_step_old}, {"activity_param1", &activity_reset::activity_param1, nullptr}, {"activity_param2", &activity_reset::activity_param2, nullptr}, {"activity_param3", &activity_reset::activity_param3, nullptr}, {"activity_father_name", &activity_reset::activity_father_name, nullptr}};

// Drops the step number and the third parameter that activity_reward and activity_reset have, but
// keeps the parent name.
class activity_complete : public ReportRecord<activity_complete> {
 public:
  static constexpr const char* kEventKey = "activity_complete";
  std::optional<std::string> mode_name;
  std::optional<std::string> activity_name;
  std::optional<std::string> activity_param1;
  std::optional<std::string> activity_param2;
  std::optional<std::string> activity_father_name;
  static const ReportMember<activity_complete> kMembers[5];
};
// All five rows are text and share one pointer type, so the compiler cannot notice a name set
// beside the wrong field. Adding a number such as a step would need the last slot and a bound of
// 6.
inline const ReportMember<activity_complete> activity_complete::kMembers[5] = {{"mode_name", &activity_complete::mode_name, nullptr}, {"activity_name", &activity_complete::activity_name, nullptr}, {"activity_param1", &activity_complete::activity_param1, nullptr}, {"activity_param2", &activity_complete::activity_param2, nullptr}, {"activity_father_name", &activity_complete::activity_father_name, nullptr}};

}  // namespace NUVSDK::NewReport::JsonProperties
