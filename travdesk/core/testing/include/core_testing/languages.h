#pragma once
// The console's texts in each of its languages, for tests that look at every
// window in each: English from the console's own table, Spanish from the
// table its satellite serves.

#include "core/texts.h"

#include <string>
#include <vector>

namespace travdesk::test {

struct ConsoleLanguage {
    std::string name;
    StringLoader strings;
};

const std::vector<ConsoleLanguage>& ConsoleLanguages();

// The language's texts are the console's string source while this lives.
class UsingLanguage {
public:
    explicit UsingLanguage(const ConsoleLanguage& language) : previous_(StringSourceInUse()) {
        UseStringSource(&language.strings);
    }
    ~UsingLanguage() { UseStringSource(previous_); }
    UsingLanguage(const UsingLanguage&) = delete;
    UsingLanguage& operator=(const UsingLanguage&) = delete;

private:
    const StringLoader* previous_;
};

}  // namespace travdesk::test
