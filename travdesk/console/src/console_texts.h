/*
 * These numbers are the keys the console's code passes to its text lookups, such as LoadResString
 * in Help Topics and AskRetry in the individuals list. The values are not contiguous (2004 and
 * 2005, 2030 to 2037 and 2040 to 2047 are not used here), so each constant must be taken as it
 * stands, and a new one must not reuse a number already taken.
 */
#pragma once
// Numbers of the main window's texts in the console's table.

#include <cstdint>

namespace travdesk::console_text {

// Texts from 2001 to 2056 are what the window says at run time: requests in progress, tool tips,
// questions, failures to read and logon states.
inline constexpr std::int32_t multiple_addresses = 2001;
inline constexpr std::int32_t asking_network_info = 2002;
inline constexpr std::int32_t asking_numbering = 2003;
// The tip_ texts are the tool tips of the toolbar buttons and the status bar panels; each one is
// named after the button or panel it explains.
inline constexpr std::int32_t tip_fullscreen = 2006;
inline constexpr std::int32_t tip_disconnect = 2007;
inline constexpr std::int32_t tip_refresh = 2008;
inline constexpr std::int32_t tip_regroup = 2009;
inline constexpr std::int32_t tip_ungroup = 2010;
inline constexpr std::int32_t tip_sendname = 2011;
inline constexpr std::int32_t tip_addressdir = 2012;
inline constexpr std::int32_t tip_version = 2013;
inline constexpr std::int32_t tip_opcon = 2014;
inline constexpr std::int32_t tip_field = 2015;
inline constexpr std::int32_t tip_callsign = 2016;
inline constexpr std::int32_t tip_ident = 2017;
inline constexpr std::int32_t tip_date = 2018;
inline constexpr std::int32_t tip_time = 2019;
// These two are the questions asked before Exit and before a logout.
inline constexpr std::int32_t confirm_exit = 2020;
// These are the captions of the talkgroup tree's two root nodes, which winMain keeps as
// StaticRootCaption and DynamicRootCaption.
inline constexpr std::int32_t static_talkgroups = 2021;
inline constexpr std::int32_t dynamic_talkgroups = 2022;
// These are the prompts shown when a list can't be read; AskRetry uses texts like these to offer a
// retry.
inline constexpr std::int32_t cant_read_static_groups = 2023;
inline constexpr std::int32_t cant_read_dynamic_groups = 2024;
inline constexpr std::int32_t not_a_dynamic_group = 2025;
inline constexpr std::int32_t go_to_talkgroups = 2026;
inline constexpr std::int32_t confirm_logout = 2027;
inline constexpr std::int32_t asking_operating_condition = 2028;
inline constexpr std::int32_t cant_read_individuals = 2029;
inline constexpr std::int32_t no_default_group = 2038;
inline constexpr std::int32_t logged_on = 2039;
// These are the names of the log period's time units.
inline constexpr std::int32_t unit_minutes = 2048;
inline constexpr std::int32_t unit_hours = 2049;
inline constexpr std::int32_t unit_days = 2050;
inline constexpr std::int32_t logged_off = 2051;
inline constexpr std::int32_t logon = 2052;
inline constexpr std::int32_t logout = 2053;
inline constexpr std::int32_t last_updated = 2054;
// These are the two captions of the log data view command, one for each way of showing a log line.
inline constexpr std::int32_t show_log_as_text = 2055;
inline constexpr std::int32_t show_log_as_hex = 2056;

// Texts from 4074 on label the window's own controls (caption, columns, SCADA buttons, send panel
// tips, log pane and tabs), not messages shown at run time.
inline constexpr std::int32_t window_caption = 4074;
inline constexpr std::int32_t column_callsign = 4075;
inline constexpr std::int32_t column_address = 4076;
inline constexpr std::int32_t column_name = 4077;
inline constexpr std::int32_t scada_all_off = 4078;
inline constexpr std::int32_t scada_all_on = 4079;
inline constexpr std::int32_t scada_query_controls = 4080;
inline constexpr std::int32_t scada_query_sensors = 4081;
inline constexpr std::int32_t scada_select = 4082;
// These are the tool tips of the send panel's options and of its message type buttons.
inline constexpr std::int32_t tip_emergency = 4083;
inline constexpr std::int32_t tip_priority = 4084;
inline constexpr std::int32_t tip_dialog = 4085;
inline constexpr std::int32_t tip_seven = 4086;
inline constexpr std::int32_t tip_eight = 4087;
inline constexpr std::int32_t tip_status = 4088;
inline constexpr std::int32_t tip_text = 4089;
inline constexpr std::int32_t tip_call = 4090;
inline constexpr std::int32_t search = 4091;
inline constexpr std::int32_t send = 4092;
inline constexpr std::int32_t tip_log_refresh = 4093;
inline constexpr std::int32_t tip_log_clear = 4094;
inline constexpr std::int32_t tip_log_font = 4095;
inline constexpr std::int32_t column_message_log = 4096;
// These are the log pane's default period and the caption of its see-last control.
inline constexpr std::int32_t default_log_period = 4097;
inline constexpr std::int32_t see_last = 4098;
// These are the captions of the three tabs in the tab pane.
inline constexpr std::int32_t tab_talkgroups = 4099;
inline constexpr std::int32_t tab_individuals = 4100;
inline constexpr std::int32_t tab_scada = 4101;

// Menu captions, named after the menu or item they caption.
inline constexpr std::int32_t mb_system = 4105;
// Each constant from here to the end captions exactly one menu or menu item, so renaming an entry
// here does not change which entry it captions.
inline constexpr std::int32_t mi_log_on_log_off = 4106;
inline constexpr std::int32_t mi_settings = 4107;
inline constexpr std::int32_t mi_password = 4108;
inline constexpr std::int32_t mb_exit = 4109;
inline constexpr std::int32_t mb_radio = 4110;
inline constexpr std::int32_t mi_num_info = 4111;
inline constexpr std::int32_t mi_op_con = 4112;
inline constexpr std::int32_t mi_net_info = 4113;
inline constexpr std::int32_t mi_numbering_diag = 4115;
inline constexpr std::int32_t mb_messaging = 4116;
inline constexpr std::int32_t mi_send_call = 4117;
inline constexpr std::int32_t mi_send_emrg_call = 4118;
inline constexpr std::int32_t mi_send_prior_call = 4119;
inline constexpr std::int32_t mi_send_bcast = 4121;
inline constexpr std::int32_t mi_send_emrg_bcast = 4122;
inline constexpr std::int32_t mi_send_prior_bcast = 4123;
inline constexpr std::int32_t mi_send_status = 4125;
inline constexpr std::int32_t mi_send_text = 4126;
inline constexpr std::int32_t mb_dyn_reg = 4127;
inline constexpr std::int32_t mi_def_dynamic = 4128;
inline constexpr std::int32_t mi_regroup = 4129;
inline constexpr std::int32_t mi_ungroup = 4130;
inline constexpr std::int32_t mi_set_group_name = 4131;
inline constexpr std::int32_t mb_admin = 4132;
inline constexpr std::int32_t mi_user_manager = 4133;
inline constexpr std::int32_t mi_numbering = 4135;
inline constexpr std::int32_t mi_select_numbering = 4136;
inline constexpr std::int32_t mi_address_dir = 4138;
inline constexpr std::int32_t mi_edit_stati = 4139;
inline constexpr std::int32_t mb_view = 4140;
inline constexpr std::int32_t mi_fullscreen = 4141;
inline constexpr std::int32_t mi_log_data_view = 4142;
inline constexpr std::int32_t mb_help = 4143;
inline constexpr std::int32_t mi_help_topix = 4144;
inline constexpr std::int32_t mi_about = 4146;

}  // namespace travdesk::console_text
