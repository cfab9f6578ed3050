#include "core/fleet_data_source.h"

#include "automation/error.h"
#include "core/format.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/texts.h"
#include "jet/database.h"
#include "session_db.h"

#include <algorithm>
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

// The row as a plan entry; `reading` names the column being read, so a
// failure can say which.
travnum::TMpt1343FleetData FleetEntry(const trv::jet::recordset& rs, const char*& reading) {
    travnum::TMpt1343FleetData entry;
    reading = "fleet_type";
    const auto type = rs.field(reading);
    // Anything but 1, an empty column included, is a fleet of groups.
    const bool units = type.is_integer() && type.as_integer() == 1;
    entry.TYP = units ? travnum::MPT1343_IND : travnum::MPT1343_GRP;
    reading = "digits";
    entry.DIGITS = static_cast<travnum::EFleetDigits>(rs.field(reading).as_integer());
    reading = "prefix";
    entry.PFIX = Int16Field(rs, reading);
    reading = "base_ident";
    entry.BASE_IDENT = Int16Field(rs, reading);
    reading = "max_ident";
    entry.MAX_IDENT = Int16Field(rs, reading);
    return entry;
}

}  // namespace

void FleetDataSource::RetreiveCorvaneConfig(travnum::TCorvane& tResult) {
    leftOut_.clear();  // no fleet plan in this numbering
    const auto model = WholeNumber<std::int32_t>(GetRegistryValue(state_, "CVN_MODEL", "-1"));
    tResult.MODEL = static_cast<travnum::ECvnNumberingModel>(model);
    if (model == -1) RaiseAppError(core_text::cvn_not_configured);
    tResult.FPP = WholeNumber<std::int16_t>(GetRegistryValue(state_, "CVN_FPP", "10"));
    tResult.MEP = WholeNumber<std::int16_t>(GetRegistryValue(state_, "CVN_MEP", "0"));
}

// The entries of the rows that can be read, in plan order. A row that can't
// (a Null or a number too big for its field, written by another program or
// by hand) is left out and noted, so that one bad row never locks every
// console out of the numbering.
std::vector<travnum::TMpt1343FleetData> FleetDataSource::ReadPlan() {
    std::vector<travnum::TMpt1343FleetData> entries;
    std::vector<LeftOutFleet> leftOut;
    try {
        auto rs = SessionDb(state_).open_sql("select * from fleet order by prefix, base_ident",
                                             recordset_type::forward_only);
        for (; !rs.eof(); rs.move_next()) {
            const char* reading = "";
            try {
                entries.push_back(FleetEntry(rs, reading));
            } catch (const std::exception& e) {
                leftOut.push_back({rs.field("fleet_name").as_text(), reading, FailureDescription(e)});
            }
        }
        rs.close();
    } catch (const std::exception& e) {
        RaiseFleetReadError(FailureDescription(e));
    }
    leftOut_ = std::move(leftOut);
    return entries;
}

std::int32_t FleetDataSource::NumberOfFleets() {
    const auto count = ReadPlan().size();
    if (count == 0) RaiseAppError(core_text::mpt1343_not_configured);
    return static_cast<std::int32_t>(count);
}

void FleetDataSource::RetreiveFleetConfig(std::vector<travnum::TMpt1343FleetData>& tResult) {
    const auto count = static_cast<std::size_t>(NumberOfFleets());
    // Another console may have changed the plan since the translator counted.
    if (tResult.size() != count) RaiseAppError(core_text::mpt1343_not_configured);
    const auto entries = ReadPlan();
    std::copy_n(entries.begin(), std::min(count, entries.size()), tResult.begin());
    if (entries.size() < count) RaiseAppError(core_text::fleet_ended);
}

std::string FleetDataSource::LeftOutMessage() const {
    if (leftOut_.empty()) return {};
    std::string rows;
    for (const auto& row : leftOut_) {
        if (!rows.empty()) rows += "\r\n";  // as the formatter's own line break
        rows += row.fleet_name + " (" + row.column + "): " + row.description;
    }
    return FormatMsg(LoadResString(core_text::fleets_left_out), {rows});
}

}  // namespace travdesk
