#pragma once
// Numbers of the administration dialogs' texts in the console's table.

#include <cstdint>

namespace travdesk::admin_text {

inline constexpr std::int32_t rights_required = 2290;

// Accounts and station: user manager, settings, own password, About.
inline constexpr std::int32_t about_caption = 2100;
inline constexpr std::int32_t about_title = 2101;
inline constexpr std::int32_t about_credit = 2102;
inline constexpr std::int32_t about_version = 2103;
inline constexpr std::int32_t about_description = 2104;
inline constexpr std::int32_t about_disclaimer = 2105;
inline constexpr std::int32_t about_no_sysinfo = 2106;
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
inline constexpr std::int32_t port_com4 = 4170;
inline constexpr std::int32_t select_system_file = 4171;
inline constexpr std::int32_t select_database_file = 4172;
inline constexpr std::int32_t settings_cancel = 4173;
inline constexpr std::int32_t settings_save = 4174;
inline constexpr std::int32_t bit_rate_label = 4175;
inline constexpr std::int32_t port_label = 4176;
inline constexpr std::int32_t database_file_label = 4177;
inline constexpr std::int32_t system_file_label = 4178;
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
