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
inline constexpr std::int32_t cvn_model_first = 4018;  // to 4021, in model order
inline constexpr std::int32_t cvn_cancel = 4022;
inline constexpr std::int32_t cvn_fpp = 4023;
inline constexpr std::int32_t cvn_mep = 4024;
inline constexpr std::int32_t cvn_model = 4025;
inline constexpr std::int32_t select_caption = 4026;
inline constexpr std::int32_t select_set = 4027;
inline constexpr std::int32_t select_cvn = 4028;
inline constexpr std::int32_t select_mpt1343 = 4029;
inline constexpr std::int32_t select_cancel = 4030;
inline constexpr std::int32_t select_caution = 4031;
inline constexpr std::int32_t diagnostics_caption = 4032;
inline constexpr std::int32_t hide = 4033;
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
inline constexpr std::int32_t plan_two_digits = 4044;
inline constexpr std::int32_t plan_three_digits = 4045;
inline constexpr std::int32_t plan_fleet_type = 4047;
inline constexpr std::int32_t plan_comments = 4048;
inline constexpr std::int32_t plan_fleet_size = 4049;
inline constexpr std::int32_t plan_fleet_number = 4050;
inline constexpr std::int32_t plan_prefix1343 = 4051;
inline constexpr std::int32_t plan_max_ident = 4052;
inline constexpr std::int32_t plan_base_ident = 4053;
inline constexpr std::int32_t plan_prefix1327 = 4054;
inline constexpr std::int32_t plan_digits = 4055;
inline constexpr std::int32_t plan_fleet_name = 4056;

}  // namespace travdesk::admin_text
