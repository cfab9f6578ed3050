/*
 * Validates names and callsigns character by character through a replaceable letter test. A name
 * starts with a letter and goes on with letters, ASCII digits, spaces or underscores; a callsign
 * must also fit kMaxCallsignLength in UTF-16 units.
 */
#include "core/validation.h"

#include "ansi.h"
#include "charcheck/string_manipulator.h"
#include "text/utf8.h"

#include <utility>

namespace travdesk {

namespace {

bool DefaultLetterTest(std::string_view character) {
    return charcheck::TheStringManipulator().IsCharAlpha(character);
}

LetterTest& CurrentLetterTest() {
    // Initialised once on first use; SetLetterTest replaces it for the rest of the process.
    static LetterTest test = DefaultLetterTest;
    return test;
}

// Only a single-byte '0'..'9' counts, so any multibyte character is never a digit.
bool IsDigit(std::string_view ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

}  // namespace

void SetLetterTest(LetterTest test) {
    // An empty test restores the default, so the current test is never an empty callable.
    CurrentLetterTest() = test ? std::move(test) : LetterTest(DefaultLetterTest);
}

bool StartsWithDigit(std::string_view text) { return !text.empty() && IsDigit(text.substr(0, 1)); }

bool IsValidName(std::string_view text) {
    const auto chars = ansi::Characters(text);
    if (chars.empty() || !CurrentLetterTest()(chars.front())) return false;
    for (std::size_t i = 1; i < chars.size(); ++i) {
        const auto ch = chars[i];
        if (!(CurrentLetterTest()(ch) || IsDigit(ch) || ch == " " || ch == "_")) return false;
    }
    return true;
}

bool IsValidCallsign(std::string_view text) {
    return trv::text::utf16_length(text) <= kMaxCallsignLength && IsValidName(text);
}

}  // namespace travdesk
