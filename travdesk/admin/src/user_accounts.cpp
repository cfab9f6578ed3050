/*
 * Manages user accounts across two stores: user_profile rows in the database, and users and groups
 * in the workspace. UserAccounts offers single steps, each guarded by RequireAdminRights. AddUser,
 * ApplyUser and DeleteUser combine those steps inside one workspace transaction and report Done,
 * Nothing or Failed. The users group, whose name comes from a resource text, is filtered out of
 * group lists and of each row's memberOf, because every new account is added to it.
 */
#include "admin/user_accounts.h"

#include "admin/admin_rights.h"
#include "admin_texts.h"
#include "dialog_support.h"
#include "automation/error.h"
#include "core/texts.h"
#include "jet/database.h"
#include "jet/engine.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace travdesk::admin {

namespace jet = trv::jet;
namespace txt = admin_text;

namespace {

// Yields empty both for a null value and for any failure reading the field, so a missing column
// shows as blank.
template <class T>
std::optional<T> Readable(const jet::recordset& rs, std::string_view field) {
    try {
        const auto v = rs.field(field);
        if (v.is_null()) return std::nullopt;
        if constexpr (std::is_same_v<T, bool>)
            return v.as_bool();
        else
            return v.as_text();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Prefix followed by the id as unsigned uppercase hex. For example, 255 gives "key" plus "FF", and
// -1 gives "key" plus "FFFFFFFF". Nine characters fit the eight hex digits plus the terminator.
std::string UserItemKey(std::int32_t profileId) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%X", static_cast<std::uint32_t>(profileId));
    return std::string("key") + hex;
}

// Skips the first three characters without comparing them, then needs the rest to be hex digits
// only. Eight F digits come back as -1 through the cast, and more than eight digits overflow and
// throw.
std::int32_t ProfileIdFromKey(std::string_view key) {
    if (key.size() <= 3) throw std::invalid_argument("not a user key");
    const auto digits = key.substr(3);
    std::uint32_t id = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id, 16);
    if (ec != std::errc{} || end != digits.data() + digits.size()) throw std::invalid_argument("not a user key");
    return static_cast<std::int32_t>(id);
}

std::string UsersGroup() { return LoadResString(txt::users_group); }

UserAccounts::UserAccounts(IDbSession& session, GuidMaker makeGuid)
    : session_(session), ws_(WsOf(session)), db_(DbOf(session)), makeGuid_(std::move(makeGuid)) {}

// memberOf ends up as the last group listed other than the users group.
std::vector<UserRow> UserAccounts::FindUsers(const std::string& queryName, const std::string& lookfor) {
    auto query = db_.query_def(queryName);
    query.set_parameter("lookfor", jet::value(lookfor));
    auto rs = query.open_recordset(jet::recordset_type::forward_only);
    const auto users = UsersGroup();
    std::vector<UserRow> rows;
    for (; !rs.eof(); rs.move_next()) {
        auto& row = rows.emplace_back();
        // Read directly, so a null or missing profile_id throws out of FindUsers.
        row.profileId = static_cast<std::int32_t>(rs.field("profile_id").as_integer());
        row.userName = Readable<std::string>(rs, "UserName").value_or("");
        row.callsign = Readable<std::string>(rs, "callsign");
        row.loggedOn = Readable<bool>(rs, "logged_on");
        row.allowDr = Readable<bool>(rs, "allow_dr");
        try {
            for (const auto& group : ws_.groups_of_user(row.userName))
                if (group != users) row.memberOf = group;
        } catch (const std::exception&) {  // no such account: the column stays empty
        }
    }
    rs.close();
    return rows;
}

std::vector<std::string> UserAccounts::Groups() {
    std::vector<std::string> groups;
    const auto users = UsersGroup();
    for (auto& group : ws_.groups())
        if (group != users) groups.push_back(std::move(group));
    return groups;
}

// Writable and opened for appending, as AddProfile needs.
jet::recordset UserAccounts::OpenProfiles() {
    return db_.open_table("user_profile", jet::recordset_type::dynaset, {.read_only = false, .append_only = true});
}

void UserAccounts::AddProfile(jet::recordset& profiles, const NewUser& user) {
    RequireAdminRights(session_);
    profiles.add_new();
    profiles.set_field("UserName", jet::value(user.name));
    profiles.set_field("callsign", jet::value(user.callsign));
    profiles.set_field("allow_dr", jet::value(user.allowDr));
    profiles.update();
}

// Takes the first kPersonalIdLength characters of the generated value.
std::string UserAccounts::NewPersonalId() { return makeGuid_("").substr(0, kPersonalIdLength); }

void UserAccounts::AppendAccount(const std::string& name, const std::string& pid, std::string_view password) {
    RequireAdminRights(session_);
    ws_.create_user(name, pid, password);
}

void UserAccounts::AddToGroup(const std::string& user, const std::string& group) {
    RequireAdminRights(session_);
    ws_.add_to_group(user, group);
}

void UserAccounts::Commit(jet::transaction& tx) { tx.commit(); }

void UserAccounts::RemoveFromGroup(const std::string& user, const std::string& group) {
    RequireAdminRights(session_);
    ws_.remove_from_group(user, group);
}

void UserAccounts::DeleteAccount(const std::string& user) {
    RequireAdminRights(session_);
    ws_.delete_user(user);
}

namespace {

// Callers treat any count other than 1 as nothing done.
long RunWithId(jet::database& db, const char* name, std::int32_t profileId) {
    auto query = db.query_def(name);
    query.set_parameter("id", jet::value(profileId));
    query.execute();
    return query.records_affected();
}

}  // namespace

long UserAccounts::ChangeProfile(std::int32_t profileId, const std::string& callsign, bool allowDr) {
    RequireAdminRights(session_);
    auto query = db_.query_def("change_user_profile");
    query.set_parameter("id", jet::value(profileId));
    query.set_parameter("cs", jet::value(callsign));
    query.set_parameter("dr", jet::value(allowDr));
    query.execute();
    return query.records_affected();
}

long UserAccounts::DropProfile(std::int32_t profileId) {
    RequireAdminRights(session_);
    return RunWithId(db_, "drop_user_profile", profileId);
}

long UserAccounts::UnlogProfile(std::int32_t profileId) {
    RequireAdminRights(session_);
    return RunWithId(db_, "unlog_user", profileId);
}

void UserAccounts::SetPassword(const std::string& user, std::string_view password) {
    RequireAdminRights(session_);
    // Sets the password with an empty old one, which is how an administrator resets it.
    ws_.new_password(user, {}, password);
}

// step records the last stage reached. If AddToGroup for the users group fails (step 5), the new
// account is deleted. If the second AddToGroup fails (step 6), the users group membership is
// removed and the account deleted. A failure at step 7, the commit, undoes nothing here.
Outcome AddUser(UserAccounts& accounts, const NewUser& user) {
    std::string error;
    try {
        jet::transaction tx(accounts.Ws());
        int step = 1;
        try {
            auto profiles = accounts.OpenProfiles();
            step = 2;
            try {
                accounts.AddProfile(profiles, user);
            } catch (...) {
                // Closes the recordset even when the add fails. A failing close is dropped so that
                // the original error is the one rethrown.
                trv::attempt([&] { profiles.close(); });
                throw;
            }
            profiles.close();
            step = 3;
            const auto pid = accounts.NewPersonalId();
            step = 4;
            accounts.AppendAccount(user.name, pid, user.password);
            step = 5;
            accounts.AddToGroup(user.name, UsersGroup());
            step = 6;
            accounts.AddToGroup(user.name, user.group);
            step = 7;
            accounts.Commit(tx);
            return Outcome::Done();
        } catch (const std::exception& e) {
            error = FailureDescription(e);
            // Undone inside the transaction about to be rolled back; a failing
            // undo changes nothing of what the operator is told.
            if (step == 6) trv::attempt([&] { accounts.RemoveFromGroup(user.name, UsersGroup()); });
            if (step == 5 || step == 6) trv::attempt([&] { accounts.DeleteAccount(user.name); });
        }
    } catch (const std::exception& e) {  // the transaction could not begin
        return Outcome::Failed(FailureDescription(e));
    }
    return Outcome::Failed(error);  // rolled back by now
}

Outcome ApplyUser(UserAccounts& accounts, const UserChange& change) {
    std::string error;
    try {
        jet::transaction tx(accounts.Ws());
        // Not exactly one row changed means the profile is gone. Returning here skips the commit,
        // so the group steps never run.
        if (accounts.ChangeProfile(change.profileId, change.callsign, change.allowDr) != 1) return Outcome::Nothing();
        accounts.RemoveFromGroup(change.name, change.oldGroup);
        accounts.AddToGroup(change.name, change.newGroup);
        accounts.Commit(tx);
        return Outcome::Done();
    } catch (const std::exception& e) {
        error = FailureDescription(e);
    }
    return Outcome::Failed(error);
}

Outcome DeleteUser(UserAccounts& accounts, std::int32_t profileId, const std::string& name) {
    std::string error;
    try {
        jet::transaction tx(accounts.Ws());
        // The workspace account is deleted only after exactly one profile row was dropped, and
        // both are committed together.
        if (accounts.DropProfile(profileId) != 1) return Outcome::Nothing();
        accounts.DeleteAccount(name);
        accounts.Commit(tx);
        return Outcome::Done();
    } catch (const std::exception& e) {
        error = FailureDescription(e);
    }
    return Outcome::Failed(error);
}

// Runs without a transaction, since there is only a single query.
Outcome UnlogUser(UserAccounts& accounts, std::int32_t profileId) {
    try {
        return accounts.UnlogProfile(profileId) == 1 ? Outcome::Done() : Outcome::Nothing();
    } catch (const std::exception& e) {
        return Outcome::Failed(FailureDescription(e));
    }
}

Outcome ResetPassword(UserAccounts& accounts, const std::string& name, std::string_view password) {
    try {
        accounts.SetPassword(name, password);
        return Outcome::Done();
    } catch (const std::exception& e) {
        return Outcome::Failed(FailureDescription(e));
    }
}

}  // namespace travdesk::admin
