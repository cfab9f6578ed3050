#pragma once
// The C library's locale (what toupper and strcasecmp follow) set for one
// test and restored at the end. Turkish locales are the ones that break
// locale-dependent case folding: there "i" upper-cases to a dotted capital.

#include <string>
#include <vector>

namespace trv::test {

class c_locale {
public:
    // Sets LC_ALL to `name`; active() tells whether the system has it.
    explicit c_locale(const char* name);
    ~c_locale();
    c_locale(const c_locale&) = delete;
    c_locale& operator=(const c_locale&) = delete;

    bool active() const noexcept { return active_; }

private:
    std::string saved_;
    bool active_;
};

// The Turkish locales to try, single-byte and UTF-8 (scripts/deps makes them).
std::vector<const char*> turkish_locales();

}  // namespace trv::test
