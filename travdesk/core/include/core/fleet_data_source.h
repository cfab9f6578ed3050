#pragma once
// Feeds the numbering library's translators from the console's database:
// the MPT1343 fleet plan from table fleet, the CVN parameters from the
// key/value table. Keeps nothing between calls.

#include "automation/creation.h"
#include "travnum/addressing.h"

namespace travdesk {

struct StartupState;

class FleetDataSource : public trv::automation_object,
                        public travnum::IMpt1343FleetConfigSource,
                        public travnum::ICorvaneConfigSource {
public:
    explicit FleetDataSource(const StartupState& state) : state_(state) {}

    void RetreiveCorvaneConfig(travnum::TCorvane& tResult) override;
    std::int32_t NumberOfFleets() override;
    void RetreiveFleetConfig(std::vector<travnum::TMpt1343FleetData>& tResult) override;

private:
    const StartupState& state_;
};

}  // namespace travdesk
