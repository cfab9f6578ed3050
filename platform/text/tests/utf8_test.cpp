/*
 * Checks utf16_length on valid and broken text, and that to_utf8 output decodes back to the same
 * code and byte count on both sides of each encoding length boundary.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Length, CountsUtf16CodeUnits) {
    struct row {
        const char* text;
        std::size_t units;
    };
    // "a\xFF" "b" is split so that b is not read as a hex digit. A cut-short E2 82 counts two
    // units, one per byte.
    for (const auto& r : {row{"", 0}, row{"2001 25", 7}, row{"Ñandú", 5}, row{"€5", 2}, row{"\xF0\x9F\x93\xBB", 2},
                          row{"a\xFF" "b", 3}, row{"\xE2\x82", 2}}) {
        EXPECT_EQ(trv::text::utf16_length(r.text), r.units) << r.text;
    }
}

TEST(Utf8Encoding, ReadsBackAsTheSameCharacter) {
    // The values sit on both sides of 80h, 800h and 10000h, where the encoded length changes.
    for (char32_t code : {U'A', char32_t{0x7F}, char32_t{0x80}, char32_t{0xD1}, char32_t{0x7FF}, char32_t{0x800},
                          char32_t{0x20AC}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x1F4FB}}) {
        const std::string encoded = trv::text::to_utf8(code);
        const auto ch = trv::text::decode_utf8(encoded, 0);
        EXPECT_TRUE(ch.valid) << std::hex << static_cast<unsigned>(code);
        EXPECT_EQ(ch.code, code);
        EXPECT_EQ(ch.size, encoded.size());
    }
}

}  // namespace
