#pragma once
// What a satellite string library implements: one class, CResourceStrs, whose
// LoadString returns a text of the satellite's own table by number.
//
// A satellite built from a compiled table needs only, in one source file:
//
//   namespace trvnpla { extern const trv::string_table strings; }
//   TRV_RESOURCE_STRS_SERVER("TRVNPLA.CResourceStrs", trvnpla::strings)
//
// and is built as a MODULE library linking trv_stringsource.

#include "automation/creation.h"
#include "automation/server.h"
#include "automation/string_table.h"

#include <cstdint>
#include <string>

namespace trv {

class IResourceStrs : public automation_object {
public:
    // Raises trv::resource_not_found_error for a number the table lacks.
    virtual std::string LoadString(std::int32_t& n) = 0;
};

class table_resource_strs final : public IResourceStrs {
public:
    explicit table_resource_strs(const string_table& table) : table_(table) {}
    std::string LoadString(std::int32_t& n) override;

private:
    const string_table& table_;
};

namespace satellite {
automation_object* create(const char* requested, const char* class_name, const string_table& table) noexcept;
int register_class(const char* folder, const char* class_name, const void* address_in_library) noexcept;
int unregister_class(const char* folder, const char* class_name) noexcept;
}  // namespace satellite

}  // namespace trv

// Defines the three entry points of a satellite serving one table.
#define TRV_RESOURCE_STRS_SERVER(CLASS_NAME, TABLE)                                       \
    trv::automation_object* trv_create_object(const char* requested) noexcept {           \
        return trv::satellite::create(requested, CLASS_NAME, TABLE);                      \
    }                                                                                     \
    int trv_register_server(const char* folder) noexcept {                                \
        return trv::satellite::register_class(folder, CLASS_NAME,                         \
                                              reinterpret_cast<const void*>(&trv_create_object)); \
    }                                                                                     \
    int trv_unregister_server(const char* folder) noexcept {                              \
        return trv::satellite::unregister_class(folder, CLASS_NAME);                      \
    }
