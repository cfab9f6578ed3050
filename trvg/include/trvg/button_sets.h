#pragma once
// The message window's codes: icon classes, button sets, default choices and
// the result of each button, as the callers pass and expect them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace trvg {

// nClass
inline constexpr int class_stop = 16;
inline constexpr int class_question = 32;
inline constexpr int class_warning = 48;
inline constexpr int class_information = 64;

// nButtons
inline constexpr int buttons_ok = 0;
inline constexpr int buttons_ok_cancel = 1;
inline constexpr int buttons_abort_retry_ignore = 2;
inline constexpr int buttons_yes_no_cancel = 3;
inline constexpr int buttons_yes_no = 4;
inline constexpr int buttons_retry_cancel = 5;

// nDef
inline constexpr int default_first = 0;
inline constexpr int default_second = 256;
inline constexpr int default_third = 512;

// Results of the window
inline constexpr int result_ok = 1;
inline constexpr int result_cancel = 2;
inline constexpr int result_abort = 3;
inline constexpr int result_retry = 4;
inline constexpr int result_ignore = 5;
inline constexpr int result_yes = 6;
inline constexpr int result_no = 7;

// Text ids of the seven captions.
inline constexpr std::int32_t caption_ok = 2;
inline constexpr std::int32_t caption_cancel = 3;
inline constexpr std::int32_t caption_yes = 4;
inline constexpr std::int32_t caption_no = 5;
inline constexpr std::int32_t caption_abort = 6;
inline constexpr std::int32_t caption_retry = 7;
inline constexpr std::int32_t caption_ignore = 8;
inline constexpr std::int32_t first_caption = caption_ok;
inline constexpr std::int32_t last_caption = caption_ignore;

// Which of ReasonIcon(0..3) a class shows.
enum class reason_icon { stop = 0, warning = 1, information = 2, question = 3 };
reason_icon icon_of_class(int nClass) noexcept;

struct button_spec {
    int slot;  // 1 to 3: cmdButton(slot - 1)
    std::string_view tag;
    std::int32_t caption_id;
};

// The buttons of a set in the order the set lists them; empty for an unknown set.
std::span<const button_spec> buttons_of_set(int nButtons) noexcept;
// The slot that Escape presses, or none.
std::optional<int> cancel_slot_of_set(int nButtons) noexcept;
// The position (1, 2, 3) in the set's list of the default button, or none.
std::optional<int> default_position(int nDef) noexcept;
// The window's result for the tag of the button that closed it.
std::optional<int> result_of_tag(std::string_view tag) noexcept;

}  // namespace trvg
