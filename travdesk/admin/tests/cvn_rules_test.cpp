/*
 * Checks the CVN partition rules without the dialog: the fleet counts that a pair of slider values
 * gives, how the slider not moved gives way when the pair passes ten, and which stored registry
 * texts a control may take.
 */
#include "admin/cvn_rules.h"

#include <gtest/gtest.h>

namespace travdesk::admin {
namespace {

TEST(CvnRules, FleetCountsOfAPartition) {
    EXPECT_EQ(CountCvnFleets({10, 0}), (CvnFleetCounts{10, 0, 0}));
    EXPECT_EQ(CountCvnFleets({0, 0}), (CvnFleetCounts{0, 100, 0}));
    EXPECT_EQ(CountCvnFleets({2, 8}), (CvnFleetCounts{2, 0, 240}));
    // Four and three leave three of ten: 30 small fleets, and three times 30 gives 90 mini ones.
    EXPECT_EQ(CountCvnFleets({4, 3}), (CvnFleetCounts{4, 30, 90}));
}

TEST(CvnRules, TheSliderNotTouchedGivesWay) {
    // MEP 8 leaves room for only 2, so FPP drops from 4 to 2.
    EXPECT_EQ(AfterMepChange({4, 8}), (CvnPartition{2, 8}));
    EXPECT_EQ(AfterFppChange({9, 3}), (CvnPartition{9, 1}));
    EXPECT_EQ(AfterFppChange({4, 6}), (CvnPartition{4, 6}));
    EXPECT_EQ(AfterMepChange({0, 10}), (CvnPartition{0, 10}));
}

TEST(CvnRules, StoredValuesTheControlsCanTake) {
    EXPECT_EQ(UsableStoredValue("3", -1, 3), 3);
    EXPECT_EQ(UsableStoredValue("-1", -1, 3), -1);
    // Blanks around the digits are ignored.
    EXPECT_EQ(UsableStoredValue(" 2 ", -1, 3), 2);
    EXPECT_EQ(UsableStoredValue("4", -1, 3), std::nullopt);
    EXPECT_EQ(UsableStoredValue("-2", -1, 3), std::nullopt);
    EXPECT_EQ(UsableStoredValue("large", -1, 3), std::nullopt);
    EXPECT_EQ(UsableStoredValue("", 0, 10), std::nullopt);
    EXPECT_EQ(UsableStoredValue("11", 0, 10), std::nullopt);
    EXPECT_EQ(UsableStoredValue("99999999999999999999", 0, 10), std::nullopt);
}

}  // namespace
}  // namespace travdesk::admin
