/*
 * Checks decode_map27 on raw byte messages: each known type must come back as a window message
 * whose id, wparam and lparam carry the fields as the table shows, and short or unknown messages
 * must give nothing. Short data messages carry a text_record and numbering messages a
 * numbering_record in the message's record variant. Each row's name is streamed into every
 * assertion, so a failing row names itself.
 */
#include "map27_decoder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace trv::radiolink;

namespace {

// One row: the raw bytes and the id, wparam and lparam the decoder must produce from them.
struct decode_case {
    const char* name;
    std::vector<std::uint8_t> message;
    std::uint32_t id;
    std::uint32_t wparam;
    std::uint32_t lparam;
};

// std::get throws std::bad_variant_access when the record holds another alternative, so a wrong
// record kind fails the test by exception.
text_record text_of(const window_message& m) { return std::get<text_record>(m.record); }

}  // namespace

TEST(Map27Decoder, PackedMessagesAsTable) {
    // In the first row, lparam 0x04D20105 holds ident bytes 04 D2 in the top half, then prefix 01
    // and status 05 in the low byte. Status keeps prefix bit 7, but ack and incoming-call rows
    // clear it (81 becomes 01). For acks, clears and progress reports, wparam puts the last byte
    // above the type, as 0x09E0 for type E0 with reason 09.
    const decode_case cases[] = {
        {"status", {0x80, 0x01, 0x04, 0xD2, 0x00, 0x05}, WM_MAP27_STATUS, 0, 0x04D20105},
        {"status keeps prefix bit 7", {0x80, 0x81, 0x04, 0xD2, 0x00, 0x05}, WM_MAP27_STATUS, 0, 0x04D28105},
        {"status after two extension bytes", {0x80, 0x01, 0x04, 0xD2, 0x12, 0x33, 0x44, 0x07}, WM_MAP27_STATUS, 0,
         0x04D20107},
        {"operating condition", {0xB2, 0x07, 0x1F, 0x03}, WM_MAP27_OPERATING_CONDITION, 0, 0x00031F07},
        {"ack masks prefix", {0xC0, 0x81, 0x04, 0xD2, 0x00, 0x00}, WM_MAP27_ACK, 0x00C0, 0x04D20001},
        {"in progress", {0xD0, 0x01, 0x04, 0xD2, 0x00, 0x02}, WM_MAP27_ACK, 0x02D0, 0x04D20001},
        {"failure with extension", {0xE0, 0x01, 0x04, 0xD2, 0x12, 0, 0, 0x09}, WM_MAP27_ACK, 0x09E0, 0x04D20001},
        {"cleared by disconnect", {0x86, 0x01, 0x04, 0xD2, 0x00, 0x07}, WM_MAP27_CLEARED, 0x0786, 0},
        {"cleared by cancel", {0xA6, 0x01, 0x04, 0xD2, 0x00, 0x08}, WM_MAP27_CLEARED, 0x08A6, 0},
        {"protocol error", {0xB4, 0x05}, WM_MAP27_PROTOCOL_ERROR, 5, 0},
        {"setup progress", {0xC4, 0x01, 0x04, 0xD2, 0x00, 0x01}, WM_MAP27_SETUP_PROGRESS, 0x01C4, 0},
        {"setup in progress", {0xD4, 0x01, 0x04, 0xD2, 0x00, 0x02}, WM_MAP27_SETUP_PROGRESS, 0x02D4, 0},
        {"setup failed", {0xE4, 0x01, 0x04, 0xD2, 0x00, 0x03}, WM_MAP27_SETUP_PROGRESS, 0x03E4, 0},
        {"receive progress", {0xC5, 0x01, 0x04, 0xD2, 0x00, 0x00}, WM_MAP27_RECEIVE_PROGRESS, 0x00C5, 0},
        {"receive failed", {0xE5, 0x01, 0x04, 0xD2, 0x00, 0x04}, WM_MAP27_RECEIVE_PROGRESS, 0x04E5, 0},
        {"incoming call", {0xA4, 0x01, 0x04, 0xD2, 0x00, 0x08}, WM_MAP27_INCOMING_CALL, 0x08A4, 0x04D20001},
        {"emergency call", {0xA5, 0x81, 0x1F, 0xFF, 0x00, 0x00}, WM_MAP27_INCOMING_CALL, 0x00A5, 0x1FFF0001},
        {"network info", {0xB5, 0x00, 0x10, 0x81, 0x23}, WM_MAP27_NETWORK_INFO, 0, 0x81230010},
    };
    for (const auto& c : cases) {
        const auto m = decode_map27(c.message);
        // ASSERT stops at the first row that decodes to nothing, before m is dereferenced.
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->message, c.id) << c.name;
        EXPECT_EQ(m->wparam, c.wparam) << c.name;
        EXPECT_EQ(m->lparam, c.lparam) << c.name;
    }
}

