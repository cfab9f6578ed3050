/*
 * Exercises DbSession against real files and a scripted window layer. It checks the default names,
 * how stored paths are read, the order and outcomes of GUI logons, direct logon failures, the
 * refusal of a second logon, group membership, logout edge cases, workspace names and GUID shape.
 * A final case checks shared and exclusive opening against a second process, driven through pipes.
 * Errors are compared by their number above 80040000h and by their English text.
 */
#include "dbkeeper/db_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>

#include "automation/error.h"
#include "jet/database.h"
#include "session_fixture.h"
#include "settings/settings.h"

namespace trv::dbkeeper {
namespace {

using namespace test;

// expect_error adds n to this, so the suite pins the header's base to 80040000h.
constexpr std::uint32_t error_base = 0x80040000u;

// Runs f and gives the automation error it raised.
template <typename F>
std::optional<automation_error> raised(F&& f) {
    try {
        f();
    } catch (const automation_error& e) {
        return e;
    }
    return std::nullopt;
}

// ASSERT_TRUE leaves only this helper, so the caller goes on after a missing error.
void expect_error(const std::optional<automation_error>& e, std::uint32_t n, const char* text) {
    ASSERT_TRUE(e.has_value()) << "no error, expected " << text;
    EXPECT_EQ(e->number(), error_base + n);
    EXPECT_EQ(e->description(), text);
}

// Reads the section "DB" under app, the names the cases set, and gives no value for an absent key,
// so absent and empty stay distinct.
std::optional<std::string> stored(const char* key) {
    const auto all = settings::get_all_settings(app, "DB");
    for (const auto& [k, v] : all)
        if (k == key) return v;
    return std::nullopt;
}

// Members are built in declaration order, so files and script exist before console_session
// receives them.
class Session : public testing::Test {
protected:
    console_files files;
    ui_script script;
    std::unique_ptr<DbSession> session = console_session(files, script);
};

// Until the console sets them, the default names are also the settings section that the path
// setters write to.
TEST(SessionDefaults, NamesUntilTheConsoleSetsThem) {
    trv::test::temp_home home;
    ui_script script;
    DbSession session(scripted_ui(script));
    EXPECT_EQ(session.AppName(), "MSJet Global");
    EXPECT_EQ(session.SessionName(), "Default Data Session");
    EXPECT_FALSE(session.LoggedOn());
    EXPECT_EQ(session.Ws(), nullptr);
    EXPECT_EQ(session.Db(), nullptr);
    session.JetDb("/some/where.mdb");
    EXPECT_EQ(settings::get_setting("MSJet Global", "Default Data Session", "jetdb"), "/some/where.mdb");
}

// The two stored paths behave alike; each case runs for both.
struct path_case {
    const char* name;
    std::optional<std::string> stored;  // none: the key is absent
    std::optional<std::string> chosen;  // the file dialog's answer; none: cancelled
    bool asks;
    std::optional<std::string> result;  // none: error +1
};

// Lets googletest print a case by its name in failure output.
void PrintTo(const path_case& c, std::ostream* os) { *os << c.name; }

struct path_property {
    const char* key;
    std::string (DbSession::*get)();
    void (DbSession::*set)(std::string_view);
    const char* title;
    const char* filter;
};

// The member-pointer types pick the getter or setter overload of SystemDb and JetDb.
const path_property properties[] = {
    {"systemdb", &DbSession::SystemDb, &DbSession::SystemDb, "Please select workgroup information file",
     "Workgroup information file (*.mdw)|*.mdw|All files (*.*)|*.*"},
    {"jetdb", &DbSession::JetDb, &DbSession::JetDb, "Please select database file",
     "Database (*.mdb)|*.mdb|All files (*.*)|*.*"},
};

class StoredPath : public testing::TestWithParam<path_case> {};

// Each property runs in its own home and session, so one property's stored value cannot reach the
// other's.
TEST_P(StoredPath, ReadAsksOnlyWhenNothingIsStored) {
    const auto& c = GetParam();
    for (const auto& p : properties) {
        SCOPED_TRACE(p.key);
        trv::test::temp_home home;
        ui_script script;
        DbSession session(scripted_ui(script));
        session.AppName(app);
        session.SessionName("DB");
        if (c.stored) (session.*p.set)(*c.stored);
        // One scripted answer only: a second dialog would find nothing scripted.
        script.files = {c.chosen};

        const auto error = raised([&] {
            const auto got = (session.*p.get)();
            EXPECT_EQ(std::optional<std::string>(got), c.result);
        });
        if (!c.result) expect_error(error, 1, "File was not selected.");
        else EXPECT_FALSE(error.has_value());

        ASSERT_EQ(script.file_titles.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(script.file_titles[0], p.title);
            EXPECT_EQ(script.file_filters[0], p.filter);
        }
        // A choice is stored; a cancel leaves the old value, so "cancelled over blank" still reads
        // "  " and "cancelled" stays absent.
        EXPECT_EQ(stored(p.key), c.result ? c.result : c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredPath,
    testing::Values(path_case{"none stored", std::nullopt, "/srv/chosen", true, "/srv/chosen"},
                    path_case{"empty", "", "/srv/chosen", true, "/srv/chosen"},
                    path_case{"blank", "   ", "/srv/chosen", true, "/srv/chosen"},
                    path_case{"stored with blanks", " /srv/site file ", std::nullopt, false, " /srv/site file "},
                    path_case{"cancelled", std::nullopt, std::nullopt, true, std::nullopt},
                    path_case{"cancelled over blank", "  ", std::nullopt, true, std::nullopt}));

// With nothing stored, both dialogs run, workgroup first, before the window; the engine then
// carries the chosen workgroup.
TEST(SessionLogonGui, FirstLogonAsksBothFilesStoresThemThenShowsTheWindow) {
    console_files files;
    ui_script script;
    DbSession session(scripted_ui(script));
    session.AppName(app);
    session.SessionName("DB");
    script.files = {files.workgroup().string(), files.database().string()};
    script.answer = answer(true, admin, admin_password);

    session.LogonGui(true, false);

    EXPECT_TRUE(session.LoggedOn());
    EXPECT_EQ(script.file_dialogs_before_window, 2);
    EXPECT_THAT(script.file_titles, testing::ElementsAre("Please select workgroup information file",
                                                         "Please select database file"));
    EXPECT_EQ(stored("systemdb"), files.workgroup().string());
    EXPECT_EQ(stored("jetdb"), files.database().string());
    EXPECT_EQ(session.DBEngine().system_db(), files.workgroup());
}

// The link points at the real workgroup, so the logon succeeds although remember silently failed
// to store the path; lastuser is still stored.
TEST(SessionLogonGui, ChosenFileWhosePathCannotBeStoredIsStillUsed) {
    console_files files;
    // A file name may hold a line break, which the settings cannot hold.
    const auto odd = files.home().root() / "site\nfile.mdw";
    std::filesystem::create_symlink(files.workgroup(), odd);
    ui_script script;
    DbSession session(scripted_ui(script));
    session.AppName(app);
    session.SessionName("DB");
    session.JetDb(files.database().string());
    script.files = {odd.string()};
    script.answer = answer(true, op, op_password);

    session.LogonGui(true, false);

    EXPECT_TRUE(session.LoggedOn());
    EXPECT_EQ(stored("systemdb"), std::nullopt);
    EXPECT_EQ(stored("lastuser"), op);
}

// The first cancel ends the logon, so the database dialog never appears and no key is written.
TEST(SessionLogonGui, CancelledFirstFileDialogStoresNothingAndShowsNoWindow) {
    trv::test::temp_home home;
    ui_script script;
    DbSession session(scripted_ui(script));
    session.AppName(app);
    session.SessionName("DB");
    script.files = {std::nullopt};

    expect_error(raised([&] { session.LogonGui(true, true); }), 1, "File was not selected.");
    EXPECT_EQ(script.file_titles.size(), 1u);
    EXPECT_EQ(script.file_dialogs_before_window, -1);
    EXPECT_TRUE(settings::get_all_settings(app, "DB").empty());
}

// Each case answers with a cancel; the error is ignored because the window was already prepared
// before it was shown.
TEST_F(Session, LogonGuiPreparesTheWindow) {
    struct window_case {
        bool recall;
        bool allow_exclusive;
        const char* expected_user;
    };
    const window_case cases[] = {{true, false, op}, {false, true, ""}};
    settings::save_setting(app, "DB", "lastuser", op);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("recall ") + (c.recall ? "yes" : "no"));
        script = ui_script();
        script.answer = answer(false, "", "");
        raised([&] { session->LogonGui(c.recall, c.allow_exclusive); });
        EXPECT_EQ(script.caption, app);
        EXPECT_EQ(script.exclusive_allowed, c.allow_exclusive);
        EXPECT_EQ(script.user, c.expected_user);
    }
}

// Traced cases: "wrong password" stores op before open_session fails with 4; "cancelled" raises 3
// before anything is stored, so "before" stays; the line-break name cannot be stored, so "before"
// stays and the logon fails with 4.
TEST_F(Session, LogonGuiOutcomes) {
    struct outcome_case {
        const char* name;
        bool window_fails;
        bool pressed;
        const char* user;
        const char* password;
        std::optional<std::uint32_t> error;  // none: logged on
        const char* text;
        const char* lastuser;  // what is stored afterwards
    };
    const outcome_case cases[] = {
        {"logon", false, true, op, op_password, std::nullopt, "", op},
        {"wrong password", false, true, op, "guess", 4, "Can't create the database workspace.", op},
        {"unknown user", false, true, "nobody", op_password, 4, "Can't create the database workspace.", "nobody"},
        {"cancelled", false, false, "typed", "", 3, "Logon cancelled by user.", "before"},
        {"no window", true, true, op, op_password, 0, "Can't create logon window.", "before"},
        // A pasted name may end in a line break, which the settings cannot hold.
        {"name with a line break", false, true, "Op\n", op_password, 4, "Can't create the database workspace.",
         "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings::save_setting(app, "DB", "lastuser", "before");
        script = ui_script();
        script.window_fails = c.window_fails;
        script.answer = answer(c.pressed, c.user, c.password);
        const auto error = raised([&] { session->LogonGui(true, true); });
        if (!c.error) {
            EXPECT_FALSE(error.has_value());
            EXPECT_TRUE(session->LoggedOn());
        } else {
            expect_error(error, *c.error, c.text);
            EXPECT_FALSE(session->LoggedOn());
            EXPECT_EQ(session->Ws(), nullptr);
        }
        EXPECT_EQ(stored("lastuser"), c.lastuser);
        // Both paths are stored: no file dialog is shown.
        EXPECT_TRUE(script.file_titles.empty());
        // A no-op after failures, and after a success it allows the next case's logon.
        session->Logout();
    }
}

// The ticked box is ignored when fAllowExclusive is false and honoured when it is true.
TEST_F(Session, ExclusiveAnswerCountsOnlyWhereAllowed) {
    script.answer = answer(true, op, op_password, true);
    session->LogonGui(true, false);
    ASSERT_TRUE(session->LoggedOn());
    EXPECT_FALSE(session->Db()->exclusive());
    session->Logout();
    script = ui_script();
    script.answer = answer(true, op, op_password, true);
    session->LogonGui(true, true);
    EXPECT_TRUE(session->Db()->exclusive());
}

// Each case overwrites both stored paths and calls Logon, so every failure lands as error 4 and
// leaves no workspace or database behind.
TEST_F(Session, LogonFailures) {
    struct failure_case {
        const char* name;
        std::string workgroup;
        std::string database;
        const char* user;
        const char* password;
        const char* text;
    };
    const auto missing = (files.home().root() / "missing.mdb").string();
    const failure_case cases[] = {
        {"wrong password", files.workgroup().string(), files.database().string(), op, "wrong",
         "Can't create the database workspace."},
        {"password of another user", files.workgroup().string(), files.database().string(), op, admin_password,
         "Can't create the database workspace."},
        {"missing workgroup", missing, files.database().string(), op, op_password,
         "Can't create the database workspace."},
        {"missing database", files.workgroup().string(), missing, op, op_password, "Can't open the database."},
        {"workgroup given as database", files.workgroup().string(), files.workgroup().string(), op, op_password,
         "Can't open the database."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->SystemDb(c.workgroup);
        session->JetDb(c.database);
        expect_error(raised([&] { session->Logon(c.user, c.password, false); }), 4, c.text);
        EXPECT_FALSE(session->LoggedOn());
        EXPECT_EQ(session->Ws(), nullptr);
        EXPECT_EQ(session->Db(), nullptr);
    }
    // A failed open must not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Both entry points refuse before touching the workspace or showing any window.
TEST_F(Session, SecondLogonIsRefused) {
    session->Logon(op, op_password, false);
    const auto ws = session->Ws();
    expect_error(raised([&] { session->Logon(admin, admin_password, false); }), 2,
                 "The database session is already open. Logout before attempting to logon.");
    expect_error(raised([&] { session->LogonGui(true, true); }), 2,
                 "The database session is already open. Logout before attempting to logon.");
    EXPECT_EQ(session->Ws(), ws);
    EXPECT_EQ(script.file_dialogs_before_window, -1);
}

// Mixed-case user names such as "oP" and "ADMIN" and group names such as "OPERATORS" and "users"
// still match.
TEST_F(Session, IsMemberOfComparesWithoutCase) {
    struct member_case {
        const char* user;
        const char* password;
        const char* group;
        bool member;
    };
    const member_case cases[] = {
        {op, op_password, "Users", true},       {op, op_password, "OPERATORS", true},
        {op, op_password, "Admins", false},     {op, op_password, "No such group", false},
        {"oP", op_password, "users", true},     {admin, admin_password, "admins", true},
        {"ADMIN", admin_password, "Admins", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " in " + c.group);
        session->Logon(c.user, c.password, false);
        EXPECT_EQ(session->IsMemberOf(c.group), c.member);
        session->Logout();
    }
}

// Replacing the workspace with none through Ws(nullptr) keeps logged_on_ true, so IsMemberOf
// reaches the null check and gives false.
TEST_F(Session, IsMemberOfWithoutAWorkspaceIsFalse) {
    // Callers may replace the workspace, also with none, while logged on.
    session->Logon(admin, admin_password, false);
    session->Ws(nullptr);
    EXPECT_FALSE(session->IsMemberOf("Admins"));
    EXPECT_NO_THROW(session->Logout());
}

TEST_F(Session, IsMemberOfNeedsALogon) {
    expect_error(raised([&] { session->IsMemberOf("Admins"); }), 5, "Can't work without logon. Please logon first.");
    session->Logon(op, op_password, false);
    session->Logout();
    expect_error(raised([&] { session->IsMemberOf("Users"); }), 5, "Can't work without logon. Please logon first.");
}

// Logout before any logon and a second Logout are both no-ops. The second exclusive logon succeeds
// only because the first logout released the file.
TEST_F(Session, LogoutTwiceAndAfterCallersReplacedTheObjects) {
    session->Logout();
    session->Logon(op, op_password, true);
    session->Logout();
    EXPECT_NO_THROW(session->Logout());
    EXPECT_EQ(session->Ws(), nullptr);
    EXPECT_EQ(session->Db(), nullptr);
    // The exclusive hold went with the logout.
    session->Logon(admin, admin_password, true);
    session->Db(nullptr);
    EXPECT_NO_THROW(session->Logout());
    EXPECT_FALSE(session->LoggedOn());
}

// 16 characters: "WS" and 14 digits, matching the substr(0, 16) in open_session; two logons give
// two names.
TEST_F(Session, WorkspaceNameIsWSAnd14HexDigits) {
    static const std::regex form("WS[0-9A-F]{14}");
    std::set<std::string> names;
    for (int i = 0; i < 2; ++i) {
        session->Logon(op, op_password, false);
        EXPECT_TRUE(std::regex_match(session->Ws()->name(), form)) << session->Ws()->name();
        names.insert(session->Ws()->name());
        session->Logout();
    }
    EXPECT_EQ(names.size(), 2u);
}

// With the prefix "PID", byte 7's high nibble is at index 17 and must read 4; byte 8's top bits 10
// leave 8, 9, A or B at index 19.
TEST(SessionGuid, PrefixAnd16BytesOfARandomGuid) {
    trv::test::temp_home home;
    ui_script script;
    DbSession session(scripted_ui(script));
    static const std::regex form("PID[0-9A-F]{32}");
    const auto a = session.MakeGuidString("PID");
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, session.MakeGuidString("PID"));
    // Bytes in memory order: the version sits in the high nibble of byte 7,
    // the variant in the top bits of byte 8.
    EXPECT_EQ(a[3 + 14], '4');
    EXPECT_THAT(std::string("89AB"), testing::HasSubstr(std::string(1, a[3 + 16])));
}

// Another console, in a process of its own, holding the database.
class other_console {
public:
    other_console(const console_files& files, bool exclusive) {
        int ready[2], done[2];
        if (pipe(ready) != 0 || pipe(done) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(done[1]);
            char status = 'x';
            try {
                ui_script script;
                auto session = console_session(files, script);
                session->Logon(op, op_password, exclusive);
                status = 'r';
                if (write(ready[1], &status, 1) != 1) _exit(2);
                char c;
                if (read(done[0], &c, 1) < 0) _exit(3);
                session->Logout();
                _exit(0);
            } catch (...) {
                if (write(ready[1], &status, 1) != 1) _exit(2);
                _exit(1);
            }
        }
        close(ready[1]);
        close(done[0]);
        done_ = done[1];
        char status = 0;
        // A child that died before writing reads as not logged on.
        if (read(ready[0], &status, 1) != 1) status = 0;
        close(ready[0]);
        logged_on_ = status == 'r';
    }
    ~other_console() { quit(); }

    bool logged_on() const noexcept { return logged_on_; }

    void quit() {
        // The destructor calls quit again after an explicit quit, and pid_ of -1 makes that second
        // call return at once.
        if (pid_ <= 0) return;
        close(done_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool logged_on_ = false;
};

// Only shared against shared opens, and an exclusive hold on either side refuses the other. After
// the other process quits, the file opens in either mode.
TEST(SessionSharing, SharedAndExclusiveAcrossProcesses) {
    struct sharing_case {
        bool other_exclusive;
        bool mine_exclusive;
        bool opens;
    };
    const sharing_case cases[] = {
        {false, false, true},
        {false, true, false},
        {true, false, false},
        {true, true, false},
    };
    console_files files;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("other ") + (c.other_exclusive ? "exclusive" : "shared") + ", mine " +
                     (c.mine_exclusive ? "exclusive" : "shared"));
        ui_script script;
        auto session = console_session(files, script);
        other_console other(files, c.other_exclusive);
        ASSERT_TRUE(other.logged_on());
        const auto error = raised([&] { session->Logon(admin, admin_password, c.mine_exclusive); });
        if (c.opens) EXPECT_FALSE(error.has_value());
        else expect_error(error, 4, "Can't open the database.");
        session->Logout();
        other.quit();
        // Once the other console is gone the file opens either way.
        session->Logon(admin, admin_password, c.mine_exclusive);
        EXPECT_TRUE(session->LoggedOn());
    }
}

}  // namespace
}  // namespace trv::dbkeeper
