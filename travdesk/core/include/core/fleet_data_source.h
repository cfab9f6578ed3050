#pragma once
// Feeds the numbering library's translators from the console's database:
// the MPT1343 fleet plan from table fleet, the CVN parameters from the
// key/value table. Keeps only the rows its last reading of the plan left
// out, so they can be named to the operator.

#include "automation/creation.h"
#include "core/texts.h"
#include "travnum/addressing.h"

#include <string>
#include <vector>

namespace travdesk {

struct StartupState;
// Texts of the failures it raises; each error number is AppErrorNumber(text).
namespace core_text {
inline constexpr std::int32_t fleet_ended = 200;
inline constexpr std::int32_t fleet_read_error = 201;
inline constexpr std::int32_t cvn_not_configured = 202;
inline constexpr std::int32_t mpt1343_not_configured = 203;
inline constexpr std::int32_t fleets_left_out = 206;
}  // namespace core_text

namespace core_error {
inline constexpr std::uint32_t cvn_not_configured = AppErrorNumber(core_text::cvn_not_configured);
inline constexpr std::uint32_t mpt1343_not_configured = AppErrorNumber(core_text::mpt1343_not_configured);
}  // namespace core_error

// A fleet-plan row that can't be read: the numbering goes on without it.
struct LeftOutFleet {
    std::string fleet_name;
    std::string column;       // the first column that can't be read
    std::string description;  // why
};

class FleetDataSource : public trv::automation_object,
                        public travnum::IMpt1343FleetConfigSource,
                        public travnum::ICorvaneConfigSource {
public:
    explicit FleetDataSource(const StartupState& state) : state_(state) {}

    void RetreiveCorvaneConfig(travnum::TCorvane& tResult) override;
    std::int32_t NumberOfFleets() override;
    void RetreiveFleetConfig(std::vector<travnum::TMpt1343FleetData>& tResult) override;

    // The rows that the last reading of the plan left out, in plan order.
    const std::vector<LeftOutFleet>& LeftOutFleets() const noexcept { return leftOut_; }
    // Text 206 naming each of them; empty when none was left out.
    std::string LeftOutMessage() const;

private:
    std::vector<travnum::TMpt1343FleetData> ReadPlan();

    const StartupState& state_;
    std::vector<LeftOutFleet> leftOut_;
};

}  // namespace travdesk
