/*
 * Reads the console's rows from a database that a callback supplies when a method runs, so one
 * opened later is still found. Status rows come from a direct SQL select. Events come from the
 * get_events query, filtered by the caller's address, callsign and period. Groups, members and
 * individuals come back as forward-only cursors over named queries, and a reader function turns
 * each row into a struct. Logon records and registry values go to core functions with the shared
 * StartupState.
 */
#include "console/database_store.h"

#include "core/registry.h"
#include "core/texts.h"
#include "jet/database.h"
#include "jet/value.h"

#include <ctime>

namespace travdesk::console {

namespace {

// The stored date is taken as local time. tm_isdst = -1 lets mktime decide whether daylight saving
// applies. The year and month are shifted to tm's origins; for example, month 1 becomes tm_mon 0.
EventTime FromLocal(const trv::jet::date_time& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// A Null field becomes nullopt, not an empty string, so callers can tell a missing value from an
// empty one.
std::optional<std::string> TextOrNull(const trv::jet::value& v) {
    if (v.is_null()) return std::nullopt;
    return v.as_text();
}

// A Null field becomes nullopt rather than false, so for example ReadGroupByIdent can treat an
// unknown dynamic flag as static on its own terms.
std::optional<bool> TruthOrNull(const trv::jet::value& v) {
    if (v.is_null()) return std::nullopt;
    return v.as_bool();
}

std::int32_t Whole32(const trv::jet::value& v) { return static_cast<std::int32_t>(v.as_integer()); }

// A group position of the radios, 1 to 16; anything else another program
// stored (Null, 300, -5) is no position, never another number.
std::optional<std::uint8_t> Position(const trv::jet::value& v) {
    // Worked cases: 1 and 16 pass through unchanged, while 0 and 17 become nullopt. The range
    // check comes before the narrowing cast, so 300 can't wrap to 44.
    if (v.is_null()) return std::nullopt;
    const auto n = v.as_integer();
    if (n < 1 || n > 16) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

// The cursor owns its recordset and reads a row only when asked. Read does not advance, so callers
// check AtEnd, then Read, then MoveNext. Reading after the end is not guarded here.
template <class Row>
class RecordsetCursor : public IRowCursor<Row> {
public:
    using Reader = Row (*)(const trv::jet::recordset&);
    RecordsetCursor(trv::jet::recordset rs, Reader read) : rs_(std::move(rs)), read_(read) {}
    bool AtEnd() override { return rs_.eof(); }
    Row Read() override { return read_(rs_); }
    void MoveNext() override { rs_.move_next(); }

private:
    trv::jet::recordset rs_;
    Reader read_;
};

// The dynamic flag may be Null, but callsign and IDENT are read as text without a Null check.
GroupRow ReadGroupByCallsign(const trv::jet::recordset& rs) {
    GroupRow r;
    r.dynamic = TruthOrNull(rs.field("dynamic"));
    r.callsign = rs.field("callsign").as_text();
    r.ident = rs.field("IDENT").as_text();
    return r;
}

// It reuses the callsign reader, so both group queries fill the same fields. A Null dynamic flag
// counts as static, so address_id and pos then keep their defaults.
GroupRow ReadGroupByIdent(const trv::jet::recordset& rs) {
    GroupRow r = ReadGroupByCallsign(rs);
    // Only dynamic groups need their id and position; a static one may have none.
    if (r.dynamic.value_or(false)) {
        r.address_id = Whole32(rs.field("address_id"));
        const auto pos = Position(rs.field("pos"));
        // A dynamic group without a position can't be shown: the row can't be read.
        if (!pos) RaisePlatformError(kErrInvalidPropertyValue);
        r.pos = *pos;
    }
    return r;
}

// Unlike a dynamic group's, a member's position may be missing: a bad pos gives nullopt instead of
// failing the row.
MemberRow ReadMember(const trv::jet::recordset& rs) {
    MemberRow r;
    r.callsign = rs.field("callsign").as_text();
    r.group_id = Whole32(rs.field("group_id"));
    r.member_id = Whole32(rs.field("member_id"));
    r.pos = Position(rs.field("pos"));
    return r;
}

// Only on_duty, dynamic and Name may be Null. A Null in the other fields is left to the value's
// own conversion.
IndividualRow ReadIndividual(const trv::jet::recordset& rs) {
    IndividualRow r;
    r.on_duty = TruthOrNull(rs.field("on_duty"));
    r.dynamic = TruthOrNull(rs.field("dynamic"));
    r.callsign = rs.field("callsign").as_text();
    r.iconkey = rs.field("iconkey").as_text();
    r.ident = rs.field("IDENT").as_text();
    r.name = TextOrNull(rs.field("Name"));
    r.address_id = Whole32(rs.field("address_id"));
    return r;
}

// The lookfor parameter is set only when one is given; DynamicMembers passes none. The recordset
// is opened forward-only, which matches the cursor's single pass.
template <class Row>
std::unique_ptr<IRowCursor<Row>> OpenQuery(trv::jet::database& db, const char* name,
                                           const std::optional<std::string>& lookfor,
                                           typename RecordsetCursor<Row>::Reader read) {
    auto query = db.query_def(name);
    if (lookfor) query.set_parameter("lookfor", trv::jet::value(*lookfor));
    return std::make_unique<RecordsetCursor<Row>>(query.open_recordset(trv::jet::recordset_type::forward_only), read);
}

}  // namespace

// The callback is called again on every Db(), so the store follows whatever database the session
// currently holds.
DatabaseStore::DatabaseStore(StartupState& state, std::function<trv::jet::database*()> db)
    : state_(state), db_(std::move(db)) {}

trv::jet::database& DatabaseStore::Db() const {
    // A missing callback and a callback that returns null both raise kErrObjectNotSet, never a
    // null dereference.
    auto* db = db_ ? db_() : nullptr;
    if (!db) RaisePlatformError(kErrObjectNotSet);
    return *db;
}

void DatabaseStore::RecordLogon() { travdesk::RecordLogon(state_); }
void DatabaseStore::RecordLogout() { travdesk::RecordLogout(state_); }

std::vector<StatusRow> DatabaseStore::StatusRows() {
    std::vector<StatusRow> rows;
    // Rows come ordered by status_code.
    auto rs = Db().open_sql("SELECT status_code, in_desc, out_desc FROM status ORDER BY status_code");
    // One try covers the whole loop, so the rows read before a failure are kept and the rest are
    // dropped. ForEachEvent instead skips only the bad row.
    try {
        for (; !rs.eof(); rs.move_next()) {
            StatusRow row;
            row.code = static_cast<std::int32_t>(rs.field("status_code").as_integer());
            row.in_desc = rs.field("in_desc").as_text();
            row.out_desc = rs.field("out_desc").as_text();
            rows.push_back(std::move(row));
        }
    } catch (const std::exception&) {
        // The list ends at the first row that can't be read.
    }
    return rows;
}

// Failures while building the query or opening the recordset are not caught and reach the caller.
// Inside the loop, a std::exception thrown by the caller's row callback is swallowed along with
// read errors.
void DatabaseStore::ForEachEvent(const EventQuery& q, const std::function<void(const EventRow&)>& row) {
    auto query = Db().query_def("get_events");
    query.set_parameter("MyAdr", trv::jet::value(q.MyAdr));
    query.set_parameter("MyCallsign", trv::jet::value(q.MyCallsign));
    query.set_parameter("TimeUnit", trv::jet::value(q.TimeUnit));
    query.set_parameter("TimeVal", trv::jet::value(q.TimeVal));
    auto rs = query.open_recordset(trv::jet::recordset_type::forward_only);
    for (; !rs.eof(); rs.move_next()) {
        try {
            EventRow r;
            r.time_stamp = FromLocal(rs.field("time_stamp").as_date());
            r.event_type = static_cast<std::int32_t>(rs.field("event_type").as_integer());
            r.icon_key = rs.field("icon_key").as_text();
            r.desc = TextOrNull(rs.field("Desc"));
            r.from_address = rs.field("from_address").as_text();
            r.to_address = TextOrNull(rs.field("to_address"));
            row(r);
        } catch (const std::exception&) {
            // A row that can't be read is left out; the next one follows.
        }
    }
}

}  // namespace travdesk::console

namespace travdesk::console {

// The three named queries share OpenQuery and differ only in their query name, their lookfor
// parameter and their row reader.
std::unique_ptr<IRowCursor<GroupRow>> DatabaseStore::GroupsByCallsign(const std::string& lookfor) {
    return OpenQuery<GroupRow>(Db(), "find_group_ob_callsign", lookfor, ReadGroupByCallsign);
}

std::unique_ptr<IRowCursor<GroupRow>> DatabaseStore::GroupsByIdent(const std::string& lookfor) {
    return OpenQuery<GroupRow>(Db(), "find_group_ob_ident", lookfor, ReadGroupByIdent);
}

std::unique_ptr<IRowCursor<MemberRow>> DatabaseStore::DynamicMembers() {
    return OpenQuery<MemberRow>(Db(), "dynamic_members", std::nullopt, ReadMember);
}

std::unique_ptr<IRowCursor<IndividualRow>> DatabaseStore::IndividualsByCallsign(const std::string& lookfor) {
    return OpenQuery<IndividualRow>(Db(), "find_individual_ob_callsign", lookfor, ReadIndividual);
}

std::string DatabaseStore::RegistryValue(const std::string& key, const std::string& fallback) {
    return GetRegistryValue(state_, key, fallback);
}

}  // namespace travdesk::console
