/*
 * Tests ini_document on a small hand-written sample. The checks cover lookups in any case with
 * values kept verbatim, edits that leave every untouched line as written, and erasure of single
 * keys and whole sections. They also cover refusal of names and values that could not be read back
 * as the same entry.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <stdexcept>

using trv::settings::ini_document;

namespace {

// Com2 has spaces around its key and value, and a blank line ends the first section. The tests
// therefore exercise both trimming and where new lines go relative to a blank line.
const char* const sample =
    "; written by hand\n"
    "[Serial Ports]\n"
    "COM1=/dev/ttyS0\n"
    "  Com2 =  /dev/ttyUSB0 , spare \n"
    "\n"
    "[Telephone Digit Map]\n"
    "DIGIT2=abc\n";

TEST(IniDocument, FindsSectionsAndKeysWithoutRegardToCaseAndKeepsValuesVerbatim) {
    const auto doc = ini_document::parse(sample);
    EXPECT_EQ(doc.get("serial ports", "com1"), "/dev/ttyS0");
    EXPECT_EQ(doc.get("SERIAL PORTS", "COM2"), "  /dev/ttyUSB0 , spare ");
    EXPECT_EQ(doc.get("telephone digit map", "Digit2"), "abc");
    EXPECT_FALSE(doc.get("Serial Ports", "DIGIT2"));
    EXPECT_FALSE(doc.get("Nowhere", "COM1"));
}

TEST(IniDocument, SavingOneValueKeepsEveryOtherLine) {
    auto doc = ini_document::parse(sample);
    // COM1 is rewritten in place, and COM3 lands after Com2 but above the blank line. New is
    // appended after a fresh blank separator.
    doc.set("serial ports", "COM1", "/dev/pts/7");
    doc.set("Serial Ports", "COM3", "");
    doc.set("New", "a", "1,2, 3");
    EXPECT_EQ(doc.text(),
              "; written by hand\n"
              "[Serial Ports]\n"
              "COM1=/dev/pts/7\n"
              "  Com2 =  /dev/ttyUSB0 , spare \n"
              "COM3=\n"
              "\n"
              "[Telephone Digit Map]\n"
              "DIGIT2=abc\n"
              "\n"
              "[New]\n"
              "a=1,2, 3\n");
    EXPECT_EQ(ini_document::parse(doc.text()).get("new", "A"), "1,2, 3");
}

TEST(IniDocument, EraseRemovesKeysAndSections) {
    auto doc = ini_document::parse(sample);
    EXPECT_TRUE(doc.erase("serial ports", "COM2"));
    EXPECT_FALSE(doc.erase("serial ports", "COM2"));
    EXPECT_TRUE(doc.erase_section("TELEPHONE DIGIT MAP"));
    // The blank line left at the end belongs to Serial Ports, so erasing the other section keeps
    // it.
    EXPECT_EQ(doc.text(), "; written by hand\n[Serial Ports]\nCOM1=/dev/ttyS0\n\n");
}

TEST(IniDocument, RefusesWhatCouldNotBeReadBackAsWritten) {
    struct bad {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const auto& c : {bad{"", "k", "v"}, bad{"a]b", "k", "v"}, bad{"s", "", "v"}, bad{"s", "a=b", "v"},
                          bad{"s", ";k", "v"}, bad{"s", " k", "v"}, bad{"s", "k", "two\nlines"},
                          bad{"s\n", "k", "v"}, bad{"s", "k", "cr\r"}}) {
        ini_document doc;
        EXPECT_THROW(doc.set(c.section, c.key, c.value), std::invalid_argument)
            << c.section << "/" << c.key << "/" << c.value;
        // Each refused set must leave the document empty, which shows the check runs before any
        // line is added.
        EXPECT_EQ(doc.text(), "");
    }
}

}  // namespace
