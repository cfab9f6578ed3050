/*
 * Tests split_command, which breaks a console line into words and marks quoted texts, and
 * quote_text, which writes a text back in a form split_command reads back unchanged. The cases
 * cover blanks, escapes, every byte value and the malformed quotes that must throw
 * bad_command_line.
 */
#include "map27sim/command_line.h"

#include <gtest/gtest.h>

using trv::map27sim::bad_command_line;
using trv::map27sim::command_word;
using trv::map27sim::quote_text;
using trv::map27sim::split_command;

TEST(CommandLine, SplitsWordsAndQuotedTexts) {
    struct split_case {
        const char* line;
        std::vector<command_word> words;
    };
    // Shows that blanks and a trailing carriage return are dropped, "" is an empty quoted word
    // rather than no word, and \xNN with two hex digits gives any byte, including zero.
    const split_case cases[] = {
        {"", {}},
        {"  Connect  ", {{"Connect", false}}},
        {"SendStatus 1 1234 5", {{"SendStatus", false}, {"1", false}, {"1234", false}, {"5", false}}},
        {"SendText 1 1234 \"HI there\" 0",
         {{"SendText", false}, {"1", false}, {"1234", false}, {"HI there", true}, {"0", false}}},
        {"t \"a\\\"b\\\\c\"", {{"t", false}, {"a\"b\\c", true}}},
        {"t \"\\x41\\xc9\\x00\"", {{"t", false}, {std::string("A\xC9\0", 3), true}}},
        {"t \"\"", {{"t", false}, {"", true}}},
        {"port /dev/pts/3\r", {{"port", false}, {"/dev/pts/3", false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_command(c.line), c.words) << c.line;
}

TEST(CommandLine, RefusesBrokenTexts) {
    // An unterminated quote, an unknown escape, a one-digit \x, a quote touching a word on either
    // side, and a backslash at the end are all refused.
    for (const char* line : {"t \"open", "t \"bad \\q\"", "t \"\\x4\"", "t \"a\"b", "t a\"b\"", "t \"ends with \\"})
        EXPECT_THROW(split_command(line), bad_command_line) << line;
}

TEST(CommandLine, QuotedTextsReadBackAsTheyWere) {
    EXPECT_EQ(quote_text("HELLO"), "\"HELLO\"");
    EXPECT_EQ(quote_text("say \"hi\"\\"), "\"say \\\"hi\\\"\\\\\"");
    // Control bytes and 0x7F come out as \xNN with uppercase hex digits.
    EXPECT_EQ(quote_text(std::string("a\n\x01\x7F", 4)), "\"a\\x0A\\x01\\x7F\"");
    EXPECT_EQ(quote_text("\xC3\xA9"), "\"\xC3\xA9\"");  // UTF-8 stays as it is
    std::string all_bytes;
    for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
    // A round trip through every byte value from 0 to 255 must give the same text back.
    const auto words = split_command("x " + quote_text(all_bytes));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].text, all_bytes);
}
