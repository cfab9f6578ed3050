/*
 * Implements the session. Stored paths come from the settings under AppName and SessionName,
 * falling back to the file dialog. LogonGui and Logon both gather the workgroup and database paths
 * and hand them to open_session, which creates a workspace and then opens the database. logged_on_
 * turns true only when both steps succeed. Logout closes and drops both objects, ignoring close
 * failures, and the destructor calls it. Every failure leaves through raise(), which takes its
 * text from the library's string table.
 */
#include "dbkeeper/db_session.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "automation/error.h"
#include "jet/database.h"
#include "settings/settings.h"
#include "texts.h"

namespace trv::dbkeeper {
namespace {

constexpr const char* key_systemdb = "systemdb";
constexpr const char* key_jetdb = "jetdb";
constexpr const char* key_lastuser = "lastuser";

// Also true for an empty string, since all_of over no characters holds, so an empty and a
// whitespace-only setting both count as nothing stored; " /srv/site file " is not blank and is
// returned as it stands.
bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The function-try-block turns any failure other than an automation_error into db_error::create,
// for example make_desktop_ui throwing; automation errors pass through unchanged. sodium_init must
// succeed before MakeGuidString can use randombytes_buf.
DbSession::DbSession(std::unique_ptr<session_ui> ui) try : ui_(std::move(ui)) {
    if (sodium_init() < 0) raise(db_error::create, txt_cant_create_session);
    if (!ui_) ui_ = make_desktop_ui();
    text(txt_cant_create_session);  // the string source's start
} catch (const automation_error&) {
    throw;
} catch (...) {
    raise(db_error::create, txt_cant_create_session);
}

// Logout returns at once when not logged on and swallows close failures, so destruction ends any
// open session without throwing.
DbSession::~DbSession() { Logout(); }

std::string DbSession::MakeGuidString(std::string_view strPrefix) const {
    std::array<unsigned char, 16> guid{};
    randombytes_buf(guid.data(), guid.size());
    // A random GUID: version 4 in the high nibble of the third field (stored
    // least significant byte first), variant 10 in the top bits of the fourth.
    guid[7] = static_cast<unsigned char>((guid[7] & 0x0F) | 0x40);
    guid[8] = static_cast<unsigned char>((guid[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out(strPrefix);
    // Each byte gives its high nibble and then its low one, so 16 bytes make 32 digits after the
    // prefix, and byte 7's version digit lands at prefix length + 14.
    for (const unsigned char b : guid) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

// Read under the current AppName and SessionName, so changing either switches to another group of
// stored values.
std::string DbSession::setting(const char* key) const {
    return settings::get_setting(app_name_, session_name_, key);
}

void DbSession::save(const char* key, std::string_view value) const {
    settings::save_setting(app_name_, session_name_, key, value);
}

// Remembering is a convenience for the next logon: a value the settings cannot
// hold (a pasted line break) or cannot write must not end this one.
void DbSession::remember(const char* key, std::string_view value) const noexcept {
    try {
        save(key, value);
    } catch (...) {
    }
}

// Asks only when the stored value is blank. A cancelled dialog throws no_file from select, so
// nothing is stored then. A chosen path is returned even when remember could not store it.
std::string DbSession::stored_path(const char* key, std::string (DbSession::*select)()) {
    auto path = setting(key);
    if (!blank(path)) return path;
    path = (this->*select)();
    remember(key, path);
    return path;
}

std::string DbSession::SystemDb() { return stored_path(key_systemdb, &DbSession::SelectSystemFile); }
// Unlike remember, a failure to save propagates to the caller.
void DbSession::SystemDb(std::string_view path) { save(key_systemdb, path); }
std::string DbSession::JetDb() { return stored_path(key_jetdb, &DbSession::SelectDatabaseFile); }
void DbSession::JetDb(std::string_view path) { save(key_jetdb, path); }

// The title joins the "please select" text, a space and the text of what; for the workgroup ids
// that gives "Please select workgroup information file". A dialog that throws is handled like a
// cancelled one, raising no_file.
std::string DbSession::select_file(std::int32_t what, std::int32_t filter) {
    std::optional<std::string> chosen;
    try {
        chosen = ui_->select_file(text(txt_please_select) + " " + text(static_cast<text_id>(what)), text(static_cast<text_id>(filter)));
    } catch (...) {
    }
    if (!chosen) raise(db_error::no_file, txt_file_not_selected);
    return *chosen;
}

std::string DbSession::SelectSystemFile() { return select_file(txt_workgroup_file, txt_workgroup_filter); }
std::string DbSession::SelectDatabaseFile() { return select_file(txt_database_file, txt_database_filter); }

void DbSession::refuse_when_logged_on() const {
    if (logged_on_) raise(db_error::already_open, txt_already_open);
}

// Order matters: the window is created before the paths are read, so a window that cannot be made
// fails before any file dialog appears. Any file dialogs run before the window is shown, and the
// typed user name is remembered before open_session, so a failed logon still stores it while a
// cancel does not. Exclusive use needs both the tick and fAllowExclusive.
void DbSession::LogonGui(bool fRecallUser, bool fAllowExclusive) {
    refuse_when_logged_on();
    std::unique_ptr<logon_window> window;
    try {
        window = ui_->create_logon_window();
    } catch (...) {
    }
    if (!window) raise(db_error::create, txt_cant_create_logon_window);
    if (!app_name_.empty()) window->caption(app_name_);
    window->allow_exclusive(fAllowExclusive);
    const auto workgroup = SystemDb();
    const auto database = JetDb();
    engine_.system_db(workgroup);
    window->user(fRecallUser ? setting(key_lastuser) : std::string());
    const auto answer = window->show_modal();
    // The window is gone before the cancel error or the logon attempt.
    window.reset();
    if (!answer.logon) raise(db_error::cancelled, txt_logon_cancelled);
    remember(key_lastuser, answer.user);
    // The paths just read, also when the settings could not keep them.
    open_session(workgroup, database, answer.user, answer.password.view(), answer.exclusive && fAllowExclusive);
}

// Any failure while reading the paths, a cancelled file dialog included, becomes logon_failed (4)
// here, whereas in LogonGui it stays no_file (1).
void DbSession::Logon(std::string_view strUser, std::string_view strPass, bool fExclusive) {
    refuse_when_logged_on();
    std::string workgroup;
    std::string database;
    try {
        workgroup = SystemDb();
        database = JetDb();
    } catch (...) {
        raise(db_error::logon_failed, txt_cant_create_workspace);
    }
    open_session(workgroup, database, strUser, strPass, fExclusive);
}

void DbSession::open_session(const std::string& workgroup, const std::string& database, std::string_view strUser,
                             std::string_view strPass, bool fExclusive) {
    try {
        // "WS" plus the first 14 hex digits gives a 16-character name, for example "WS" followed
        // by 14 of the GUID's digits.
        const auto name = MakeGuidString("WS").substr(0, 16);
        engine_.system_db(workgroup);
        ws_ = engine_.create_workspace(name, strUser, strPass);
    } catch (...) {
        raise(db_error::logon_failed, txt_cant_create_workspace);
    }
    // A database that will not open takes the workspace with it: ws_ is closed and emptied, and
    // logged_on_ stays false, so the state is as before the call.
    try {
        db_ = ws_->open_database(database, jet::open_options{fExclusive, false});
    } catch (...) {
        try {
            ws_->close();
        } catch (...) {
        }
        ws_.reset();
        raise(db_error::logon_failed, txt_cant_open_database);
    }
    logged_on_ = true;
}

// The database is closed before its workspace. Each close failure is ignored and both pointers are
// dropped anyway. The null checks cover callers who replaced either object through the setters,
// including with none.
void DbSession::Logout() {
    if (!logged_on_) return;
    try {
        if (db_) db_->close();
    } catch (...) {
    }
    try {
        if (ws_) ws_->close();
    } catch (...) {
    }
    db_.reset();
    ws_.reset();
    logged_on_ = false;
}

// Logged on but with the workspace removed through the setter gives false. Names are compared with
// same_account_name, and any failure in the lookup, such as an unknown group, also gives false.
bool DbSession::IsMemberOf(std::string_view strGroup) const {
    if (!logged_on_) raise(db_error::not_logged_on, txt_logon_first);
    if (!ws_) return false;
    try {
        const auto& me = ws_->user_name();
        const auto members = ws_->users_of_group(strGroup);
        return std::any_of(members.begin(), members.end(),
                           [&](const std::string& u) { return jet::same_account_name(u, me); });
    } catch (...) {
        return false;
    }
}

}  // namespace trv::dbkeeper
