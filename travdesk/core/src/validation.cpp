#include "core/validation.h"

#include "ansi.h"

#include <utility>

namespace travdesk {

namespace {

// Letters of the Western code page above 7Fh.
bool IsHighLetter(unsigned char c) {
    switch (c) {
        case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        case 0xAA: case 0xB5: case 0xBA:
            return true;
        default:
            return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

bool DefaultLetterTest(std::string_view character) {
    const auto coded = ansi::Encode(character);
    if (coded.size() != 1 || coded == "?") return false;
    const auto c = static_cast<unsigned char>(coded[0]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && IsHighLetter(c));
}

LetterTest& CurrentLetterTest() {
    static LetterTest test = DefaultLetterTest;
    return test;
}

bool IsDigit(std::string_view ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

}  // namespace

void SetLetterTest(LetterTest test) {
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
    return ansi::Utf16Length(text) <= kMaxCallsignLength && IsValidName(text);
}

}  // namespace travdesk
