/*
 * Builds a throwaway workgroup and database for account tests. The constructor creates the
 * workgroup with the admin and two groups, then a database with the console schema. It adds an
 * operator to Users and Operators, writes one profile row for each of the two users, then logs the
 * session on as the admin and makes the UserAccounts under test. Helpers read back profile rows,
 * ids, users and groups, open a separate workspace as another console, and run SQL on the files
 * directly. Answering serves queued file answers to the session UI.
 */
#include "accounts_fixture.h"

#include "console_db/schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace travdesk::admin::accounts_test {

namespace jet = trv::jet;

namespace {

// Every setter ignores its value, and show_modal returns a default-constructed answer.
class AnsweringWindow : public trv::dbkeeper::logon_window {
public:
    void caption(const std::string&) override {}
    void allow_exclusive(bool) override {}
    void user(const std::string&) override {}
    trv::dbkeeper::logon_answer show_modal() override {
        trv::dbkeeper::logon_answer cancelled;
        return cancelled;
    }
};

class Answering : public trv::dbkeeper::session_ui {
public:
    explicit Answering(FileAnswers& a) : a_(a) {}
    // Hands out the queued file names in order, one per call, and nullopt once the queue is empty;
    // both arguments are ignored.
    std::optional<std::string> select_file(const std::string&, const std::string&) override {
        if (a_.files.empty()) return std::nullopt;
        auto next = a_.files.front();
        a_.files.pop_front();
        return next;
    }
    std::unique_ptr<trv::dbkeeper::logon_window> create_logon_window() override {
        return std::make_unique<AnsweringWindow>();
    }

private:
    FileAnswers& a_;
};

void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // The file is opened read-write without creation, so a missing file throws. The handle is
    // closed even when the open fails.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("can't open " + file.string());
    }
    // A zero busy timeout makes a locked file fail at once instead of waiting.
    sqlite3_busy_timeout(db, 0);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The error text is copied before sqlite3_free releases it, and the connection is closed
    // before any throw.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(file.string() + ": " + text);
}

}  // namespace

std::unique_ptr<trv::dbkeeper::session_ui> AnsweringUi(FileAnswers& answers) {
    return std::make_unique<Answering>(answers);
}

AccountsTest::AccountsTest() : workgroup_(home_.data() / "site.mdw"), database_(home_.data() / "site.mdb") {
    trv::console_db::register_schema();
    jet::workgroup_setup setup;
    setup.admin_name = kAdmin;
    setup.groups = {"Operators", "Dispatchers"};
    // The workgroup hashes passwords at the minimum cost the engine offers.
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(workgroup_, setup, kAdminPassword);
    jet::create_database(database_, trv::console_db::schema_name);
    {
        jet::engine engine;
        engine.system_db(workgroup_);
        auto ws = engine.create_workspace("setup", kAdmin, kAdminPassword);
        auto db = ws->open_database(database_);
        ws->create_user(kOperator, "ann-pid", kOperatorPassword);
        ws->add_to_group(kOperator, "Users");
        ws->add_to_group(kOperator, "Operators");
        auto rs = db->open_table("user_profile");
        // The operator's row gets callsign ANN1 with logged_on and allow_dr true; the admin's row
        // gets HQ with both false.
        for (const auto* name : {kAdmin, kOperator}) {
            rs.add_new();
            rs.set_field("UserName", jet::value(name));
            rs.set_field("callsign", jet::value(std::string(name) == kOperator ? "ANN1" : "HQ"));
            rs.set_field("logged_on", jet::value(std::string(name) == kOperator));
            rs.set_field("allow_dr", jet::value(std::string(name) == kOperator));
            rs.update();
        }
        rs.close();
        ws->close();
    }
    session_->AppName("Travanto");
    session_->SessionName("DB");
    session_->SystemDb(workgroup_.string());
    session_->JetDb(database_.string());
    session_->Logon(kAdmin, kAdminPassword, false);
    // GUIDs for new accounts come from the logged-on session, with the prefix the caller passes.
    accounts_ = std::make_unique<UserAccounts>(core_,
                                               [this](std::string_view prefix) { return session_->MakeGuidString(prefix); });
}

AccountsTest::~AccountsTest() {
    // UserAccounts is destroyed first, while the session it works through is still logged on.
    accounts_.reset();
    session_->Logout();
}

// A separate engine on the same files acts as a second console; the returned workspace has the
// database opened.
std::shared_ptr<jet::workspace> AccountsTest::OtherConsole(const std::string& user, const std::string& password) {
    jet::engine engine;
    engine.system_db(workgroup_);
    auto ws = engine.create_workspace("other", user, password);
    ws->open_database(database_);
    return ws;
}

// Any exception, whether from a bad password or an unknown user, counts as failing to log on.
bool AccountsTest::CanLogOn(const std::string& user, const std::string& password) {
    try {
        OtherConsole(user, password)->close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Each row reads name|callsign|on or off|dr or -, ordered by name; the operator's initial row ends
// in ANN1|on|dr.
std::vector<std::string> AccountsTest::ProfileRows() {
    std::vector<std::string> rows;
    auto rs = session_->Db()->open_sql(
        "SELECT UserName, callsign, logged_on, allow_dr FROM user_profile ORDER BY UserName");
    for (; !rs.eof(); rs.move_next())
        rows.push_back(rs.field("UserName").as_text() + "|" + rs.field("callsign").as_text() + "|" +
                       (rs.field("logged_on").as_bool() ? "on" : "off") + "|" +
                       (rs.field("allow_dr").as_bool() ? "dr" : "-"));
    rs.close();
    return rows;
}

std::int32_t AccountsTest::ProfileId(const std::string& user) {
    auto rs = session_->Db()->open_sql("SELECT profile_id FROM user_profile WHERE UserName = :u",
                                       jet::recordset_type::forward_only, {{"u", jet::value(user)}});
    // A missing user throws instead of returning an id.
    if (rs.eof()) throw std::runtime_error("no profile of " + user);
    const auto id = static_cast<std::int32_t>(rs.field("profile_id").as_integer());
    rs.close();
    return id;
}

std::vector<std::string> AccountsTest::UserNames() { return session_->Ws()->users(); }

std::vector<std::string> AccountsTest::GroupsOf(const std::string& user) {
    auto groups = session_->Ws()->groups_of_user(user);
    // Sorted so that tests compare group lists regardless of the order the workspace returns them
    // in.
    std::sort(groups.begin(), groups.end());
    return groups;
}

void AccountsTest::RawSql(const char* sql) { Exec(database_, sql); }

// Inserts and deletes a probe row in the database, then takes and rolls back a write lock on the
// workgroup, so each file sees a write from a connection outside the session.
void AccountsTest::WriteFromOtherConsole() {
    Exec(database_, "INSERT INTO tvd_registry (Key, Value) VALUES ('probe', 'x'); "
                    "DELETE FROM tvd_registry WHERE Key = 'probe';");
    Exec(workgroup_, "BEGIN IMMEDIATE; ROLLBACK;");
}

}  // namespace travdesk::admin::accounts_test
