// Any byte stream through the frame reader: no crash, and every frame it yields
// holds at least 4 bytes and carries a valid CRC.

#include "radiolink/frame_codec.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trv::radiolink;
    frame_reader reader;
    for (std::size_t i = 0; i < size; ++i) {
        // A byte 0xFF after 0xFE 0xFE stands for a failed read.
        if (i >= 2 && data[i] == 0xFF && data[i - 1] == 0xFE && data[i - 2] == 0xFE) reader.read_failed();
        auto frame = reader.feed(data[i]);
        if (!frame) continue;
        if (frame->length() < 4) std::abort();
        // The frame ends on its CRC's high byte: the two bytes just fed must
        // be the CRC of what was yielded.
        if (i < 1 || frame_crc(*frame) != (data[i - 1] | data[i] << 8)) std::abort();
        // Encoding the frame again and reading it back must give the same frame.
        frame_reader again;
        std::optional<dl_packet> echo;
        for (std::uint8_t b : encode_frame(*frame)) echo = again.feed(b);
        if (!echo || echo->length() != frame->length() ||
            !std::equal(echo->payload().begin(), echo->payload().end(), frame->payload().begin()))
            std::abort();
    }
    return 0;
}
