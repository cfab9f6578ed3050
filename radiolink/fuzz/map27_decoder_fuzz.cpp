// Any byte string from the radio decodes or is ignored; never a crash.
#include "map27_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto m = trv::radiolink::decode_map27({data, size});
    if (m && m->message == trv::radiolink::WM_MAP27_TEXT) {
        const auto& r = std::get<trv::radiolink::text_record>(m->record);
        if (r.text.empty() || r.text.size() >= size) __builtin_trap();
    }
    return 0;
}
