#pragma once
// A private temporary folder for one test, with XDG_CONFIG_HOME, XDG_DATA_HOME
// and XDG_RUNTIME_DIR pointing inside it, so tests run in parallel and never
// see a developer's own settings. Everything is removed and restored at the end.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace trv::test {

class temp_home {
public:
    temp_home();
    ~temp_home();
    temp_home(const temp_home&) = delete;
    temp_home& operator=(const temp_home&) = delete;

    const std::filesystem::path& root() const noexcept { return root_; }
    std::filesystem::path config() const { return root_ / "config"; }
    std::filesystem::path data() const { return root_ / "data"; }
    std::filesystem::path runtime() const { return root_ / "runtime"; }

    // Sets an environment variable for the test's lifetime.
    void set_env(const std::string& name, const std::string& value);

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace trv::test
