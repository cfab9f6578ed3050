#pragma once
// Creation of objects by class name, for the libraries that are found at run
// time rather than linked (the language satellites).
//
// A registry folder holds one small file per class name (the name in lower
// case) whose one line names the shared library that serves the class: an
// absolute path, or one relative to the folder. The folder lies beside the
// program (<directory of the executable>/classes), never in the current
// directory; tests point it elsewhere with set_class_registry_folder.
//
// A library that serves classes exports the entry points of
// "automation/server.h"; its trv_register_server writes its files. The tool
// trv_regsvr runs it from the command line, and the CMake function
// trv_register_classes(target FOLDER dir) after each build of a library.

#include <filesystem>
#include <memory>
#include <string_view>

namespace trv {

// Base of every object created by class name; callers reach its real
// interface with dynamic_cast.
class automation_object {
public:
    virtual ~automation_object();
};

// Keeps the serving library loaded for as long as the object lives.
using object_ptr = std::shared_ptr<automation_object>;

std::filesystem::path class_registry_folder();
// An empty path restores the folder beside the program.
void set_class_registry_folder(std::filesystem::path folder);

// The object, or null when the class is not registered (names compare without
// regard to case), its library cannot be loaded or does not serve the class.
object_ptr create_object(std::string_view class_name);

// Letters, digits, ".", "_" and "-", not starting with ".".
bool valid_class_name(std::string_view class_name);

// Write or remove one class file; throw std::runtime_error or
// std::invalid_argument (bad class name) when they cannot.
void register_class(std::string_view class_name, const std::filesystem::path& library,
                    const std::filesystem::path& folder);
void unregister_class(std::string_view class_name, const std::filesystem::path& folder);

// Loads a server library and runs its register (unregister) entry point for
// the folder (a relative path is taken from the current directory); throws
// std::runtime_error when that fails.
void register_server(const std::filesystem::path& library, const std::filesystem::path& folder);
void unregister_server(const std::filesystem::path& library, const std::filesystem::path& folder);

// The file of the loaded shared object that holds an address (a library
// finds its own path this way when it registers itself).
std::filesystem::path library_path_of(const void* address_in_library);

}  // namespace trv
