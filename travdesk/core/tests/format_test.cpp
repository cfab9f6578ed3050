/*
 * Checks that FormatMsg fills two-digit #NN placeholders from a list of arguments and expands
 * backslash escapes. It also checks that LogTextView turns text into hex bytes, but only in the
 * exact "hex" mode. All FormatCase rows run through one parameterized test, and each row carries
 * its name, the template, the arguments and the expected output.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using travdesk::FormatArg;
using travdesk::FormatMsg;
using travdesk::LogTextView;

struct FormatCase {
    const char* name;
    std::string tmpl;
    std::vector<FormatArg> args;
    std::string expected;
};

// Builds the arguments "a1" to "aN", so placeholder #NN picks "aNN" exactly when N is at least NN,
// as the two #99 rows check.
std::vector<FormatArg> Numbered(int count) {
    std::vector<FormatArg> args;
    for (int i = 1; i <= count; ++i) args.emplace_back("a" + std::to_string(i));
    return args;
}

// Googletest finds this overload when it prints a parameter, so a failing row is reported by its
// name instead of its raw fields.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatMsgTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatMsgTable, FillsPlaceholdersAndExpandsEscapes) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatMsg(c.tmpl, c.args), c.expected);
}

// A placeholder needs two digits and an existing argument, or it stays as written, and ##01 keeps
// the first hash. The escape \n becomes CR LF, and an unknown or trailing backslash escape is
// dropped, so \#01 leaves only 01. Inserted argument text is not scanned again.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMsgTable,
    testing::Values(
        FormatCase{"StartupError", "Error: #01. Can't initialize: #02.", {"Out of memory", "Prompt"},
                   "Error: Out of memory. Can't initialize: Prompt."},
        FormatCase{"NoArguments", "#01", {}, "#01"},
        FormatCase{"ThirdOfTwo", "x#03y", {"a", "b"}, "x#03y"},
        FormatCase{"MoreArgumentsThanPlaceholders", "#02!", {"a", "b", "c"}, "b!"},
        FormatCase{"Zero", "#00", {"a"}, "#00"},
        FormatCase{"DoubleHash", "##01", {"a"}, "#a"},
        FormatCase{"SingleDigitAtEnd", "n=#1", {"a"}, "n=#1"},
        FormatCase{"DigitAndLetter", "#1x", {"a"}, "#1x"},
        FormatCase{"HashAtEnd", "50#", {"a"}, "50#"},
        FormatCase{"Ninety-nine", "[#99]", Numbered(99), "[a99]"},
        FormatCase{"NinetyNineOfNinetyEight", "[#99]", Numbered(98), "[#99]"},
        FormatCase{"First", "#01#10", Numbered(10), "a1a10"},
        FormatCase{"NoValueArgument", "<#01>", {FormatArg()}, "<>"},
        FormatCase{"NumberArgument", "Status #01 out.", {5}, "Status 5 out."},
        FormatCase{"NegativeNumber", "#01", {-32768}, "-32768"},
        FormatCase{"NewLine", "a\\nb", {}, "a\r\nb"},
        FormatCase{"Tab", "a\\tb", {}, "a\tb"},
        FormatCase{"Backslash", "a\\\\b", {}, "a\\b"},
        FormatCase{"BackslashesThenN", "\\\\n", {}, "\\n"},
        FormatCase{"UnknownEscape", "a\\qb", {}, "ab"},
        FormatCase{"UpperCaseN", "a\\Nb", {}, "ab"},
        FormatCase{"TrailingBackslash", "ab\\", {}, "ab"},
        FormatCase{"EscapeBeforeHash", "\\#01", {"a"}, "01"},
        FormatCase{"InsertedNotRescanned", "#01#02", {"#02\\n", "z"}, "#02\\nz"},
        FormatCase{"PlainText", "no marks at all", {"a"}, "no marks at all"},
        FormatCase{"Empty", "", {"a"}, ""},
        FormatCase{"Utf8Kept", "é#01ñ", {"ü"}, "éüñ"}),
    [](const testing::TestParamInfo<FormatCase>& param) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // is dropped: "Ninety-nine" becomes "Ninetynine".
        std::string name;
        for (char ch : std::string(param.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// Each character becomes one byte of a single-byte code page: é gives E9, € gives 80, and a
// character the page lacks comes out as 3F.
TEST(LogTextView, HexModeGivesTwoDigitsAndABlankPerAnsiCharacter) {
    EXPECT_EQ(LogTextView("AB", "hex"), "41 42 ");
    EXPECT_EQ(LogTextView("é", "hex"), "E9 ");
    EXPECT_EQ(LogTextView("\n€", "hex"), "0A 80 ");
    EXPECT_EQ(LogTextView("漢", "hex"), "3F ");  // not in the page
    EXPECT_EQ(LogTextView("", "hex"), "");
}

TEST(LogTextView, AnyOtherModeKeepsTheText) {
    // Only the exact lowercase "hex" switches modes; upper case, an empty mode and a trailing
    // blank all return the text unchanged.
    for (const char* mode : {"text", "HEX", "", "hex "}) EXPECT_EQ(LogTextView("AB é", mode), "AB é") << mode;
}

}  // namespace
