#pragma once
// Feeds the numbering library's translators from the console's database.

namespace travdesk {

class FleetDataSource {
public:
    virtual ~FleetDataSource() = default;
};

}  // namespace travdesk
