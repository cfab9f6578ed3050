/*
 * Keeps the CVN partition split consistent. fpp and mep share kCvnPartitions, and a change to one
 * clamps the other so their sum never exceeds it. CountCvnFleets turns a split into fleet counts.
 * UsableStoredValue reads a stored number within bounds, or gives none.
 */
#include "admin/cvn_rules.h"

#include "core/settings.h"

#include <limits>

namespace travdesk::admin {

namespace {
constexpr int kSmallFleetsPerPartition = 10;
constexpr int kMiniFleetsPerPartition = 30;
}  // namespace

CvnFleetCounts CountCvnFleets(CvnPartition p) {
    // Each leftover partition gives 10 small fleets and each mep partition 30 mini ones. So fpp 2
    // and mep 1 give 2, (kCvnPartitions − 3) × 10 and 30.
    return {p.fpp, (kCvnPartitions - p.fpp - p.mep) * kSmallFleetsPerPartition, p.mep * kMiniFleetsPerPartition};
}

CvnPartition AfterFppChange(CvnPartition p) {
    // Only the other field is lowered, so the value just changed is kept as the operator set it.
    if (kCvnPartitions - p.fpp < p.mep) p.mep = kCvnPartitions - p.fpp;
    return p;
}

CvnPartition AfterMepChange(CvnPartition p) {
    if (kCvnPartitions - p.mep < p.fpp) p.fpp = kCvnPartitions - p.mep;
    return p;
}

std::optional<int> UsableStoredValue(const std::string& text, int lo, int hi) {
    // This value is passed as the fallback. Since it lies below any int range lo to hi, getting it
    // back means the text was not used.
    constexpr auto kUnusable = std::numeric_limits<std::int64_t>::min();
    const auto v = setting_text::ReadInteger(text, kUnusable, lo, hi);
    if (v == kUnusable) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace travdesk::admin
