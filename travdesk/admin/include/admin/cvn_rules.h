#pragma once
// The CVN parameters dialog's rules, apart from its widgets: the fleet
// counts a partition gives, how the two partition sliders give way to each
// other, and which stored values the dialog can take.

#include <cstdint>
#include <optional>
#include <string>

namespace travdesk::admin {

inline constexpr int kCvnPartitions = 10;

struct CvnPartition {
    int fpp = kCvnPartitions;
    int mep = 0;
    friend bool operator==(const CvnPartition&, const CvnPartition&) = default;
};

struct CvnFleetCounts {
    int large = 0, small = 0, mini = 0;
    friend bool operator==(const CvnFleetCounts&, const CvnFleetCounts&) = default;
};

CvnFleetCounts CountCvnFleets(CvnPartition p);

// The partition after one slider moved: the other slider gives way so that
// FPP + MEP never exceeds 10.
CvnPartition AfterFppChange(CvnPartition p);
CvnPartition AfterMepChange(CvnPartition p);

// A stored value as the controls can take it: a whole number from lo to hi
// (rounded as the fleet data source reads it); none when it is not.
std::optional<int> UsableStoredValue(const std::string& text, int lo, int hi);

}  // namespace travdesk::admin
