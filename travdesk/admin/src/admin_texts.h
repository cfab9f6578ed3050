/*
 * Each constant is an id passed to LoadResString, and usually then to FormatMsg. The number picks
 * the table entry, and the arguments a caller passes must match that entry's placeholders.
 * Renumbering a constant changes what every caller shows without touching the table. The constants
 * are grouped by the dialog that uses them. Within a group, a run of consecutive ids can stand for
 * a whole range, with only its ends named.
 */
#pragma once
// Numbers of the administration dialogs' texts in the console's table.

#include <cstdint>

namespace travdesk::admin_text {

// Shared by every dialog.
inline constexpr std::int32_t rights_required = 2290;

// Numbering.
inline constexpr std::int32_t confirm_numbering_change = 1000;
inline constexpr std::int32_t log_on_again = 2000;
inline constexpr std::int32_t cvn_model_missing = 2120;
inline constexpr std::int32_t cvn_fleet_counts = 2121;
inline constexpr std::int32_t cvn_value_not_shown = 2122;
inline constexpr std::int32_t cvn_value_replaced = 2123;
inline constexpr std::int32_t confirm_fleet_delete = 2170;
// Texts 2171 to 2176 are CheckPlanEntry's refusals, in the order it tests: name, kind, both
// prefixes, fleet number with base ident, fleet size with maximum ident, and digits. Only the
// first failing test is reported.
inline constexpr std::int32_t plan_name_missing = 2171;
inline constexpr std::int32_t plan_kind_missing = 2172;
inline constexpr std::int32_t plan_prefix_invalid = 2173;
inline constexpr std::int32_t plan_fleet_number_invalid = 2174;
inline constexpr std::int32_t plan_fleet_size_invalid = 2175;
inline constexpr std::int32_t plan_digits_missing = 2176;
inline constexpr std::int32_t unit_fleet_name = 2177;
inline constexpr std::int32_t group_fleet_name = 2178;
inline constexpr std::int32_t ask_group_fleet_size = 2179;
inline constexpr std::int32_t fleet_entry_gone = 2180;
inline constexpr std::int32_t diagnostics = 2220;
inline constexpr std::int32_t cvn_caption = 4016;
inline constexpr std::int32_t cvn_save = 4017;
// CountCvnFleets and the fpp and mep fields belong with these texts. The four model names must
// stay consecutive, because only the first is named.
inline constexpr std::int32_t cvn_model_first = 4018;  // to 4021, in model order
inline constexpr std::int32_t cvn_cancel = 4022;
inline constexpr std::int32_t cvn_fpp = 4023;
inline constexpr std::int32_t cvn_mep = 4024;
inline constexpr std::int32_t cvn_model = 4025;
// Caption, buttons and caution text of the selection dialog, which chooses between the set, CVN
// and MPT1343 numbering.
inline constexpr std::int32_t select_caption = 4026;
inline constexpr std::int32_t select_set = 4027;
inline constexpr std::int32_t select_cvn = 4028;
inline constexpr std::int32_t select_mpt1343 = 4029;
inline constexpr std::int32_t select_cancel = 4030;
inline constexpr std::int32_t select_caution = 4031;
inline constexpr std::int32_t diagnostics_caption = 4032;
inline constexpr std::int32_t hide = 4033;
// Texts 4034 to 4056 label the fleet plan editor. The run skips 4046.
inline constexpr std::int32_t plan_caption = 4034;
inline constexpr std::int32_t plan_groups = 4035;
inline constexpr std::int32_t plan_units = 4036;
inline constexpr std::int32_t plan_ask_groups = 4037;
inline constexpr std::int32_t plan_ask_units = 4038;
inline constexpr std::int32_t plan_delete = 4039;
inline constexpr std::int32_t plan_undo = 4040;
inline constexpr std::int32_t plan_close = 4041;
inline constexpr std::int32_t plan_save = 4042;
inline constexpr std::int32_t plan_new = 4043;
// These are the two digit choices. PlanValues stores choice 0 as 2 digits and choice 1 as 3, and
// CheckPlanEntry refuses any other choice with text 2176.
inline constexpr std::int32_t plan_two_digits = 4044;
inline constexpr std::int32_t plan_three_digits = 4045;
inline constexpr std::int32_t plan_fleet_type = 4047;
inline constexpr std::int32_t plan_comments = 4048;
inline constexpr std::int32_t plan_fleet_size = 4049;
inline constexpr std::int32_t plan_fleet_number = 4050;
// The MPT1343 and MPT1327 prefix fields are kept 200 apart by ShownPrefix1343 and
// DerivedPrefix1327.
inline constexpr std::int32_t plan_prefix1343 = 4051;
inline constexpr std::int32_t plan_max_ident = 4052;
inline constexpr std::int32_t plan_base_ident = 4053;
inline constexpr std::int32_t plan_prefix1327 = 4054;
inline constexpr std::int32_t plan_digits = 4055;
inline constexpr std::int32_t plan_fleet_name = 4056;

// Address directory.
inline constexpr std::int32_t directory_retry = 2150;
// Asked once when two or more addresses are to be deleted. A "no" removes them all without asking
// for each.
inline constexpr std::int32_t directory_confirm_each = 2151;
// Formatted with the address's callsign and asked before that address is dropped.
inline constexpr std::int32_t directory_delete_one = 2152;
// Formatted with the callsign. The message is shown and that address is left in place.
inline constexpr std::int32_t directory_in_regrouping = 2153;
inline constexpr std::int32_t directory_caption = 4147;
inline constexpr std::int32_t directory_close = 4148;
inline constexpr std::int32_t directory_delete = 4149;
inline constexpr std::int32_t directory_edit = 4150;
inline constexpr std::int32_t directory_add_talkgroup = 4151;
inline constexpr std::int32_t directory_add_individual = 4152;
inline constexpr std::int32_t directory_callsign_header = 4153;
inline constexpr std::int32_t directory_address_header = 4154;
inline constexpr std::int32_t directory_look_for = 4155;

// Address record editor.
inline constexpr std::int32_t editor_bad_callsign = 2130;
inline constexpr std::int32_t editor_add_individual_caption = 2131;
inline constexpr std::int32_t editor_add = 2132;
inline constexpr std::int32_t editor_add_talkgroup_caption = 2133;
inline constexpr std::int32_t editor_update = 2134;
inline constexpr std::int32_t editor_record_gone = 2135;
inline constexpr std::int32_t editor_edit_individual_caption = 2136;
inline constexpr std::int32_t editor_edit_talkgroup_caption = 2137;
inline constexpr std::int32_t editor_bad_name = 2138;
// The sixteen position texts take 4180 to 4195, ending just below editor_dynamic.
inline constexpr std::int32_t editor_first_position = 4180;  // "1" to "16" follow
inline constexpr std::int32_t editor_dynamic = 4196;
inline constexpr std::int32_t editor_cancel = 4197;
inline constexpr std::int32_t editor_note = 4198;
inline constexpr std::int32_t editor_position = 4199;
inline constexpr std::int32_t editor_name = 4200;
inline constexpr std::int32_t editor_address = 4201;
inline constexpr std::int32_t editor_callsign = 4202;

// Status-message code editor.
inline constexpr std::int32_t status_same_duty_codes = 2250;
// These status-code editor texts have no caller among the code here, so no placeholders can be
// read from use.
inline constexpr std::int32_t status_confirm_delete = 2251;
inline constexpr std::int32_t status_caption = 4057;
inline constexpr std::int32_t status_delete = 4058;
inline constexpr std::int32_t status_edit = 4059;
inline constexpr std::int32_t status_set = 4060;
inline constexpr std::int32_t status_close = 4061;
inline constexpr std::int32_t status_duty_frame = 4062;
inline constexpr std::int32_t status_enabled = 4063;
inline constexpr std::int32_t status_apply = 4064;
inline constexpr std::int32_t status_off_duty = 4065;
inline constexpr std::int32_t status_on_duty = 4066;
inline constexpr std::int32_t status_code_header = 4067;
inline constexpr std::int32_t status_incoming_header = 4068;
inline constexpr std::int32_t status_outgoing_header = 4069;
inline constexpr std::int32_t status_out_text = 4070;
inline constexpr std::int32_t status_in_text = 4071;
inline constexpr std::int32_t status_code_label = 4072;
inline constexpr std::int32_t status_list_label = 4073;

// Accounts and station: user manager, settings, own password, About.
inline constexpr std::int32_t about_caption = 2100;
// Receives four arguments in order: the title, the legal notice, text 2102 and the company name.
// Its CR LF breaks are turned into LF before display.
inline constexpr std::int32_t about_title = 2101;
inline constexpr std::int32_t about_credit = 2102;
// Receives the major number, the minor padded to two digits and the revision padded to four.
inline constexpr std::int32_t about_version = 2103;
inline constexpr std::int32_t about_description = 2104;
inline constexpr std::int32_t about_disclaimer = 2105;
// Shown when no system information tool is registered or when launching it fails.
inline constexpr std::int32_t about_no_sysinfo = 2106;
// Formatted with the application's name as its only argument.
inline constexpr std::int32_t about_legal_notice = 2107;  // the version record's legal notice
inline constexpr std::int32_t passwords_differ = 2230;
inline constexpr std::int32_t password_changed = 2231;
inline constexpr std::int32_t select_port = 2240;
inline constexpr std::int32_t select_file = 2241;
inline constexpr std::int32_t users_group = 2256;
inline constexpr std::int32_t user_updated = 2260;
inline constexpr std::int32_t confirm_delete_user = 2261;
inline constexpr std::int32_t user_deleted = 2262;
inline constexpr std::int32_t yes = 2263;
inline constexpr std::int32_t no = 2264;
inline constexpr std::int32_t users_found = 2265;
inline constexpr std::int32_t user_added = 2266;
inline constexpr std::int32_t confirm_reset_password = 2267;
inline constexpr std::int32_t password_reset = 2268;
inline constexpr std::int32_t confirm_unlog = 2269;
inline constexpr std::int32_t user_unlogged = 2270;
inline constexpr std::int32_t about_form = 4000;          // 4000 to 4006: the About box's first texts
inline constexpr std::int32_t about_ok = 4001;
inline constexpr std::int32_t about_sysinfo = 4002;
inline constexpr std::int32_t about_description_label = 4003;
inline constexpr std::int32_t about_title_label = 4004;
inline constexpr std::int32_t about_version_label = 4005;
inline constexpr std::int32_t about_disclaimer_label = 4006;
inline constexpr std::int32_t password_caption = 4007;
inline constexpr std::int32_t password_change = 4008;
inline constexpr std::int32_t password_cancel = 4009;
// The numbering runs opposite to the boxes: box 2 takes 4010 and box 0 takes 4012.
inline constexpr std::int32_t password_box_2 = 4010;      // initial contents of the three boxes
inline constexpr std::int32_t password_box_1 = 4011;
inline constexpr std::int32_t password_box_0 = 4012;
inline constexpr std::int32_t verify_new_password = 4013;
inline constexpr std::int32_t new_password = 4014;
inline constexpr std::int32_t old_password = 4015;
inline constexpr std::int32_t settings_caption = 4162;
inline constexpr std::int32_t printf_escapes = 4163;
inline constexpr std::int32_t beep_notify = 4164;
inline constexpr std::int32_t rate_1200 = 4165;
inline constexpr std::int32_t rate_9600 = 4166;
inline constexpr std::int32_t port_com1 = 4167;           // 4167 to 4170: COM1 to COM4
// COM2 and COM3 are 4168 and 4169, which have no names of their own here.
inline constexpr std::int32_t port_com4 = 4170;
inline constexpr std::int32_t select_system_file = 4171;
inline constexpr std::int32_t select_database_file = 4172;
inline constexpr std::int32_t settings_cancel = 4173;
inline constexpr std::int32_t settings_save = 4174;
inline constexpr std::int32_t bit_rate_label = 4175;
inline constexpr std::int32_t port_label = 4176;
inline constexpr std::int32_t database_file_label = 4177;
inline constexpr std::int32_t system_file_label = 4178;
// Texts 4203 to 4225 label the user manager's window, controls and list columns. The status and
// confirmation messages it shows are 2256 and 2260 to 2270.
inline constexpr std::int32_t users_caption = 4203;
inline constexpr std::int32_t allow_dr = 4204;
inline constexpr std::int32_t reset_password = 4205;
inline constexpr std::int32_t apply = 4206;
inline constexpr std::int32_t close_details = 4207;
inline constexpr std::int32_t clear_fields = 4208;
inline constexpr std::int32_t add_user = 4209;
inline constexpr std::int32_t member_of_label = 4210;
inline constexpr std::int32_t verify_password_label = 4211;
inline constexpr std::int32_t password_label = 4212;
inline constexpr std::int32_t callsign_label = 4213;
inline constexpr std::int32_t user_name_label = 4214;
inline constexpr std::int32_t modify = 4215;
inline constexpr std::int32_t delete_user = 4216;
inline constexpr std::int32_t new_user = 4217;
inline constexpr std::int32_t find = 4218;
inline constexpr std::int32_t unlog = 4219;
inline constexpr std::int32_t column_user_name = 4220;
inline constexpr std::int32_t column_callsign = 4221;
inline constexpr std::int32_t column_logged_on = 4222;
inline constexpr std::int32_t column_member_of = 4223;
inline constexpr std::int32_t column_regrouping = 4224;
inline constexpr std::int32_t look_for_label = 4225;

}  // namespace travdesk::admin_text
