#include "charcheck/string_manipulator.h"

#include "text/code_page.h"
#include "text/utf8.h"

namespace charcheck {

StringManipulator::StringManipulator() : page_(&trv::text::ansi_code_page()) {}

bool StringManipulator::IsCharAlpha(std::string_view c) const
{
    if (c.empty())
        return false;
    // The first UTF-16 unit only: a character beyond the Basic Multilingual
    // Plane starts with a surrogate half, which no code page holds.
    const auto first = trv::text::decode_utf8(c, 0);
    if (!first.valid)
        return false;
    const char byte = page_->from_unicode(first.code);
    return page_->is_letter(static_cast<unsigned char>(byte));
}

const StringManipulator& TheStringManipulator()
{
    static const StringManipulator object;
    return object;
}

}  // namespace charcheck
