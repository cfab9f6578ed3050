#pragma once
// Whether a character is a letter of the user's ANSI code page; the console's
// name and callsign checks use it to require a leading letter.

#include <string_view>

namespace trv::text {
class code_page;
}

namespace charcheck {

class IStringManipulator {
public:
    virtual ~IStringManipulator() = default;
    // Only the first character of the UTF-8 text counts; never fails.
    virtual bool IsCharAlpha(std::string_view c) const = 0;
};

class StringManipulator final : public IStringManipulator {
public:
    // The user's ANSI code page, as it is when the object is made.
    StringManipulator();
    explicit StringManipulator(const trv::text::code_page& page) noexcept : page_(&page) {}

    bool IsCharAlpha(std::string_view c) const override;

private:
    const trv::text::code_page* page_;
};

// The process's one object, made on first use; it holds no state, so it may
// be called from any thread.
const StringManipulator& TheStringManipulator();

}  // namespace charcheck
