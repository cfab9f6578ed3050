/*
 * Tests the serial framing: encode_frame writes the three start bytes, the payload with each 10h
 * doubled, 10h 03h and a two-byte CRC, low byte first. frame_reader.feed takes the wire one byte
 * at a time and returns a packet only once a whole frame with a matching CRC has arrived. Known
 * frames pin the exact wire bytes, and a reader table covers noise, restarts, bad escapes, bad
 * CRCs and overlong input.
 */
#include "radiolink/frame_codec.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using namespace trv::radiolink;
using bytes = std::vector<std::uint8_t>;

namespace {

dl_packet packet(const bytes& payload) { return dl_packet{std::span<const std::uint8_t>(payload)}; }

bytes payload_of(const dl_packet& p) { return {p.payload().begin(), p.payload().end()}; }

// Collects every packet feed returns, so a test sees all frames a stream yields and nothing
// partial.
std::vector<bytes> read_all(const bytes& stream) {
    frame_reader reader;
    std::vector<bytes> frames;
    for (std::uint8_t b : stream)
        if (auto p = reader.feed(b)) frames.push_back(payload_of(*p));
    return frames;
}

bytes cat(std::initializer_list<bytes> parts) {
    bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

bytes wire(const bytes& payload) { return encode_frame(packet(payload)); }

// The CRC trailer of a payload, low byte first.
bytes crc_of(const bytes& payload) {
    // frame_crc needs a packet of at least 4 bytes, so a shorter payload is replaced by four
    // zeros; the result is split low byte first, the order it has on the wire.
    const auto crc = frame_crc(packet(payload.size() >= 4 ? payload : bytes{0, 0, 0, 0}));
    return {static_cast<std::uint8_t>(crc & 0xFF), static_cast<std::uint8_t>(crc >> 8)};
}

}  // namespace

TEST(Crc16, CheckValueOfTheDigitsOneToNine) {
    const std::string digits = "123456789";
    // A check value over the ASCII digits fixes polynomial, start value and bit order at once.
    EXPECT_EQ(crc16({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()}), 0xB4C8);
}

template <class P>
std::string case_name(const ::testing::TestParamInfo<P>& tp) {
    return tp.param.name;
}

struct known_frame {
    const char* name;
    bytes payload;
    bytes wire;
};

class KnownFrames : public ::testing::TestWithParam<known_frame> {};

TEST_P(KnownFrames, EncodeAndReadBack) {
    const auto& k = GetParam();
    EXPECT_EQ(wire(k.payload), k.wire);
    EXPECT_EQ(read_all(k.wire), std::vector<bytes>{k.payload});
}

INSTANTIATE_TEST_SUITE_P(Map27, KnownFrames, ::testing::Values(
    known_frame{"Lr", {0x01, 0xFF, 0x01, 0x01},
                {0x16, 0x10, 0x02, 0x01, 0xFF, 0x01, 0x01, 0x10, 0x03, 0xF7, 0xDC}},
    known_frame{"LrN1of40", {0x01, 0x40, 0x01, 0x01},
                {0x16, 0x10, 0x02, 0x01, 0x40, 0x01, 0x01, 0x10, 0x03, 0xE2, 0x07}},
    known_frame{"La", {0x02, 0x01, 0x01, 0x00},
                {0x16, 0x10, 0x02, 0x02, 0x01, 0x01, 0x00, 0x10, 0x03, 0x8F, 0xFB}},
    known_frame{"LtWithDoubledDle", {0x04, 0x10, 0x01, 0x00, 0xB0, 0x01},
                {0x16, 0x10, 0x02, 0x04, 0x10, 0x10, 0x01, 0x00, 0xB0, 0x01, 0x10, 0x03, 0x94, 0xD6}}),
    case_name<known_frame>);

TEST(FrameWriter, ACrcByteOf10hIsNotDoubled) {
    // Scans all 65536 values of bytes 1 and 2 for the first payload whose CRC contains 10h; the
    // wire is then 3 start bytes, 4 payload bytes plus one per doubled 10h among them, 2 end bytes
    // and exactly 2 CRC bytes, so the trailer is not escaped.
    for (unsigned n = 0; n < 0x10000; ++n) {
        const bytes payload{0x04, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0x00};
        const auto crc = crc_of(payload);
        if (crc[0] != 0x10 && crc[1] != 0x10) continue;
        const auto w = wire(payload);
        const std::size_t doubled = (payload[1] == 0x10) + (payload[2] == 0x10);
        ASSERT_EQ(w.size(), 3 + 4 + doubled + 2 + 2);
        EXPECT_EQ(bytes(w.end() - 2, w.end()), crc);
        EXPECT_EQ(read_all(w), std::vector<bytes>{payload});
        return;
    }
    FAIL() << "no payload with a 10h CRC byte";
}

TEST(FrameCodec, EveryByteValueRoundTrips) {
    // Bytes 4 to 259 take every value from 00h to FFh, so escaping and unescaping are exercised
    // for each one.
    bytes payload(4 + 256);
    payload[0] = 0x04;
    std::iota(payload.begin() + 4, payload.end(), 0);
    EXPECT_EQ(read_all(wire(payload)), std::vector<bytes>{payload});
}

struct reader_case {
    const char* name;
    bytes stream;
    std::vector<bytes> frames;
};

class FrameReaderTable : public ::testing::TestWithParam<reader_case> {};

TEST_P(FrameReaderTable, YieldsTheseFrames) {
    EXPECT_EQ(read_all(GetParam().stream), GetParam().frames);
}

const bytes lr{0x01, 0xFF, 0x01, 0x01};
const bytes la{0x02, 0x01, 0x01, 0x00};
// A radio LT with N(S) 16h carrying status 2 from prefix 1, ident 1040: a 16h,
// later a doubled 10h, then an 02h.
const bytes lt_status{0x04, 0x16, 0x01, 0x00, 0x80, 0x01, 0x04, 0x10, 0x00, 0x02};
const bytes start{0x16, 0x10, 0x02};

bytes long_run(std::size_t n) { return bytes(n, 0x41); }

// 16h, 02h and 03h without a preceding 10h are data. A 10h followed by anything but 10h or 03h, a
// wrong CRC, or a payload under 4 bytes discards the frame, and the following frame is still read.
// The two long runs sit on either side of the reader's buffer size.
INSTANTIATE_TEST_SUITE_P(Map27, FrameReaderTable, ::testing::Values(
    reader_case{"OneFrame", wire(lr), {lr}},
    reader_case{"TwoFramesBackToBack", cat({wire(lr), wire(la)}), {lr, la}},
    reader_case{"NoiseBeforeAFrame", cat({{0x00, 0x16, 0x03, 0x10, 0x10, 0x41}, wire(la)}), {la}},
    reader_case{"SynInPayloadThenDoubledDleThenStxIsData", wire(lt_status), {lt_status}},
    reader_case{"FramingBytesWithoutDleAreData", wire({0x04, 0x03, 0x02, 0x16, 0x16, 0x03}),
                {{0x04, 0x03, 0x02, 0x16, 0x16, 0x03}}},
    reader_case{"StartInsidePayloadRestartsTheFrame", cat({start, {0x04, 0x05}, wire(la)}), {la}},
    reader_case{"DleThenOtherByteDiscards",
                cat({start, {0x01, 0xFF, 0x10, 0x05, 0x01, 0x01, 0x10, 0x03}, crc_of(lr), wire(la)}), {la}},
    reader_case{"DleStxWithoutSynDiscards",
                cat({start, {0x01, 0xFF, 0x10, 0x02, 0x01, 0x01, 0x10, 0x03}, crc_of(lr), wire(la)}), {la}},
    reader_case{"WrongCrc", cat({start, lr, {0x10, 0x03, 0xF7, 0xDD}, wire(la)}), {la}},
    reader_case{"ThreeBytePayload", cat({start, {0x02, 0x01, 0x01, 0x10, 0x03, 0x00, 0x00}, wire(la)}), {la}},
    reader_case{"OverlongCollectionRestartsAtTheBufferStart",
                cat({start, long_run(8199), la, {0x10, 0x03}, crc_of(la)}), {la}},
    reader_case{"DleEtxAcrossTheBufferEnd",
                cat({start, long_run(8198), {0x10, 0x03, 0x00, 0x00}, wire(lr)}), {lr}}),
    case_name<reader_case>);

TEST(FrameReader, AFailedReadAbandonsAFrameAwaitingItsCrc) {
    frame_reader reader;
    const auto w = wire(lr);
    // Feeds everything but the two CRC bytes; after read_failed those bytes must not complete the
    // frame, and the next whole frame is still recognised.
    for (std::size_t i = 0; i + 2 < w.size(); ++i) EXPECT_FALSE(reader.feed(w[i]));
    reader.read_failed();
    EXPECT_FALSE(reader.feed(w[w.size() - 2]));
    EXPECT_FALSE(reader.feed(w[w.size() - 1]));
    std::optional<dl_packet> got;
    for (std::uint8_t b : wire(la)) got = reader.feed(b);
    ASSERT_TRUE(got);
    EXPECT_EQ(payload_of(*got), la);
}
