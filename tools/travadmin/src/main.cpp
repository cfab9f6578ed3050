// travadmin: creates the console's database and workgroup files and sets a
// password for recovery.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    trv::travadmin::fd_password_reader passwords(STDIN_FILENO);
    return trv::travadmin::run(args, passwords, std::cout, std::cerr);
}
