/*
 * Saves the current C locale name as a string before switching. The destructor restores that name
 * whether or not the switch succeeded.
 */
#include "testsupport/c_locale.h"

#include <clocale>

namespace trv::test {

c_locale::c_locale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
}

c_locale::~c_locale() { std::setlocale(LC_ALL, saved_.c_str()); }

std::vector<const char*> turkish_locales() { return {"tr_TR.ISO-8859-9", "tr_TR.UTF-8"}; }

}  // namespace trv::test
