/*
 * Builds satellite class names from a prefix and language number, and picks the string source for
 * a deliverable: the sublanguage satellite first, then the primary-language one, else the
 * deliverable's own table. The chosen satellite is held by shared ownership in CStringSourceImpl,
 * and LoadString sends every number to it or to the own table, never to both. The satellite
 * namespace gives the bodies behind the macro's entry points. Those entry points catch every
 * exception and return null or a status, because they are declared noexcept.
 */
#include "stringsource/string_source.h"

#include "stringsource/satellite.h"
#include "text/ascii_case.h"
#include "text/language.h"

#include <cstdio>

namespace trv {
namespace {

std::string satellite_class_name(std::string_view prefix, std::string_view infix, std::uint16_t lang_bits) {
    char hex[8];
    // %X writes upper-case hex with no leading zeros, so 0x0409 becomes "409". Eight bytes hold
    // the four digits of any 16-bit value plus the terminator.
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(lang_bits));
    // The prefix is upper-cased too, with ASCII-only folding so no locale can change it. For
    // example, "trvb" with "SL" and 0x080A gives "TRVBSL80A.CResourceStrs".
    return text::ascii_upper(std::string(prefix) + std::string(infix) + hex) + ".CResourceStrs";
}

// Returns null when nothing is created or the object lacks IResourceStrs. Otherwise the result
// shares ownership of the whole created object while pointing at its IResourceStrs part.
std::shared_ptr<IResourceStrs> create_satellite(const std::string& class_name) {
    auto object = create_object(class_name);
    auto* strings = dynamic_cast<IResourceStrs*>(object.get());
    if (!strings) return nullptr;
    return std::shared_ptr<IResourceStrs>(std::move(object), strings);
}

}  // namespace

std::string sublanguage_class_name(std::string_view prefix, std::int16_t lang_id) {
    // The cast keeps the bits of a negative id, so 0x8C0A gives "SL8C0A".
    return satellite_class_name(prefix, "SL", static_cast<std::uint16_t>(lang_id));
}

std::string primary_language_class_name(std::string_view prefix, std::int16_t lang_id) {
    // Only the low ten bits are kept. For example, 0x0C0A & 0x3FF = 0x00A, which gives "PLA".
    return satellite_class_name(prefix, "PL", static_cast<std::uint16_t>(static_cast<std::uint16_t>(lang_id) & 0x3FFu));
}

CStringSourceImpl::CStringSourceImpl(const string_table& own_table)
    : own_table_(own_table), lang_id_(static_cast<std::int16_t>(text::user_default_lang_id())) {}

CStringSourceImpl::~CStringSourceImpl() = default;

IStringSource& CStringSourceImpl::LoadStringSource(std::string_view ProgIdPrefix) {
    // Whatever this lookup finds replaces the earlier satellite, so a failed lookup leaves none.
    satellite_ = create_satellite(sublanguage_class_name(ProgIdPrefix, lang_id_));
    if (!satellite_) satellite_ = create_satellite(primary_language_class_name(ProgIdPrefix, lang_id_));
    return *this;
}

std::string CStringSourceImpl::LoadString(std::int32_t n) {
    // With no satellite, only the own table answers.
    if (!satellite_) return load_text(own_table_, n);
    return satellite_->LoadString(n);
}

std::string table_resource_strs::LoadString(std::int32_t& n) { return load_text(table_, n); }

namespace satellite {

automation_object* create(const char* requested, const char* class_name, const string_table& table) noexcept {
    try {
        // The name match ignores ASCII case. A name for some other class gets null rather than an
        // object.
        if (!text::iequals(requested, class_name)) return nullptr;
        // Ownership of the new object passes to the caller.
        return std::make_unique<table_resource_strs>(table).release();
    } catch (...) {
        return nullptr;
    }
}

// Returns 0 on success and 1 on any exception. The library path is found from an address inside
// the satellite's own code.
int register_class(const char* folder, const char* class_name, const void* address_in_library) noexcept {
    try {
        trv::register_class(class_name, library_path_of(address_in_library), folder);
        return 0;
    } catch (...) {
        return 1;
    }
}

int unregister_class(const char* folder, const char* class_name) noexcept {
    try {
        trv::unregister_class(class_name, folder);
        return 0;
    } catch (...) {
        return 1;
    }
}

}  // namespace satellite
}  // namespace trv
