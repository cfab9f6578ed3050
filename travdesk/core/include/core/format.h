#pragma once
// The console's one formatter for numbered texts with #NN placeholders and
// \n, \t, \\ escapes, and the log's text/hex rendering.

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace travdesk {

// One value of an argument list, kept in its ordinary text form; a default
// one is "no value" and inserts nothing.
class FormatArg {
public:
    FormatArg() = default;
    FormatArg(std::string_view text) : text_(text) {}
    FormatArg(const char* text) : text_(text ? text : "") {}
    FormatArg(const std::string& text) : text_(text) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T number) : text_(std::to_string(number)) {}

    const std::string& text() const noexcept { return text_; }

private:
    std::string text_;
};

std::string FormatMsg(std::string_view tmpl, std::span<const FormatArg> args);
std::string FormatMsg(std::string_view tmpl, std::initializer_list<FormatArg> args);

// "hex": each character's ANSI code as two upper-case hex digits and a blank;
// any other mode gives the text unchanged.
std::string LogTextView(std::string_view text, std::string_view mode);

}  // namespace travdesk
