#pragma once
// The seven button captions of the message window, loaded once by the
// library's start procedure and fixed for the rest of the process.

#include <array>
#include <cstdint>
#include <string>

namespace trv {
class IStringSource;
}

namespace trvg {

class button_captions {
public:
    // Texts 2 to 8 of the source; its errors (a missing text) pass through.
    static button_captions load(trv::IStringSource& source);

    // id: caption_ok .. caption_ignore (button_sets.h).
    const std::string& text(std::int32_t id) const;

private:
    std::array<std::string, 7> texts_;
};

// The captions of the user's language: from the satellite of the prefix
// "TRVG" when there is one, else from the library's own table.
button_captions load_library_captions();

// The captions of this process; runs the start procedure on first use.
const button_captions& module_captions();

}  // namespace trvg
