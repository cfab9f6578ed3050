#pragma once
// The commands of the creation tool, apart from the terminal so that tests
// can run them in-process.
//
//   travadmin new-database PATH
//   travadmin new-workgroup PATH --admin NAME [--group G]... [--database DB]
//   travadmin set-password PATH NAME
//
// None of them overwrites an existing file; passwords come from the reader.

#include <ostream>
#include <string>
#include <vector>

#include "jet/engine.h"
#include "password_reader.h"

namespace trv::travadmin {

struct options {
    jet::hash_cost cost = jet::hash_cost::interactive();
};

// Runs one command; returns the exit status: 0 done, 1 refused or failed
// (with the reason on `err`), 2 wrong usage.
int run(const std::vector<std::string>& args, password_reader& passwords, std::ostream& out,
        std::ostream& err, const options& opts = {});

}  // namespace trv::travadmin
