// Runs a class-serving library's register (or unregister) entry point for a
// registry folder, so builds and installs can register the satellites.
//   trv_regsvr [-u] LIBRARY FOLDER
#include "automation/creation.h"

#include <cstring>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    const bool unregister = argc == 4 && std::strcmp(argv[1], "-u") == 0;
    if (argc != 3 && !unregister) {
        std::cerr << "usage: trv_regsvr [-u] LIBRARY FOLDER\n";
        return 2;
    }
    const char* library = argv[argc - 2];
    const char* folder = argv[argc - 1];
    try {
        if (unregister) trv::unregister_server(library, folder);
        else trv::register_server(library, folder);
    } catch (const std::exception& e) {
        std::cerr << "trv_regsvr: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
