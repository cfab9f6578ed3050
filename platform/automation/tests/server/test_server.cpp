// A library serving one class by name, loaded by the creation tests.
#include "automation/server.h"
#include "greeter.h"
#include "text/ascii_case.h"

#include <memory>

namespace {

constexpr const char* class_name = "TrvTest.Greeter";

class greeter final : public test_greeter {
public:
    std::string greet() const override { return "hello from the test library"; }
};

}  // namespace

// Returns a new object only for the class name compared without regard to case; the caller takes
// ownership.
trv::automation_object* trv_create_object(const char* name) noexcept {
    if (!trv::text::iequals(name, class_name)) return nullptr;
    return std::make_unique<greeter>().release();
}

int trv_register_server(const char* folder) noexcept {
    try {
        // The entry records the path of the library that holds this function, found from its
        // address, so it names whichever file was actually loaded.
        trv::register_class(class_name, trv::library_path_of(reinterpret_cast<const void*>(&trv_create_object)),
                            folder);
        return 0;
    } catch (...) {
        return 1;
    }
}

int trv_unregister_server(const char* folder) noexcept {
    try {
        trv::unregister_class(class_name, folder);
        return 0;
    } catch (...) {
        return 1;
    }
}
