#include "core/event_store.h"

#include "ansi.h"
#include "core/modmain.h"
#include "core/texts.h"
#include "jet/database.h"
#include "session_db.h"

#include <optional>

namespace travdesk {

namespace {

using trv::jet::recordset;
using trv::jet::recordset_type;

// Runs each step even after an earlier one failed, remembering the last
// failure, which is shown once at the end.
class StepRunner {
public:
    template <class Step>
    bool Run(Step&& step) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            last_ = FailureDescription(e);
        } catch (...) {
            last_ = "Unknown error";
        }
        failed_ = true;
        return false;
    }

    // Hands the last failure, if any, to `show` and forgets it; true when there was one.
    template <class Show>
    bool ShowFailure(Show&& show) {
        if (!failed_) return false;
        show(last_);
        last_.clear();
        failed_ = false;
        return true;
    }

    bool ShowFailure(const StartupState& state) {
        return ShowFailure([&](const std::string& failure) {
            if (state.ThePrompt) state.ThePrompt->ShowError(failure);
        });
    }

private:
    // Not an optional string: gcc's optimiser warns falsely about that one here.
    std::string last_;
    bool failed_ = false;
};

std::optional<recordset> OpenTable(const StartupState& state, StepRunner& steps, const char* table,
                                   trv::jet::recordset_options options = {}) {
    std::optional<recordset> rs;
    steps.Run([&] { rs.emplace(SessionDb(state).open_table(table, recordset_type::table, options)); });
    return rs;
}

// Seeks `keys` on `index`; empty when the seek itself failed.
std::optional<bool> Found(StepRunner& steps, recordset& rs, const char* index,
                          std::vector<trv::jet::value> keys) {
    std::optional<bool> found;
    if (steps.Run([&] { rs.index(index); }) && steps.Run([&] { rs.seek("=", std::move(keys)); }))
        found = !rs.no_match();
    return found;
}

// One row per member and position: a group held there is replaced.
bool StoreMemberAt(StepRunner& steps, recordset& rs, const TPendingRegroup& p) {
    const auto found = Found(steps, rs, "MemberPos", {p.MEMBER_ID, p.POS});
    if (!found) return false;
    if (*found) {
        steps.Run([&] { rs.edit(); });
    } else {
        steps.Run([&] { rs.add_new(); });
        steps.Run([&] { rs.set_field("member_id", p.MEMBER_ID); });
        steps.Run([&] { rs.set_field("pos", p.POS); });
    }
    steps.Run([&] { rs.set_field("group_id", p.NEW_GROUP_ID); });
    return steps.Run([&] { rs.update(); });
}

}  // namespace

void LogEvent(const StartupState& state, EventTime time, std::int32_t eventType, const std::string& desc,
              const std::string& from, const std::string& to) {
    StepRunner steps;
    // Without the table nothing else can be tried: its failure is the one shown.
    if (auto rs = OpenTable(state, steps, "event", {.append_only = true})) {
        steps.Run([&] { rs->add_new(); });
        steps.Run([&] { rs->set_field("time_stamp", LocalDateTime(time)); });
        steps.Run([&] { rs->set_field("event_type", eventType); });
        // Every text is cut to its field, so that a long party still says who it was.
        const std::pair<const char*, const std::string*> texts[] = {
            {"desc", &desc}, {"from_address", &from}, {"to_address", &to}};
        for (const auto& text : texts) {
            steps.Run([&] {
                const auto size = static_cast<std::size_t>(rs->field_def(text.first).size);
                rs->set_field(text.first, ansi::CutToUtf16Units(*text.second, size));
            });
        }
        steps.Run([&] { rs->update(); });
        steps.Run([&] { rs->close(); });
    }
    steps.ShowFailure([&](const std::string& failure) { state.LogFailures.Report(failure); });
}

bool StoreRegroup(const StartupState& state) {
    const auto& p = state.PendingRegroup;
    if (!p.PENDING) return false;

    StepRunner steps;
    bool stored = false;
    if (auto rs = OpenTable(state, steps, "dynamic_regroup")) {
        // The member keeps its position and moves to another group.
        const auto moved = p.SAME_POS ? Found(steps, *rs, "PrimaryKey", {p.OLD_GROUP_ID, p.MEMBER_ID, p.POS})
                                      : std::optional<bool>(false);
        if (moved == true) {
            steps.Run([&] { rs->edit(); });
            steps.Run([&] { rs->set_field("group_id", p.NEW_GROUP_ID); });
            stored = steps.Run([&] { rs->update(); });
        } else if (moved == false) {
            // The radio has acknowledged: what it holds at the position is
            // stored, also when another console ungrouped it meanwhile.
            stored = StoreMemberAt(steps, *rs, p);
        }
        steps.Run([&] { rs->close(); });
    }
    if (steps.ShowFailure(state)) return false;
    return stored;
}

bool StoreUngroup(const StartupState& state) {
    const auto& p = state.PendingUngroup;
    if (!p.PENDING) return false;
    try {
        auto q = SessionDb(state).query_def(p.WHOLE_GROUP ? "ungroup" : "ind_ungroup");
        if (p.WHOLE_GROUP) q.set_parameter("gi", p.GROUP_ID);
        else q.set_parameter("mi", p.MEMBER_ID);
        q.set_parameter("p", p.POS);
        q.execute();
        return q.records_affected() >= 0;  // no row to remove is still success
    } catch (const std::exception& e) {
        if (state.ThePrompt) state.ThePrompt->ShowError(FailureDescription(e));
        return false;
    }
}

bool IsInRegrouping(const StartupState& state, std::int32_t addressId) {
    auto rs = SessionDb(state).open_sql(
        "select * from dynamic_regroup where group_id=:id or member_id=:id",
        recordset_type::forward_only, {{"id", addressId}});
    const bool used = !rs.eof();
    rs.close();
    return used;
}

}  // namespace travdesk
