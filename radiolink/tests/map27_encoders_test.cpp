/*
 * Checks the MAP27 encoders byte for byte against known answers. It also checks how text is split
 * into single- or multi-segment messages and cut, and the order in which argument errors are
 * thrown. Expected and actual bytes are compared as hex strings, so a failure prints both messages
 * readably. The bit-writing helpers are tested too: put_bits writes up to eight bits at any
 * offset, counting from the top bit of byte 0, and put_field writes wider fields most significant
 * bit first.
 */
#include "bit_packing.h"
#include "radiolink/map27_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace trv::radiolink;

namespace {

// Each encoder is wrapped in a lambda so it runs inside the test loop, next to the exact bytes it
// must return.
struct encoder_case {
    const char* name;
    std::function<map27_bytes()> encode;
    map27_bytes expected;
};

// Each byte becomes two upper-case hex digits and a space; buf holds those three characters and
// the terminating NUL.
std::string hex(const map27_bytes& bytes) {
    std::string out;
    char buf[4];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    return out;
}

const std::vector<encoder_case>& known_answers() {
    // Built once on first use. encode_status(200, 9000, 37) shows the masking: 200 (C8) becomes
    // 48, 9000 (2328) becomes 0328 and 37 becomes 05. Gateway calls go to prefix 0 and ident 1FA5
    // (8101) for PSTN or 1FA6 for PABX. Digits are packed two per byte, with * as B, # as C and F
    // as padding. The low nibble of byte 4 counts the digit bytes: 2 for three digits, 4 for
    // seven.
    static const std::vector<encoder_case> cases = {
        {"query numbering", [] { return encode_radio_query(1); }, {0xB0, 0x01}},
        {"status", [] { return encode_status(1, 1234, 5); }, {0x80, 0x01, 0x04, 0xD2, 0x00, 0x05}},
        {"status masks prefix, ident and code", [] { return encode_status(200, 9000, 37); },
         {0x80, 0x48, 0x03, 0x28, 0x00, 0x05}},
        {"text 7-bit", [] { return encode_text(1, 1234, "HELLO", false); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xB7, 0x48, 0x45, 0x4C, 0x4C, 0x4F}},
        {"call", [] { return encode_call(1, 1234, false, false, true); }, {0xA4, 0x01, 0x04, 0xD2, 0x00, 0x08}},
        {"call with priority, no replies", [] { return encode_call(1, 1234, false, true, false); },
         {0xA4, 0x01, 0x04, 0xD2, 0x00, 0x20}},
        {"emergency call with replies", [] { return encode_call(1, 1234, true, false, true); },
         {0xA5, 0x01, 0x04, 0xD2, 0x00, 0x00}},
        {"emergency call ignores priority", [] { return encode_call(1, 1234, true, true, true); },
         {0xA5, 0x01, 0x04, 0xD2, 0x00, 0x00}},
        {"PSTN seven digits", [] { return encode_call_x(ctPSTN, "0123456", false, true, true); },
         {0xA4, 0x00, 0x1F, 0xA5, 0x14, 0x01, 0x23, 0x45, 0x6F, 0x00}},
        {"PABX three digits", [] { return encode_call_x(ctPABX, "123", false, false, true); },
         {0xA4, 0x00, 0x1F, 0xA6, 0x12, 0x12, 0x3F, 0x08}},
        {"PSTN star and hash", [] { return encode_call_x(ctPSTN, "*#1", false, true, true); },
         {0xA4, 0x00, 0x1F, 0xA5, 0x12, 0xBC, 0x1F, 0x00}},
        {"regroup position 1", [] { return encode_regroup(1, 1234, 0, 1, 4000); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xE1, 0x22, 0x08, 0x40, 0x0B, 0xE8, 0x00}},
        {"regroup position 9", [] { return encode_regroup(1, 1234, 8, 1, 4000); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xE1, 0x22, 0x88, 0x40, 0x0B, 0xE8, 0x00}},
        {"regroup position 16", [] { return encode_regroup(1, 1234, 15, 1, 4000); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xE1, 0x22, 0x88, 0x5C, 0x0B, 0xE8, 0x00}},
        {"regroup position 0 wraps to 16", [] { return encode_regroup(1, 1234, -1, 1, 4000); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xE1, 0x22, 0x88, 0x5C, 0x0B, 0xE8, 0x00}},
        {"ungroup position 1", [] { return encode_regroup(1, 1234, 0, 0, 0); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xE1, 0x22, 0x08, 0x40, 0x00, 0x00, 0x00}},
        {"group name A at position 1", [] { return encode_group_name(1, 1234, 0, "A", false); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xE5, 0x16, 0x14, 0x21, 0x04}},
        {"group name AB at position 3", [] { return encode_group_name(1, 1234, 2, "AB", false); },
         {0x81, 0x01, 0x04, 0xD2, 0x00, 0xE4, 0x1D, 0x14, 0x45, 0x06, 0x10}},
        {"cancel", [] { return encode_cancel(1, 1234); }, {0xA6, 0x01, 0x04, 0xD2, 0x08}},
        {"disconnect", [] { return encode_disconnect(0, 8101); }, {0x86, 0x00, 0x1F, 0xA5, 0x07}},
        {"off hook on", [] { return encode_off_hook(true); }, {0xB2, 0x02}},
        {"off hook off", [] { return encode_off_hook(false); }, {0xB2, 0x00}},
        {"transmit on", [] { return encode_transmit(true); }, {0xB2, 0x03}},
        {"transmit off keeps off hook", [] { return encode_transmit(false); }, {0xB2, 0x02}},
    };
    return cases;
}

}  // namespace

