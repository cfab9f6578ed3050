#include "core/fleet_data_source.h"

#include "automation/error.h"
#include "core/format.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/texts.h"
#include "jet/database.h"
#include "session_db.h"

#include <cmath>
#include <limits>

namespace travdesk {

namespace {

using trv::jet::recordset_type;


[[noreturn]] void RaiseFleetReadError(const std::string& description) {
    trv::raise_object_error(core_text::fleet_read_error,
                            FormatMsg(LoadResString(core_text::fleet_read_error), {description}));
}

// A stored setting as a whole number of the given range, rounded as the
// platform converts: not a number is a type mismatch, too big an overflow.
template <class Int>
Int WholeNumber(const std::string& text) {
    const double sentinel = std::numeric_limits<double>::quiet_NaN();
    const double number = setting_text::ReadFloating(text, sentinel);
    if (std::isnan(number)) RaisePlatformError(kErrTypeMismatch);
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        RaisePlatformError(kErrOverflow);
    return static_cast<Int>(rounded);
}

// A column of a fleet row as a 16-bit number.
std::int16_t Int16Field(const trv::jet::recordset& rs, const char* name) {
    const auto v = rs.field(name).as_integer();
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        RaisePlatformError(kErrOverflow);
    return static_cast<std::int16_t>(v);
}

travnum::TMpt1343FleetData FleetEntry(const trv::jet::recordset& rs) {
    travnum::TMpt1343FleetData entry;
    const auto type = rs.field("fleet_type");
    // Anything but 1, an empty column included, is a fleet of groups.
    const bool units = type.is_integer() && type.as_integer() == 1;
    entry.TYP = units ? travnum::MPT1343_IND : travnum::MPT1343_GRP;
    entry.DIGITS = static_cast<travnum::EFleetDigits>(rs.field("digits").as_integer());
    entry.PFIX = Int16Field(rs, "prefix");
    entry.BASE_IDENT = Int16Field(rs, "base_ident");
    entry.MAX_IDENT = Int16Field(rs, "max_ident");
    return entry;
}

}  // namespace

void FleetDataSource::RetreiveCorvaneConfig(travnum::TCorvane& tResult) {
    const auto model = WholeNumber<std::int32_t>(GetRegistryValue(state_, "CVN_MODEL", "-1"));
    tResult.MODEL = static_cast<travnum::ECvnNumberingModel>(model);
    if (model == -1) RaiseAppError(core_text::cvn_not_configured);
    tResult.FPP = WholeNumber<std::int16_t>(GetRegistryValue(state_, "CVN_FPP", "10"));
    tResult.MEP = WholeNumber<std::int16_t>(GetRegistryValue(state_, "CVN_MEP", "0"));
}

std::int32_t FleetDataSource::NumberOfFleets() {
    std::int64_t count = 0;
    try {
        auto rs = SessionDb(state_).open_sql("select count(*) as c from fleet", recordset_type::forward_only);
        count = rs.field("c").as_integer();
        rs.close();
    } catch (const std::exception& e) {
        RaiseFleetReadError(FailureDescription(e));
    }
    if (count == 0) RaiseAppError(core_text::mpt1343_not_configured);
    return static_cast<std::int32_t>(count);
}

void FleetDataSource::RetreiveFleetConfig(std::vector<travnum::TMpt1343FleetData>& tResult) {
    const auto count = static_cast<std::size_t>(NumberOfFleets());
    // Another console may have changed the plan since the translator counted.
    if (tResult.size() != count) RaiseAppError(core_text::mpt1343_not_configured);

    bool rowsEnded = false;
    try {
        auto rs = SessionDb(state_).open_sql("select * from fleet order by prefix, base_ident",
                                       recordset_type::forward_only);
        for (std::size_t i = 0; i < count; ++i) {
            if (rs.eof()) {
                rowsEnded = true;
                break;
            }
            tResult[i] = FleetEntry(rs);
            rs.move_next();
        }
        rs.close();
    } catch (const std::exception& e) {
        RaiseFleetReadError(FailureDescription(e));
    }
    if (rowsEnded) RaiseAppError(core_text::fleet_ended);
}

}  // namespace travdesk
