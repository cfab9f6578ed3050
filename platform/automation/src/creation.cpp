/*
 * Resolves class names to shared libraries through one-line files in a registry folder, and loads
 * those libraries with dlopen. create_object reads the class file, opens the library and calls its
 * trv_create_object. It returns a shared_ptr that points at the object but owns a holder of both
 * the object and the library, so the library stays loaded until the last reference goes.
 * register_class writes a class file through a temporary file and a rename. register_server and
 * unregister_server load a library only to run one entry point against a folder. A mutex guards
 * the folder override, so it can be set while other threads look classes up.
 */
#include "automation/creation.h"

#include "text/ascii_case.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

namespace trv {
namespace fs = std::filesystem;

automation_object::~automation_object() = default;

namespace {

std::mutex folder_mutex;
// An empty override means the folder beside the program is used.
fs::path folder_override;

fs::path folder_beside_program() {
    std::error_code error;
    // If the executable's path cannot be read the folder is empty, and create_object then finds no
    // class.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path() / "classes";
}

fs::path class_file(std::string_view class_name, const fs::path& folder) {
    // Lower-casing here is what makes lookups ignore case: "Foo" and "foo" share one file.
    return folder / text::ascii_lower(class_name);
}

struct library_handle {
    void* handle = nullptr;
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than on its first
    // call; RTLD_LOCAL keeps this library's symbols from resolving those of libraries loaded
    // later.
    explicit library_handle(const fs::path& path) : handle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~library_handle() {
        if (handle) ::dlclose(handle);
    }
    library_handle(const library_handle&) = delete;
    library_handle& operator=(const library_handle&) = delete;
    template <typename F>
    F* entry(const char* name) const {
        return reinterpret_cast<F*>(::dlsym(handle, name));
    }
};

// The object is destroyed before its library is unloaded.
struct loaded_object {
    // Declared before object so it is destroyed after it: members are destroyed in reverse order,
    // so the library is still mapped while the object's destructor runs.
    std::unique_ptr<library_handle> library;
    std::unique_ptr<automation_object> object;
};

fs::path library_of(std::string_view class_name) {
    const fs::path folder = class_registry_folder();
    if (folder.empty()) return {};
    std::ifstream in(class_file(class_name, folder));
    std::string line;
    // A missing or empty class file means the class is not registered.
    if (!in || !std::getline(in, line)) return {};
    // Drops a trailing carriage return, so a file written with CRLF endings still names the right
    // path.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return {};
    const fs::path library(line);
    // A relative entry is resolved against the registry folder, not the current directory.
    return library.is_absolute() ? library : folder / library;
}

using server_entry = int(const char*) noexcept;

void run_server_entry(const fs::path& library, const fs::path& folder, const char* name) {
    // dlopen would look a bare file name up on the system's search path.
    library_handle lib(fs::absolute(library));
    if (!lib.handle) throw std::runtime_error("Can't load " + library.string() + ": " + ::dlerror());
    auto* entry = lib.entry<server_entry>(name);
    if (!entry) throw std::runtime_error(library.string() + " has no entry point " + name);
    // Any non-zero result from the entry point counts as failure.
    if (entry(folder.c_str()) != 0) throw std::runtime_error(std::string(name) + " failed for " + library.string());
}

}  // namespace

fs::path class_registry_folder() {
    std::lock_guard lock(folder_mutex);
    return folder_override.empty() ? folder_beside_program() : folder_override;
}

void set_class_registry_folder(fs::path folder) {
    std::lock_guard lock(folder_mutex);
    folder_override = std::move(folder);
}

bool valid_class_name(std::string_view class_name) {
    // A leading dot is refused, so a name can be neither "." nor ".."; the allowed characters
    // exclude "/", so the file stays inside the folder.
    if (class_name.empty() || class_name.front() == '.') return false;
    // Taking unsigned char keeps isalnum defined for bytes above 127.
    return std::all_of(class_name.begin(), class_name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

object_ptr create_object(std::string_view class_name) {
    if (!valid_class_name(class_name)) return nullptr;
    const fs::path library = library_of(class_name);
    if (library.empty()) return nullptr;
    auto lib = std::make_unique<library_handle>(library);
    if (!lib->handle) return nullptr;
    using create_entry = automation_object*(const char*) noexcept;
    auto* create = lib->entry<create_entry>("trv_create_object");
    if (!create) return nullptr;
    // Copied into a std::string because the entry point needs a terminated string and a
    // string_view may not end in one.
    std::unique_ptr<automation_object> object(create(std::string(class_name).c_str()));
    if (!object) return nullptr;
    auto holder = std::make_shared<loaded_object>(loaded_object{std::move(lib), std::move(object)});
    automation_object* raw = holder->object.get();
    // Aliasing constructor: the pointer is the object, while the reference count belongs to the
    // holder.
    return object_ptr(std::move(holder), raw);
}

void register_class(std::string_view class_name, const fs::path& library, const fs::path& folder) {
    if (!valid_class_name(class_name))
        throw std::invalid_argument("invalid class name: \"" + std::string(class_name) + "\"");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error("Can't create class registry " + folder.string() + ": " + error.message());
    const fs::path file = class_file(class_name, folder);
    // Writing a side file and renaming it over the target means a reader sees either the old line
    // or the whole new one.
    const fs::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << library.string() << "\n";
        // Flushing before the stream closes lets a failed write be reported rather than lost.
        if (!out.flush()) throw std::runtime_error("Can't write " + temp.string());
    }
    fs::rename(temp, file, error);
    if (error) throw std::runtime_error("Can't write " + file.string() + ": " + error.message());
}

void unregister_class(std::string_view class_name, const fs::path& folder) {
    // Names that register_class would refuse are ignored rather than reported.
    if (!valid_class_name(class_name)) return;
    std::error_code error;
    // fs::remove sets no error when the file does not exist, so unregistering an absent class
    // succeeds.
    fs::remove(class_file(class_name, folder), error);
    if (error) throw std::runtime_error("Can't remove class " + std::string(class_name) + ": " + error.message());
}

void register_server(const fs::path& library, const fs::path& folder) {
    run_server_entry(library, folder, "trv_register_server");
}

void unregister_server(const fs::path& library, const fs::path& folder) {
    run_server_entry(library, folder, "trv_unregister_server");
}

fs::path library_path_of(const void* address_in_library) {
    Dl_info info{};
    // dladdr returns 0 when the address lies in no loaded object.
    if (::dladdr(address_in_library, &info) == 0 || !info.dli_fname) return {};
    std::error_code error;
    const fs::path path = fs::canonical(info.dli_fname, error);
    // Falls back to the name dladdr reported when it cannot be made canonical.
    return error ? fs::path(info.dli_fname) : path;
}

}  // namespace trv