TEST(Map27Encoders, KnownAnswers) {
    // Each lambda runs once, in list order.
    for (const auto& c : known_answers()) EXPECT_EQ(hex(c.encode()), hex(c.expected)) << c.name;
}

TEST(Map27Encoders, TextSegmentsAndCuts) {
    struct text_case {
        std::size_t length;
        bool eight_bit;
        std::uint8_t type;
        std::size_t sent;
    };
    // Eight-bit text stays a single segment up to 22 bytes and seven-bit text up to 25. Longer
    // text becomes multi-segment and is cut to 88 or 100 bytes. Six bytes precede the text: type,
    // prefix, two ident bytes, a zero byte and the coding byte.
    const text_case cases[] = {
        {22, true, msg_sst, 22}, {23, true, msg_mst, 23}, {100, true, msg_mst, 88},
        {25, false, msg_sst, 25}, {26, false, msg_mst, 26}, {120, false, msg_mst, 100},
    };
    for (const auto& c : cases) {
        const auto m = encode_text(1, 1234, std::string(c.length, 'x'), c.eight_bit);
        EXPECT_EQ(m[0], c.type) << c.length;
        EXPECT_EQ(m[5], c.eight_bit ? 0xF7 : 0xB7) << c.length;
        EXPECT_EQ(m.size(), c.sent + 6) << c.length;
    }
    // Empty text yields no message at all, not a bare header.
    EXPECT_TRUE(encode_text(1, 1234, "", false).empty());
    // Bytes above 7Fh go as they are: one character per byte.
    EXPECT_EQ(encode_text(1, 1, "\xC9", true).back(), 0xC9);
}

TEST(Map27Encoders, GatewayDigitCounts) {
    // Thirty digits pack into 15 bytes, so byte 4 reaches 1F and the message is 21 bytes long; 31
    // digits are refused below.
    EXPECT_EQ(encode_call_x(ctPSTN, std::string(30, '9'), false, false, true).size(), 15u + 6u);
    EXPECT_EQ(encode_call_x(ctPSTN, std::string(30, '9'), false, false, true)[4], 0x1F);
}

