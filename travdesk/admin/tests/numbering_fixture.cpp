/*
 * Builds the numbering tests' setting: a new workgroup and console database file in the temporary
 * home, a workspace logged on as admin, and an admin test session owned by the startup state. The
 * fake radio counts reloads and numbering requests, and each can be made to throw. The fake
 * control's refused commands throw a busy automation error. Helpers add fleet rows, add registry
 * rows, read selects back as text, and write to the file by its path. The destructor drops the
 * session before closing the database and workspaces.
 */
#include "numbering_fixture.h"

#include "admin/fleet_plan_table.h"
#include "automation/error.h"
#include "console_db/schema.h"
#include "core/modmain.h"

namespace travdesk::admin::test {

namespace jet = trv::jet;

// Follows nextInFocusChain from first and keeps the names of widgets that take Tab focus and have
// an object name; other widgets are passed through without being listed. The walk stops when it
// reaches first again or once it holds 100 names.
std::vector<std::string> TabChain(QWidget& first) {
    std::vector<std::string> names;
    QWidget* w = &first;
    do {
        // StrongFocus and WheelFocus include the TabFocus bit, so widgets with those policies are
        // listed too.
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty())
            names.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != &first && names.size() < 100);
    return names;
}

// Each refused command ends here, so a test gets the same numbered error whichever command the
// code sent.
void FakeControl::Refuse() { throw trv::automation_error(1001, "MAP27 Controller is busy."); }

// The count goes up before reloadFailure runs, so a reload that throws is still counted.
void FakeRadio::LoadFleetData() {
    ++reloads;
    if (reloadFailure) reloadFailure();
}

void FakeRadio::AskNumbering() {
    ++asks;
    if (askFailure) askFailure();
}

NumberingTest::NumberingTest() {
    trv::console_db::register_schema();
    workgroup_ = home_.data() / "system.mdw";
    file_ = home_.data() / "travdesk.mdb";
    jet::workgroup_setup setup;
    setup.admin_name = "admin";
    setup.admin_pid = "pid-admin";
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(workgroup_, setup, "admin-password");
    jet::create_database(file_, trv::console_db::schema_name);
    engine_.system_db(workgroup_);
    ws_ = engine_.create_workspace("DB", "admin", "admin-password");
    db_ = ws_->open_database(file_);
    // startup state owns the session; session_ is a raw pointer to it that stays valid until the
    // destructor resets TheDbSession.
    auto session = std::make_unique<travdesk::test::TestSession>(ws_, db_);
    session->admin = true;
    session_ = session.get();
    state_.TheDbSession = std::move(session);
}

NumberingTest::~NumberingTest() {
    // The session is dropped first because it was built on ws_ and db_, which are closed after it.
    state_.TheDbSession.reset();
    db_->close();
    ws_->close();
    for (auto& ws : others_) ws->close();
}

// prefix, base and max are narrowed to 16 bits, so 40000 would be stored as -25536.
void NumberingTest::AddFleet(const std::string& name, int type, int digits, int prefix, int base, int max,
                             const std::optional<std::string>& notes) {
    FleetPlanTable table(*session_);
    table.Add({name, type, digits, static_cast<std::int16_t>(prefix), static_cast<std::int16_t>(base),
               static_cast<std::int16_t>(max), notes});
    table.Close();
}

// Each call adds a new row with add_new; it does not look up or replace an existing key.
void NumberingTest::SetRegistry(const std::string& key, const std::string& value) {
    auto rs = db_->open_table("tvd_registry");
    rs.add_new();
    rs.set_field("Key", key);
    rs.set_field("Value", value);
    rs.update();
    rs.close();
}

// A bar is added only when the row text is not empty, so an empty first value followed by x gives
// "x".
std::vector<std::string> NumberingTest::Rows(const std::string& sql, const std::vector<std::string>& fields) {
    std::vector<std::string> rows;
    auto rs = db_->open_sql(sql);
    for (; !rs.eof(); rs.move_next()) {
        std::string row;
        for (const auto& f : fields) {
            const auto v = rs.field(f);
            row += (row.empty() ? "" : "|") + (v.is_null() ? std::string("Null") : v.as_text());
        }
        rows.push_back(row);
    }
    rs.close();
    return rows;
}

void NumberingTest::RawSql(const std::string& sql) { travdesk::test::RunRawSql(file_, sql); }

// The workspace goes into others_ so the destructor closes it; the caller keeps the returned
// database.
std::shared_ptr<jet::database> NumberingTest::OpenSecondConsole() {
    auto ws = engine_.create_workspace("second", "admin", "admin-password");
    others_.push_back(ws);
    return ws->open_database(file_);
}

}  // namespace travdesk::admin::test
