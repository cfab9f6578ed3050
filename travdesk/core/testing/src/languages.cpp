/*
 * Builds the languages list once, on first call. English reads the console's own table and Spanish
 * the testing table, for use with UsingLanguage.
 */
#include "core_testing/languages.h"

#include "automation/string_table.h"

namespace trvdpla_testing {
extern const trv::string_table strings;
}

namespace travdesk::test {

const std::vector<ConsoleLanguage>& ConsoleLanguages() {
    static const std::vector<ConsoleLanguage> languages{
        {"English", [](std::int32_t n) { return trv::load_text(ConsoleStrings(), n); }},
        {"Spanish", [](std::int32_t n) { return trv::load_text(trvdpla_testing::strings, n); }},
    };
    return languages;
}

}  // namespace travdesk::test
