#pragma once
// The console's one database session: the remembered paths of the workgroup
// and database files, the logon, the workspace and database opened for the
// user, and the membership test.
//
// Failures raise trv::automation_error 80040000h + n (db_error) with a text
// of the library's own string table.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/error.h"
#include "jet/engine.h"
#include "jet/secret.h"

namespace trv::jet {
class database;
}

namespace trv::dbkeeper {

// The kinds of failure; the error number is 80040000h plus the kind.
enum class db_error : std::uint32_t {
    create = 0,         // the session or the logon window could not be made
    no_file = 1,        // the file dialog was cancelled or failed
    already_open = 2,   // logged on already
    cancelled = 3,      // the logon dialog was cancelled
    logon_failed = 4,   // no workspace or no database
    not_logged_on = 5,  // a call that needs a logon
};

constexpr std::uint32_t error_number(db_error kind) {
    return trv::vb_object_error + static_cast<std::uint32_t>(kind);
}
inline constexpr std::uint32_t logon_cancelled_error = error_number(db_error::cancelled);

// What the operator answered in the logon window.
struct logon_answer {
    bool logon = false;  // the logon button was pressed
    std::string user;
    jet::secret password;
    bool exclusive = false;
};

// The logon window as the session drives it.
class logon_window {
public:
    virtual ~logon_window() = default;
    virtual void caption(const std::string& text) = 0;
    virtual void allow_exclusive(bool allowed) = 0;
    virtual void user(const std::string& name) = 0;
    // Shows the window modally and gives what it held when it closed.
    virtual logon_answer show_modal() = 0;
};

// The windows the session opens, replaceable so that tests can answer them.
class session_ui {
public:
    virtual ~session_ui() = default;
    // An Open dialog with the given title and filter ("Text|*.ext|..."); none when cancelled.
    virtual std::optional<std::string> select_file(const std::string& title, const std::string& filter) = 0;
    // Throws when the window cannot be made.
    virtual std::unique_ptr<logon_window> create_logon_window() = 0;
};

// The dialogs of the desktop: frmLogon and the forms layer's file chooser.
std::unique_ptr<session_ui> make_desktop_ui();

class DbSession {
public:
    // Without a ui the session uses the desktop's windows.
    explicit DbSession(std::unique_ptr<session_ui> ui = {});
    ~DbSession();
    DbSession(const DbSession&) = delete;
    DbSession& operator=(const DbSession&) = delete;

    const std::shared_ptr<jet::workspace>& Ws() const noexcept { return ws_; }
    void Ws(std::shared_ptr<jet::workspace> ws) { ws_ = std::move(ws); }
    const std::shared_ptr<jet::database>& Db() const noexcept { return db_; }
    void Db(std::shared_ptr<jet::database> db) { db_ = std::move(db); }

    // The prefix and a new GUID's 16 bytes in memory order, as upper-case hex.
    std::string MakeGuidString(std::string_view strPrefix) const;

    // Stored paths; reading an empty or blank one asks with the file dialog and stores the choice.
    std::string SystemDb();
    void SystemDb(std::string_view path);
    std::string JetDb();
    void JetDb(std::string_view path);

    const std::string& AppName() const noexcept { return app_name_; }
    void AppName(std::string name) { app_name_ = std::move(name); }
    const std::string& SessionName() const noexcept { return session_name_; }
    void SessionName(std::string name) { session_name_ = std::move(name); }

    void LogonGui(bool fRecallUser, bool fAllowExclusive);
    void Logon(std::string_view strUser, std::string_view strPass, bool fExclusive);
    void Logout();
    bool LoggedOn() const noexcept { return logged_on_; }

    std::string SelectSystemFile();
    std::string SelectDatabaseFile();

    bool IsMemberOf(std::string_view strGroup) const;

    // The engine whose system database is the workgroup of the last logon.
    jet::engine& DBEngine() noexcept { return engine_; }

private:
    std::string stored_path(const char* key, std::string (DbSession::*select)());
    std::string select_file(std::int32_t what, std::int32_t filter);
    std::string setting(const char* key) const;
    void save(const char* key, std::string_view value) const;
    void remember(const char* key, std::string_view value) const noexcept;
    void refuse_when_logged_on() const;
    void open_session(const std::string& workgroup, const std::string& database, std::string_view strUser,
                      std::string_view strPass, bool fExclusive);

    std::unique_ptr<session_ui> ui_;
    jet::engine engine_;
    std::shared_ptr<jet::workspace> ws_;
    std::shared_ptr<jet::database> db_;
    std::string app_name_ = "MSJet Global";
    std::string session_name_ = "Default Data Session";
    bool logged_on_ = false;
};

}  // namespace trv::dbkeeper
