/*
 * Supplies the console's texts and its error raising. LoadResString asks the string source
 * installed with UseStringSource and otherwise falls back to the built-in table. RaiseAppError
 * raises an object error carrying that text. RaisePlatformError throws automation_error with a
 * fixed English description per known number, and FailureDescription reads that description back.
 * The status texts come from arrays held in the start-up state, with a formatted resource text for
 * empty entries.
 */
#include "core/texts.h"

#include "automation/error.h"
#include "core/format.h"
#include "core/modmain.h"  // StartupState

namespace travdesk_strings {
extern const trv::string_table strings;
}

namespace travdesk {

const trv::string_table& ConsoleStrings() { return travdesk_strings::strings; }

namespace {
const StringLoader* sourceInUse = nullptr;
}

void UseStringSource(const StringLoader* source) { sourceInUse = source; }
const StringLoader* StringSourceInUse() noexcept { return sourceInUse; }

std::string LoadResString(std::int32_t n) {
    // A source that is installed but empty counts as none, so lookups fall through to the built-in
    // table instead of calling nothing.
    if (sourceInUse && *sourceInUse) return (*sourceInUse)(n);
    return trv::load_text(ConsoleStrings(), n);
}

void RaiseAppError(std::int32_t n) {
    trv::raise_object_error(static_cast<std::uint32_t>(n), LoadResString(n));
}

void RaisePlatformError(std::uint32_t number) {
    switch (number) {
        case kErrOverflow: throw trv::automation_error(number, "Overflow");
        case kErrSubscriptOutOfRange: throw trv::automation_error(number, "Subscript out of range");
        case kErrTypeMismatch: throw trv::automation_error(number, "Type mismatch");
        case kErrObjectNotSet:
            throw trv::automation_error(number, "Object variable or With block variable not set");
        case kErrInvalidPropertyValue: throw trv::automation_error(number, "Invalid property value");
        // Every number without its own case gets the generic application-defined text, still under
        // the number it was given.
        default: throw trv::automation_error(number, "Application-defined or object-defined error");
    }
}

std::string FailureDescription(const std::exception& e) {
    // For an automation_error this returns the stored description, not what(), so callers show the
    // same text the error was raised with.
    if (const auto* a = dynamic_cast<const trv::automation_error*>(&e)) return a->description();
    return e.what();
}

namespace {

std::string StatusText(const std::array<std::string, 32>& texts, std::int16_t code,
                       std::int32_t fallbackId) {
    // Codes outside 0..31 raise subscript out of range rather than indexing past the array.
    if (code < 0 || code >= static_cast<std::int16_t>(texts.size()))
        RaisePlatformError(kErrSubscriptOutOfRange);
    const auto& entry = texts[static_cast<std::size_t>(code)];
    if (!entry.empty()) return entry;
    // An empty entry means no configured text. For example, code 5 with an empty slot gives the
    // resource text for the fallback id formatted with 5.
    return FormatMsg(LoadResString(fallbackId), {code});
}

}  // namespace

std::string StatusInText(const StartupState& state, std::int16_t code) {
    return StatusText(state.StatusInTexts, code, 2059);
}
std::string StatusOutText(const StartupState& state, std::int16_t code) {
    return StatusText(state.StatusOutTexts, code, 2060);
}

}  // namespace travdesk
