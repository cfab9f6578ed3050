/*
 * Maps the message window's integer codes to concrete choices: which icon a class shows, which
 * buttons a set puts in which slots, and which slot Escape presses. It also gives the list
 * position that a default choice names and the result code for a clicked button's tag. The window
 * combines buttons_of_set, cancel_slot_of_set and default_position, and the prompt turns the
 * stored tag back into a result with result_of_tag. Every lookup is a switch or a scan of a fixed
 * constexpr table.
 */
#include "trvg/button_sets.h"

#include <array>

namespace trvg {

namespace {

// OK alone sits in the middle slot 2, not in slot 1.
constexpr button_spec ok_only[] = {{2, "ok", caption_ok}};
constexpr button_spec ok_cancel[] = {{1, "ok", caption_ok}, {3, "cancel", caption_cancel}};
constexpr button_spec abort_retry_ignore[] = {
    {1, "abort", caption_abort}, {2, "retry", caption_retry}, {3, "ignore", caption_ignore}};
constexpr button_spec yes_no_cancel[] = {
    {1, "yes", caption_yes}, {2, "no", caption_no}, {3, "cancel", caption_cancel}};
// Yes and No take the outer slots 1 and 3, so slot 2 stays empty.
constexpr button_spec yes_no[] = {{1, "yes", caption_yes}, {3, "no", caption_no}};
constexpr button_spec retry_cancel[] = {{1, "retry", caption_retry}, {2, "cancel", caption_cancel}};

struct tag_result {
    std::string_view tag;
    int result;
};
// Tags are matched exactly and case-sensitively; a tag not listed, including the empty one, gives
// no result.
constexpr std::array<tag_result, 7> results{{
    {"ok", result_ok},
    {"cancel", result_cancel},
    {"abort", result_abort},
    {"retry", result_retry},
    {"ignore", result_ignore},
    {"yes", result_yes},
    {"no", result_no},
}};

}  // namespace

reason_icon icon_of_class(int nClass) noexcept
{
    switch (nClass) {
    case class_stop: return reason_icon::stop;
    case class_question: return reason_icon::question;
    case class_warning: return reason_icon::warning;
    // Any other class, 0 and combined values such as 17 included, shows the information icon.
    default: return reason_icon::information;
    }
}

std::span<const button_spec> buttons_of_set(int nButtons) noexcept
{
    switch (nButtons) {
    case buttons_ok: return ok_only;
    case buttons_ok_cancel: return ok_cancel;
    case buttons_abort_retry_ignore: return abort_retry_ignore;
    case buttons_yes_no_cancel: return yes_no_cancel;
    case buttons_yes_no: return yes_no;
    case buttons_retry_cancel: return retry_cancel;
    // An unknown set gives an empty span, so the window shows no buttons at all.
    default: return {};
    }
}

std::optional<int> cancel_slot_of_set(int nButtons) noexcept
{
    switch (nButtons) {
    case buttons_ok_cancel:
    case buttons_yes_no_cancel: return 3;
    case buttons_retry_cancel: return 2;
    default: return std::nullopt;
    }
}

// This is a position in the set's list, not a slot; the window maps it to a slot through the list
// order.
std::optional<int> default_position(int nDef) noexcept
{
    switch (nDef) {
    case default_first: return 1;
    case default_second: return 2;
    case default_third: return 3;
    default: return std::nullopt;
    }
}

std::optional<int> result_of_tag(std::string_view tag) noexcept
{
    for (const auto& r : results)
        if (r.tag == tag)
            return r.result;
    return std::nullopt;
}

}  // namespace trvg
