/*
 * Lists the address directory and deletes chosen addresses. ReadDirectory runs a stored query
 * ordered by callsign or by ident and hands each readable row to a callback. A row that fails to
 * read goes to the UnreadableRows keeper by its place, so the listing goes on past it.
 * DeleteAddresses asks for confirmation, skips addresses in a regrouping and checks rights before
 * each drop. It returns any failure as a description instead of throwing.
 */
#include "admin/address_directory.h"

#include "admin/admin_rights.h"
#include "admin_texts.h"
#include "core/event_store.h"
#include "core/format.h"
#include "core/texts.h"
#include "dialog_support.h"
#include "jet/database.h"

#include <cstddef>
#include <exception>

namespace travdesk::admin {

namespace txt = admin_text;

// A dynamic row uses a suffixed key, so "key" becomes "key_dynamic".
std::string SmallIconKey(const DirectoryRow& row) { return row.dynamic ? row.iconkey + "_dynamic" : row.iconkey; }

namespace {

// Reads the current row's five fields. A failing field read propagates to the caller's ReadAt.
DirectoryRow ReadRow(const trv::jet::recordset& rs) {
    DirectoryRow row;
    row.address_id = static_cast<std::int32_t>(rs.field("address_id").as_integer());
    row.callsign = rs.field("callsign").as_text();
    row.IDENT = rs.field("IDENT").as_text();
    row.iconkey = rs.field("iconkey").as_text();
    row.dynamic = rs.field("dynamic").as_bool();
    return row;
}

}  // namespace

void ReadDirectory(trv::jet::database& db, bool byCallsign, const std::string& lookfor,
                   const std::function<void(const DirectoryRow&)>& onRow, UnreadableRows& unreadable) {
    auto query = db.query_def(byCallsign ? "find_address_ob_callsign" : "find_address_ob_ident");
    query.set_parameter("lookfor", lookfor);
    auto rs = query.open_recordset(trv::jet::recordset_type::forward_only);
    // `place` also counts unreadable rows, so it stays each row's position in the result.
    for (std::size_t place = 0; !rs.eof(); rs.move_next(), ++place)
        if (const auto row = unreadable.ReadAt(place, [&] { return ReadRow(rs); })) onRow(*row);
    rs.close();
}

DeletionResult DeleteAddresses(const StartupState& state, const std::vector<DirectoryItem>& items) {
    DeletionResult result;
    try {
        auto& prompt = PromptOf(state);
        auto& session = SessionOf(state);
        auto& db = DbOf(session);
        // With zero or one item, no blanket question is asked and each item is confirmed. With two
        // or more, a "no" to text 2151 deletes them all without asking per address.
        const bool confirmEach = items.size() < 2 || prompt.Confirm(LoadResString(txt::directory_confirm_each));
        for (const auto& item : items) {
            if (confirmEach && !prompt.CriticalConfirm(FormatMsg(LoadResString(txt::directory_delete_one), {item.callsign})))
                continue;
            // An address in a regrouping is skipped with an error, and the loop goes on to the
            // next item.
            if (IsInRegrouping(state, item.address_id)) {
                prompt.ShowError(FormatMsg(LoadResString(txt::directory_in_regrouping), {item.callsign}));
                continue;
            }
            // Rights are checked again for each item. Losing "Admins" membership part-way throws,
            // but earlier drops stay done and `changed` reports them.
            RequireAdminRights(session);
            auto drop = db.query_def("drop_address");
            drop.set_parameter("id", item.address_id);
            drop.execute();
            result.changed = true;
        }
    } catch (const std::exception& e) {
        result.failure = FailureDescription(e);
    }
    return result;
}

}  // namespace travdesk::admin