TEST(Map27Encoders, LongGroupNameIsCutTo14) {
    // Sixteen letters are cut to fourteen; only the size and bytes 5 and 6 are checked.
    const auto m = encode_group_name(1, 1234, 0, "ABCDEFGHIJKLMNOP", false);
    EXPECT_EQ(m.size(), 22u);
    EXPECT_EQ(m[5], 0xE0);
    EXPECT_EQ(m[6], 113);
}

TEST(Map27Encoders, ArgumentErrorsInTheirOrder) {
    // Digit count first, then the call type, then each digit.
    EXPECT_THROW(encode_call_x(ctPSTN, "", false, false, true), incorrect_ext_number);
    EXPECT_THROW(encode_call_x(ctPSTN, "12", false, false, true), incorrect_ext_number);
    EXPECT_THROW(encode_call_x(ctPSTN, std::string(31, '1'), false, false, true), incorrect_ext_number);
    // Type 3 is invalid, yet two digits fail first because the digit count is checked before the
    // type.
    EXPECT_THROW(encode_call_x(3, "12", false, false, true), incorrect_ext_number);
    EXPECT_THROW(encode_call_x(ctPSTN, "12A", false, false, true), incorrect_ext_number);
    // With a valid count the type is checked before the digits, so 12A with type 3 still reports
    // the call type.
    EXPECT_THROW(encode_call_x(3, "123", false, false, true), incorrect_call_type);
    EXPECT_THROW(encode_call_x(3, "12A", false, false, true), incorrect_call_type);
    EXPECT_THROW(encode_call_x(0, "123", false, false, true), incorrect_call_type);
    // An empty name throws only when the last argument is false.
    EXPECT_THROW(encode_group_name(1, 1234, 0, "", false), zero_group_name);
    EXPECT_NO_THROW(encode_group_name(1, 1234, 0, "", true));
}

TEST(BitPacking, PutBitsRefusesWhatDoesNotFit) {
    std::uint8_t buf[2] = {0, 0};
    // A call that writes nothing returns 0. That happens for zero bits, more than eight bits, a
    // field ending past the buffer (bit 9 plus 8 bits needs 17 of 16) or an empty span, and the
    // buffer stays untouched.
    EXPECT_EQ(put_bits(buf, 0, 0xFF, 0), 0u);
    EXPECT_EQ(put_bits(buf, 0, 0xFF, 9), 0u);
    EXPECT_EQ(put_bits(buf, 9, 0xFF, 8), 0u);
    EXPECT_EQ(put_bits({}, 0, 0xFF, 1), 0u);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], 0);
    EXPECT_EQ(put_bits(buf, 8, 0xFF, 8), 8u);
    EXPECT_EQ(buf[1], 0xFF);
}

TEST(BitPacking, PutBitsAcrossAByteKeepsNeighbours) {
    std::uint8_t buf[3] = {0xFF, 0x00, 0xFF};
    // 1010 goes into bits 6 to 9, most significant first: byte 0's two low bits become 10 and byte
    // 1's two top bits become 10. All other bits keep their values.
    EXPECT_EQ(put_bits(buf, 6, 0b1010, 4), 4u);
    EXPECT_EQ(buf[0], 0xFE);  // 1111 1110: bits 6-7 get 10
    EXPECT_EQ(buf[1], 0x80);  // bits 8-9 get 10
    EXPECT_EQ(buf[2], 0xFF);
}

TEST(BitPacking, PutFieldWritesMostSignificantFirst) {
    std::uint8_t buf[5] = {};
    EXPECT_EQ(put_field(buf, 3, 0x1ABCD, 17), 17u);
    // 000 1 1010 1011 1100 1101 0000...
    EXPECT_EQ(buf[0], 0x1A);
    EXPECT_EQ(buf[1], 0xBC);
    EXPECT_EQ(buf[2], 0xD0);
    // Unlike put_bits, put_field accepts up to 32 bits; all ones from bit 0 fill bytes 0 to 3.
    EXPECT_EQ(put_field(buf, 0, 0xFFFFFFFFu, 32), 32u);
    EXPECT_EQ(buf[3], 0xFF);
}
