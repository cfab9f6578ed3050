#pragma once
// Numbers of the administration dialogs' texts in the console's table.

#include <cstdint>

namespace travdesk::admin_text {

inline constexpr std::int32_t rights_required = 2290;

// Address directory.
inline constexpr std::int32_t directory_retry = 2150;
inline constexpr std::int32_t directory_confirm_each = 2151;
inline constexpr std::int32_t directory_delete_one = 2152;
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

}  // namespace travdesk::admin_text