TEST(Map27Decoder, IgnoresUnknownAndShortMessages) {
    // Each input is a byte or a field short of a form the table decodes, or has an unlisted type
    // such as 0x90; the B1 entry is NumberingRecord's message without its last byte.
    const std::vector<std::vector<std::uint8_t>> ignored = {
        {},
        {0x90, 0x01, 0x02, 0x03, 0x04, 0x05},
        {0x80, 0x01, 0x04, 0xD2, 0x00},
        {0x80, 0x01, 0x04, 0xD2, 0x12, 0x00, 0x00},  // two extension bytes, no status
        {0x80, 0x01},
        {0x81, 0x01, 0x04, 0xD2, 0x00, 0xB7},  // short data without a text byte
        {0xB1, 0x01, 0x04, 0xD2, 0x03, 0xE8, 0x05, 0xDB, 0x80, 0x64, 0x00},
        {0xB2, 0x07, 0x1F},
        {0xB4},
        {0xB5, 0x00, 0x10, 0x81},
        {0xC0, 0x01, 0x04, 0xD2},
        {0xA4, 0x01, 0x04, 0xD2, 0x00},
    };
    for (const auto& m : ignored) EXPECT_FALSE(decode_map27(m)) << m.size() << " bytes";
}

TEST(Map27Decoder, ShortDataTexts) {
    struct text_case {
        const char* name;
        std::vector<std::uint8_t> message;
        std::string text;
    };
    // Coding B7 clears bit 7 of each byte, so C8 49 reads HI; F7 keeps the bytes; F3 shifts the
    // last byte right by four, so F0 becomes 0F. After extension byte 11, one byte (99) is skipped
    // before the coding byte.
    const text_case cases[] = {
        {"seven-bit clears the top bit", {0x81, 0x01, 0x04, 0xD2, 0x00, 0xB7, 0xC8, 0x49}, "HI"},
        {"eight-bit keeps bytes", {0x81, 0x01, 0x04, 0xD2, 0x00, 0xF7, 0xC8, 0x49}, "\xC8\x49"},
        {"several segments", {0x82, 0x01, 0x04, 0xD2, 0x00, 0xF7, 0x41}, "A"},
        {"coding F3 shifts the last byte by 4", {0x81, 0x01, 0x04, 0xD2, 0x00, 0xF3, 0x41, 0xF0}, "A\x0F"},
        {"after extension bytes", {0x81, 0x01, 0x04, 0xD2, 0x11, 0x99, 0xB7, 0x4F, 0x4B}, "OK"},
    };
    for (const auto& c : cases) {
        const auto m = decode_map27(c.message);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->message, WM_MAP27_TEXT) << c.name;
        const auto r = text_of(*m);
        EXPECT_EQ(r.text, c.text) << c.name;
        // length() is one more than the character count, so HI gives three.
        EXPECT_EQ(r.length(), c.text.size() + 1) << c.name;
        EXPECT_EQ(r.prefix, 1) << c.name;
        EXPECT_EQ(r.ident, 1234) << c.name;
    }
}

TEST(Map27Decoder, NumberingRecord) {
    // Four big-endian words follow the ident: 03E8 is 1000, 05DB is 1499, 8064 is 100 with bit 15
    // set, and 00C7 is 199. In both cases the first flag follows bit 15 of the third word, the
    // second flag follows bit 15 of the first word, and the values are read without that bit.
    const auto m = decode_map27({{0xB1, 0x01, 0x04, 0xD2, 0x03, 0xE8, 0x05, 0xDB, 0x80, 0x64, 0x00, 0xC7}});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->message, WM_MAP27_NUMBERING);
    const numbering_record expected{1, 1234, 1000, 1499, 100, 199, true, false};
    EXPECT_EQ(std::get<numbering_record>(m->record), expected);

    // Here the prefix 0x81 and ident 0xFFFF come back unmasked.
    const auto flipped = decode_map27({{0xB1, 0x81, 0xFF, 0xFF, 0x80, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}});
    ASSERT_TRUE(flipped);
    const numbering_record other{0x81, 0xFFFF, 1, 2, 3, 4, false, true};
    EXPECT_EQ(std::get<numbering_record>(flipped->record), other);
}
