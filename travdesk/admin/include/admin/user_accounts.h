#pragma once
// What the user manager does to the workgroup and the database, without
// widgets. Every operation ends its transaction (commit or rollback) before
// it returns, so whatever the caller then shows to the operator is shown
// with no transaction open: a prompt runs its own event loop, and the radio
// events handled meanwhile write through the same session.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trv::jet {
class database;
class recordset;
class transaction;
class workspace;
}  // namespace trv::jet

namespace travdesk {
class IDbSession;
}

namespace travdesk::admin {

// One row of the user list: the profile row and the account's other group.
struct UserRow {
    std::int32_t profileId = 0;
    std::string userName;
    std::optional<std::string> callsign;  // none: could not be read
    std::optional<bool> loggedOn;
    std::optional<bool> allowDr;
    std::string memberOf;  // the last group other than "Users"; empty when none
};

// The list item's key: "key" and the profile id in upper-case hex (26: "key1A").
std::string UserItemKey(std::int32_t profileId);
// The profile id back from a key: the characters after the first three as a
// hexadecimal 32-bit number. Throws std::invalid_argument when they are not one.
std::int32_t ProfileIdFromKey(std::string_view key);

// The stored queries that fill the list, by order.
inline constexpr const char* kOrderByUser = "find_users_ob_user";
inline constexpr const char* kOrderByCallsign = "find_users_ob_callsign";

// The fields of the new-user panel.
struct NewUser {
    std::string name;
    std::string callsign;
    std::string group;
    bool allowDr = false;
    std::string_view password;
};

// The modify panel's fields with the row they were taken from.
struct UserChange {
    std::int32_t profileId = 0;
    std::string name;
    std::string oldGroup;  // the row's "Member of"
    std::string newGroup;
    std::string callsign;
    bool allowDr = false;
};

// How an operation ended: done, ended without a word (a query that found no
// row), or failed with the description to show.
struct Outcome {
    enum class Kind { done, nothing, failed };
    Kind kind = Kind::done;
    std::string error;

    static Outcome Done() { return {}; }
    static Outcome Nothing() { return {Kind::nothing, {}}; }
    static Outcome Failed(std::string description) { return {Kind::failed, std::move(description)}; }
    bool done() const noexcept { return kind == Kind::done; }
};

using GuidMaker = std::function<std::string(std::string_view prefix)>;

// The workspace and database of the logged-on administrator, one call a step
// of the user manager's operations (tests make any single step fail). Every
// step that writes refuses (text 2290) unless the session's user is still a
// member of "Admins".
class UserAccounts {
public:
    // The session's workspace and database as they are now ("object not set" without them).
    UserAccounts(IDbSession& session, GuidMaker makeGuid);
    virtual ~UserAccounts() = default;
    UserAccounts(const UserAccounts&) = delete;
    UserAccounts& operator=(const UserAccounts&) = delete;

    trv::jet::workspace& Ws() noexcept { return ws_; }

    // The rows of the stored query `queryName` for the search text; a value
    // or an account that can't be read leaves its field empty.
    std::vector<UserRow> FindUsers(const std::string& queryName, const std::string& lookfor);
    // Every group but "Users", in the workgroup's order.
    std::vector<std::string> Groups();

    // The steps of Add, in their order.
    virtual trv::jet::recordset OpenProfiles();
    virtual void AddProfile(trv::jet::recordset& profiles, const NewUser& user);
    virtual std::string NewPersonalId();
    virtual void AppendAccount(const std::string& name, const std::string& pid, std::string_view password);
    virtual void AddToGroup(const std::string& user, const std::string& group);
    virtual void Commit(trv::jet::transaction& tx);

    // The steps of the other operations.
    virtual void RemoveFromGroup(const std::string& user, const std::string& group);
    virtual void DeleteAccount(const std::string& user);
    virtual long ChangeProfile(std::int32_t profileId, const std::string& callsign, bool allowDr);
    virtual long DropProfile(std::int32_t profileId);
    virtual long UnlogProfile(std::int32_t profileId);
    virtual void SetPassword(const std::string& user, std::string_view password);

private:
    IDbSession& session_;
    trv::jet::workspace& ws_;
    trv::jet::database& db_;
    GuidMaker makeGuid_;
};

// The group every console user belongs to (text 2256).
std::string UsersGroup();

// The personal identifier of a new account: the first 20 of a new GUID's 32 hex digits.
inline constexpr std::size_t kPersonalIdLength = 20;

Outcome AddUser(UserAccounts& accounts, const NewUser& user);
Outcome ApplyUser(UserAccounts& accounts, const UserChange& change);
Outcome DeleteUser(UserAccounts& accounts, std::int32_t profileId, const std::string& name);
Outcome UnlogUser(UserAccounts& accounts, std::int32_t profileId);
// Sets the password an administrator typed for another user.
Outcome ResetPassword(UserAccounts& accounts, const std::string& name, std::string_view password);

}  // namespace travdesk::admin
