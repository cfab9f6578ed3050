/*
 * Names the numbers under which the radio agent's texts sit in the console's text table, read
 * through LoadResString, and declares two helpers that the agent's handlers share. A name only
 * fixes which number a handler asks for. The words themselves live in the table, so changing a
 * number here changes the text shown everywhere that name is used: the call window, the status bar
 * and the error prompt.
 */
#pragma once
// Numbers of the radio agent's texts in the console's table, and the small
// helpers its handlers share.

#include "agent/agent_errors.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace travdesk::agent_text {

inline constexpr std::int32_t default_app_name = 2062;
inline constexpr std::int32_t default_port = 2064;
inline constexpr std::int32_t regroup_busy = 2065;
inline constexpr std::int32_t sending_regroup = 2066;
inline constexpr std::int32_t sending_group_name = 2067;
inline constexpr std::int32_t status_busy = 2068;
inline constexpr std::int32_t sending_status = 2069;
inline constexpr std::int32_t text_busy = 2070;
inline constexpr std::int32_t sending_text = 2071;
inline constexpr std::int32_t call_busy = 2072;
inline constexpr std::int32_t outgoing_emergency_call = 2073;
inline constexpr std::int32_t outgoing_call = 2074;
inline constexpr std::int32_t voice = 2075;
inline constexpr std::int32_t emergency_kind = 2076;
inline constexpr std::int32_t pstn_call = 2077;
inline constexpr std::int32_t pabx_call = 2078;

// These texts serve the call window's handlers for button captions, log lines and the window
// caption; ready and network_info go to the main window's status bar instead.
inline constexpr std::int32_t cancel = 2190;
inline constexpr std::int32_t answer = 2191;
inline constexpr std::int32_t cleared = 2192;
inline constexpr std::int32_t emergency_caption = 2197;
inline constexpr std::int32_t hungup = 2199;
inline constexpr std::int32_t connected = 2200;
inline constexpr std::int32_t sending = 2201;
inline constexpr std::int32_t message_failed = 2202;
inline constexpr std::int32_t regrouping = 2203;
inline constexpr std::int32_t regrouping_failed = 2204;
inline constexpr std::int32_t network_info = 2205;
inline constexpr std::int32_t ready = 2206;
inline constexpr std::int32_t calling = 2207;
inline constexpr std::int32_t call_failed = 2208;
inline constexpr std::int32_t transmitting = 2209;
inline constexpr std::int32_t transmit = 2210;
inline constexpr std::int32_t incoming_call = 2211;
inline constexpr std::int32_t incoming_pstn_call = 2212;
inline constexpr std::int32_t incoming_pabx_call = 2213;
inline constexpr std::int32_t incoming_sys_wide_call = 2214;

// These are captions set when the window is built: LoadFormTexts sets the first three, and the
// window itself sets close_caption.
inline constexpr std::int32_t window_caption = 4156;
inline constexpr std::int32_t ptt_caption = 4157;
inline constexpr std::int32_t close_caption = 4158;
inline constexpr std::int32_t answer_caption = 4161;

}  // namespace travdesk::agent_text

namespace travdesk {
// Only declared, so this header needs nothing of the state's definition.
struct StartupState;
}

namespace travdesk::agent_detail {

// Shows a text with the program's prompt, when there is one.
void ShowError(const StartupState& state, const std::string& text);

// The text without blanks at either end.
std::string TrimBlanks(std::string_view s);

}  // namespace travdesk::agent_detail
