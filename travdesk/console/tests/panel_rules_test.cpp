#include "console/panel_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace travdesk::console {
namespace {

TEST(StatusBarTexts, VersionHasTwoDigitMinorAndFourDigitRevision) {
    EXPECT_EQ(VersionText(2, 1, 15), "V2.01.0015");
    EXPECT_EQ(VersionText(10, 12, 12345), "V10.12.12345");
}

TEST(StatusBarTexts, ContactSymbols) {
    EXPECT_EQ(ContactSymbol(true), "\u00D8");
    EXPECT_EQ(ContactSymbol(false), "\u00D7");
}

TEST(StatusBarTexts, GaugeRoundsHalvesToEven) {
    const struct {
        std::int16_t wFS;
        const char* text;
    } cases[] = {
        {0, "0 ........"},    {15, "15 ........"},  {16, "16 |......."},  {46, "46 |......."},
        {47, "47 ||......"},  {79, "79 ||......"},  {80, "80 |||....."},  {110, "110 |||....."},
        {143, "143 ||||...."}, {174, "174 |||||..."}, {200, "200 ||||||.."}, {207, "207 ||||||.."},
        {238, "238 |||||||."}, {239, "239 ||||||||"}, {255, "255 ||||||||"},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldStrengthText(c.wFS), c.text) << c.wFS;
}

TEST(SendChecks, StatusCodeFromTheFirstTwoCharacters) {
    const struct {
        const char* field;
        std::optional<std::int16_t> code;
    } cases[] = {
        {"31", 31},        {"32", std::nullopt}, {"-1", std::nullopt}, {" 7", 7},
        {"7", 7},          {"07", 7},            {"05 - On duty", 5},  {"ab", std::nullopt},
        {"", std::nullopt}, {"99 - too big", std::nullopt}, {"1.", 1}, {"  ", std::nullopt},
        // A sign reads as the platform's conversion reads it.
        {"+5", 5},         {"+5 - On duty", 5}, {"-0", 0},          {"+ ", std::nullopt},
        {"++", std::nullopt}, {"+-", std::nullopt}, {"5 ", 5},     {"\t5", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusCodeFromField(c.field), c.code) << '"' << c.field << '"';
}

TEST(SendChecks, TextLengthAfterTrimming) {
    EXPECT_EQ(MessageTextFromField("  hello  "), "hello");
    EXPECT_EQ(MessageTextFromField(" " + std::string(100, 'x') + " "), std::string(100, 'x'));
    EXPECT_EQ(MessageTextFromField(std::string(101, 'x')), std::nullopt);
    EXPECT_EQ(MessageTextFromField("    "), std::nullopt);
    EXPECT_EQ(MessageTextFromField(""), std::nullopt);
    // Characters, not bytes: 100 accented letters are 200 bytes of UTF-8.
    std::string accented;
    for (int i = 0; i < 100; ++i) accented += "\u00E9";
    EXPECT_EQ(MessageTextFromField(accented), accented);
}

TEST(SendChecks, WholeNumbersOfPeriodTexts) {
    EXPECT_EQ(WholeNumberOf("30"), 30);
    EXPECT_EQ(WholeNumberOf(" -5 "), -5);
    EXPECT_EQ(WholeNumberOf("2.5"), 2);
    EXPECT_EQ(WholeNumberOf("3.5"), 4);
    EXPECT_EQ(WholeNumberOf("abc"), std::nullopt);
    EXPECT_EQ(WholeNumberOf("99999999999"), std::nullopt);
}

}  // namespace
}  // namespace travdesk::console
