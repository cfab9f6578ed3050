/*
 * Checks dl_packet's layout: a 4-byte header with the type in byte 0 and data after it, a CRC span
 * that appends the end marker, a 4-byte minimum for both constructors, and bounds-checked at and
 * set.
 */
#include "radiolink/dl_packet.h"

#include <gtest/gtest.h>

#include <array>

using trv::radiolink::dl_packet;

TEST(DlPacket, HoldsThePayloadFollowedByDleEtx) {
    const std::array<std::uint8_t, 6> payload{0x04, 0x10, 0x01, 0x00, 0xB0, 0x01};
    dl_packet p{std::span<const std::uint8_t>(payload)};
    EXPECT_EQ(p.length(), 6u);
    EXPECT_EQ(p.data_length(), 2u);
    EXPECT_EQ(p.type(), dl_packet::LT);
    EXPECT_EQ(p.data()[0], 0xB0);
    // The CRC span is the 6 payload bytes plus 10h 03h, 8 in all; the 10h at index 1 is not
    // doubled here.
    ASSERT_EQ(p.crc_span().size(), 8u);
    EXPECT_EQ(p.crc_span()[6], 0x10);
    EXPECT_EQ(p.crc_span()[7], 0x03);
}

TEST(DlPacket, FewerThanFourBytesCannotBeCreated) {
    const std::array<std::uint8_t, 3> shortish{1, 2, 3};
    EXPECT_THROW(dl_packet{std::span<const std::uint8_t>(shortish)}, dl_packet::cannot_create);
    EXPECT_THROW(dl_packet{3u}, dl_packet::cannot_create);
    EXPECT_NO_THROW(dl_packet{4u});
}

TEST(DlPacket, HeaderAndDataConstructor) {
    const std::array<std::uint8_t, 2> data{0xB0, 0x01};
    dl_packet p(dl_packet::LT, 0x22, 0x01, 0x00, data);
    EXPECT_EQ(p.length(), 6u);
    EXPECT_EQ(p.at(1), 0x22);
    p.set(1, 0x23);
    EXPECT_EQ(p.at(1), 0x23);
    EXPECT_THROW(p.at(6), std::out_of_range);
}
