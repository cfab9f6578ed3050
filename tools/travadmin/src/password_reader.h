#pragma once
// Where the tool gets passwords: the terminal with echo off, or standard
// input line by line when it is not a terminal (for scripts). Never the
// command line.

#include <optional>
#include <string>

#include "jet/secret.h"

namespace trv::travadmin {

class password_reader {
public:
    virtual ~password_reader() = default;
    // One password, without its line end; none at end of input.
    virtual std::optional<jet::secret> read(const std::string& prompt) = 0;
};

// Reads from file descriptor `fd`; prompts go to standard error.
class fd_password_reader : public password_reader {
public:
    explicit fd_password_reader(int fd) : fd_(fd) {}
    std::optional<jet::secret> read(const std::string& prompt) override;

private:
    int fd_;
};

}  // namespace trv::travadmin
