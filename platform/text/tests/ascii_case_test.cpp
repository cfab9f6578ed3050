/*
 * Checks that ASCII case folding and iequals change only A-Z and a-z, first in the default locale
 * and then under every name from turkish_locales that c_locale can make active. The Turkish test
 * skips when none of those locales is available.
 */
#include "text/ascii_case.h"

#include "testsupport/c_locale.h"
#include "text/code_page.h"

#include <gtest/gtest.h>

namespace {

using trv::text::ascii_lower;
using trv::text::ascii_upper;
using trv::text::iequals;

// The same answers under every locale: only A-Z and a-z change.
void expect_ascii_folding() {
    EXPECT_EQ(ascii_upper("file com1 Interim_9"), "FILE COM1 INTERIM_9");
    EXPECT_EQ(ascii_lower("FILE COM1 ISTANBUL"), "file com1 istanbul");
    // Bytes from 80h up stay unchanged, whether they are single-byte letters or a UTF-8 sequence
    // such as C3 A9.
    EXPECT_EQ(ascii_upper("\xE9\xFD\xC3\xA9"), "\xE9\xFD\xC3\xA9");  // other bytes as they are
    EXPECT_EQ(ascii_lower("\xC9\xDD"), "\xC9\xDD");
    EXPECT_EQ(ascii_upper('i'), 'I');
    EXPECT_EQ(ascii_lower('I'), 'i');
    // These four characters sit just outside A-Z and a-z, so an off-by-one range check would
    // change them.
    EXPECT_EQ(ascii_upper("@[`{"), "@[`{");  // neighbours of the letters
}

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
    expect_ascii_folding();
    struct row {
        const char* a;
        const char* b;
        bool equal;
    };
    // "@" and "`" differ by 20h like a case pair but are not letters, and E9h/C9h are not ASCII,
    // so none of these fold together.
    for (const auto& r : {row{"", "", true}, row{"Admins", "aDMINS", true}, row{"file", "FILE", true},
                          row{"abc", "abcd", false}, row{"@", "`", false}, row{"[", "{", false},
                          row{"\xE9", "\xC9", false}, row{"a b", "A B", true}}) {
        EXPECT_EQ(iequals(r.a, r.b), r.equal) << r.a << " / " << r.b;
    }
}

TEST(AsciiCase, UnderTurkishLocalesAsUnderAnyOther) {
    int tried = 0;
    for (const char* name : trv::test::turkish_locales()) {
        trv::test::c_locale locale(name);
        if (!locale.active()) continue;
        ++tried;
        SCOPED_TRACE(name);
        expect_ascii_folding();
        EXPECT_TRUE(iequals("file", "FILE"));
        // A locale's codeset is read whatever the case of its name.
        EXPECT_EQ(trv::text::code_page_of_locale("tr_TR.iso88599").number(), 28599);
    }
    // tried counts only the locales that became active.
    if (tried == 0) GTEST_SKIP() << "no Turkish locale installed (scripts/deps makes them)";
}

}  // namespace
