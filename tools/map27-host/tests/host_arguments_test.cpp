// Arguments the host refuses, on a control that is never connected.

#include "map27host/host_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using trv::map27host::host_session;

// Fixture whose session gets an empty poster and is never connected, so only argument parsing and
// the stored settings are exercised; every line the session prints lands in `lines`.
struct HostArguments : ::testing::Test {
    std::vector<std::string> lines;
    host_session session{{}, [this](const std::string& l) { lines.push_back(l); }};

    // Clears earlier output first, so the returned line is the last one this command printed, or
    // an empty string when it printed nothing.
    std::string run(const std::string& command) {
        lines.clear();
        session.execute(command);
        return lines.empty() ? "" : lines.back();
    }
};

TEST_F(HostArguments, NumbersOutsideTheirTypeAreRefused) {
    struct row {
        const char* command;
        const char* answer;
    };
    // The 32-bit bounds are those of a signed integer: 2147483647 and -2147483648 pass while one
    // past either end is refused, even 4294967295. The 16-bit check refuses 65536 and -32769, yet
    // myident takes 65535.
    for (const auto& r : {
             row{"baudrate 4294967295", "error 0 out of the 32-bit range: 4294967295"},
             row{"baudrate 2147483648", "error 0 out of the 32-bit range: 2147483648"},
             row{"baudrate -2147483649", "error 0 out of the 32-bit range: -2147483649"},
             row{"timeout 99999999999999999999", "error 0 out of the 32-bit range: 99999999999999999999"},
             row{"baudrate 2147483647", "ok"},
             row{"timeout -2147483648", "ok"},
             row{"querygroup 1 65536 1", "error 0 out of the 16-bit range: 65536"},
             row{"querygroup 1 -32769 1", "error 0 out of the 16-bit range: -32769"},
             row{"myident 65535", "ok"},
             row{"baudrate 12x", "error 0 not a number: 12x"},
         }) {
        EXPECT_EQ(run(r.command), r.answer) << r.command;
    }
    // A refused value is tried again after the accepted ones, then both settings are read back,
    // showing that a refusal leaves the last accepted value in place.
    EXPECT_EQ(run("baudrate 4294967295"), "error 0 out of the 32-bit range: 4294967295");
    EXPECT_EQ(run("baudrate"), "ok 2147483647");  // the refused values changed nothing
    EXPECT_EQ(run("timeout"), "ok -2147483648");
}

// The quote is cut to 80 characters plus "...": "1" followed by 100 zeros keeps the "1" and 79
// zeros.
TEST_F(HostArguments, AnErrorLineQuotesAtMostEightyCharactersOfWhatWasTyped) {
    const std::string long_word(300, 'x');
    const std::string quoted = std::string(80, 'x') + "...";
    EXPECT_EQ(run(long_word), "error 0 unknown command: " + quoted);
    EXPECT_EQ(run("sendstatus 1 " + long_word + " 2"), "error 0 not a number: " + quoted);
    EXPECT_EQ(run("transmit " + long_word), "error 0 not 0 or 1: " + quoted);
    EXPECT_EQ(run("baudrate 1" + std::string(100, '0')), "error 0 out of the 32-bit range: 1" +
                                                             std::string(79, '0') + "...");
    // Cut between characters, never inside one.
    std::string accents;
    // There are 100 two-byte characters, 200 bytes in all, and the expected quote keeps 80
    // characters, which is 160 bytes. The limit counts characters, not bytes.
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";  // é
    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += "\xC3\xA9";
    EXPECT_EQ(run(accents), "error 0 unknown command: " + eighty + "...");
    // A word of exactly 80 characters is quoted whole, with no "...".
    EXPECT_EQ(run(std::string(80, 'y')), "error 0 unknown command: " + std::string(80, 'y'));
}

}  // namespace
