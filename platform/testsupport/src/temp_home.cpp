/*
 * Makes a unique temporary folder with config, data and runtime subfolders, and points the XDG
 * variables at them. Every variable set through set_env keeps its first earlier value, which the
 * destructor restores before removing the folder.
 */
#include "testsupport/temp_home.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace trv::test {

temp_home::temp_home() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trv-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable buffer that ends in a null.
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    root_ = buffer.data();
    for (const auto& dir : {config(), data(), runtime()}) std::filesystem::create_directories(dir);
    // Access is limited to the owner, which the XDG runtime folder requires.
    std::filesystem::permissions(runtime(), std::filesystem::perms::owner_all);
    set_env("XDG_CONFIG_HOME", config().string());
    set_env("XDG_DATA_HOME", data().string());
    set_env("XDG_RUNTIME_DIR", runtime().string());
}

temp_home::~temp_home() {
    for (const auto& [name, value] : saved_) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    std::error_code ignored;
    // Errors are ignored here so the destructor never throws.
    std::filesystem::remove_all(root_, ignored);
}

void temp_home::set_env(const std::string& name, const std::string& value) {
    // Only the first set saves the old value, so repeated sets still restore the value from before
    // the test.
    if (!saved_.count(name)) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    ::setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace trv::test
