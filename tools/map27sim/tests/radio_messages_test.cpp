/*
 * Tests how the simulator classifies what the control sends and how it describes messages for the
 * log. kind_of_request decides by the first byte, and for B0 and B2 also by the second.
 * describe_message gives the hex bytes followed by a short summary in parentheses.
 */
#include "map27sim/hex.h"
#include "map27sim/radio_messages.h"

#include <gtest/gtest.h>

using namespace trv::map27sim;

TEST(RadioMessages, RequestsAreRecognisedByTheirType) {
    struct kind_case {
        bytes message;
        std::optional<request_kind> kind;
    };
    // B0 maps to numbering, condition or network only with 01, 03 or 04 after it, and B2 maps to
    // answer-call only with 02. Both 81 and 82 count as short data, and both A4 and A5 as calls.
    // Unknown types, a bare B0 and an empty message have no kind.
    const kind_case cases[] = {
        {{0xB0, 0x01}, request_kind::numbering},
        {{0xB0, 0x03}, request_kind::condition},
        {{0xB0, 0x04}, request_kind::network},
        {{0xB0, 0x02}, std::nullopt},
        {{0xB0}, std::nullopt},
        {{0x80, 0x01, 0x04, 0xD2, 0x00, 0x05}, request_kind::status},
        {{0x81, 0x01, 0x04, 0xD2, 0x00, 0xB7, 0x41}, request_kind::short_data},
        {{0x82, 0x01, 0x04, 0xD2, 0x00, 0xB7, 0x41}, request_kind::short_data},
        {{0xA4, 0x01, 0x04, 0xD2, 0x00, 0x08}, request_kind::call},
        {{0xA5, 0x00, 0x1F, 0xA5, 0x12, 0x12, 0x3F, 0x00}, request_kind::call},
        {{0xB2, 0x02}, request_kind::answer_call},
        {{0xB2, 0x03}, std::nullopt},
        {{0xA6, 0x01, 0x04, 0xD2, 0x08}, request_kind::cancel},
        {{0x86, 0x01, 0x04, 0xD2, 0x07}, request_kind::disconnect},
        {{0x90}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(kind_of_request(c.message), c.kind) << to_hex(c.message);
    EXPECT_EQ(request_kind_named("short-data"), request_kind::short_data);
    // Names use the hyphenated form exactly as help lists them.
    EXPECT_EQ(request_kind_named("shortdata"), std::nullopt);
}

TEST(RadioMessages, DescriptionsNameTheMessage) {
    // Bytes 04 D2 make ident 1234, shown after the prefix as 1/1234.
    EXPECT_EQ(describe_message({0x80, 0x01, 0x04, 0xD2, 0x00, 0x05}), "80 01 04 D2 00 05  (status 1/1234 5)");
    EXPECT_EQ(describe_message({0x81, 0x01, 0x04, 0xD2, 0x00, 0xB7, 0xC8, 0x49}),
              "81 01 04 D2 00 B7 C8 49  (short data 1/1234 \"HI\")");
    EXPECT_EQ(describe_message({0xC0, 0x01, 0x04, 0xD2, 0x00, 0x00}), "C0 01 04 D2 00 00  (ack 1/1234 0)");
    EXPECT_EQ(describe_message({0x90}), "90  (unknown)");
    // An empty message gives an empty hex part, so the line starts with the two separating spaces.
    EXPECT_EQ(describe_message({}), "  (unknown)");
}
