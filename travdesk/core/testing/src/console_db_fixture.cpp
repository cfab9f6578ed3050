/*
 * Builds, for each test, a workgroup and a console database in a temporary home. It creates the
 * test user through an administrator's workspace, then opens the database again as that user. A
 * TestSession and RecordingPrompt are moved into the start-up state, and the fixture keeps raw
 * pointers to them for its accessors. Helpers read and write rows through the engine or run SQL
 * straight on the file through SQLite.
 */
#include "core_testing/console_db_fixture.h"

#include "console_db/schema.h"

#include <sqlite3.h>

namespace travdesk::test {

bool RecordingPrompt::Confirm(const std::string& s) {
    questions.push_back(s);
    if (whileAsking) whileAsking();
    // With no queued answers every question is answered No; whileAsking has already run, so it
    // sees the question as shown.
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

trv::jet::database* TestSession::Db() {
    // The hook runs on failing calls too, so a test can count every call.
    if (onEachCall) onEachCall();
    // The count goes down per call: with failingCalls = 1 the first call gets no database and the
    // second gets the real one.
    if (failingCalls > 0) {
        --failingCalls;
        return nullptr;
    }
    return db_.get();
}

ConsoleDbTest::ConsoleDbTest() {
    namespace jet = trv::jet;
    trv::console_db::register_schema();
    const auto workgroup = home_.data() / "system.mdw";
    file_ = home_.data() / "travdesk.mdb";
    const auto& database = file_;
    jet::workgroup_setup setup;
    setup.admin_name = "admin";
    setup.admin_pid = "pid-admin";
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(workgroup, setup, "admin-password");
    jet::create_database(database, trv::console_db::schema_name);

    jet::engine engine;
    engine.system_db(workgroup);
    {
        // The first administrator's open binds the database to this workgroup.
        auto admin = engine.create_workspace("setup", "admin", "admin-password");
        admin->open_database(database);
        admin->create_user(kUser, "pid-user", "user-password");
        admin->close();
    }
    // The session the code under test sees is the ordinary user's, so IsMemberOf("Admins") is
    // false until a test sets admin.
    ws_ = engine.create_workspace("DB", kUser, "user-password");
    db_ = ws_->open_database(database);

    auto session = std::make_unique<TestSession>(ws_, db_);
    // The pointer is taken before the move; it stays valid for as long as startup owns the
    // session.
    session_ = session.get();
    startup.TheDbSession = std::move(session);
    auto prompt = std::make_unique<RecordingPrompt>();
    prompt_ = prompt.get();
    startup.ThePrompt = std::move(prompt);
}

ConsoleDbTest::~ConsoleDbTest() {
    // The session holds shared pointers to the workspace and database, so it and the prompt are
    // released before those handles are closed.
    startup.TheDbSession.reset();
    startup.ThePrompt.reset();
    db_->close();
    ws_->close();
}

void RunRawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* raw = nullptr;
    // An ASSERT failure here returns only from this helper, not from the calling test.
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied before sqlite3_free releases it, so it can still be reported after the
    // connection is closed.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

void ConsoleDbTest::RawSql(const std::string& sql) { RunRawSql(file_, sql); }

void ConsoleDbTest::UntypedColumn(const std::string& table, const std::string& column) {
    const auto old = column + "_typed";
    // The column is renamed, re-added with no declared type, filled from the old column, and the
    // old column is dropped. For example, column flag in t becomes flag_typed, a new untyped flag
    // receives its values, and then flag_typed goes. Names are pasted into the SQL unquoted.
    RawSql("ALTER TABLE " + table + " RENAME COLUMN " + column + " TO " + old + "; ALTER TABLE " + table +
           " ADD COLUMN " + column + "; UPDATE " + table + " SET " + column + " = " + old + "; ALTER TABLE " + table +
           " DROP COLUMN " + old);
    // The engine's connection learns of the change at its next read, not at its next prepare.
    Rows("SELECT " + column + " FROM " + table + " LIMIT 1", {});
}

void ConsoleDbTest::Insert(const std::string& table, const Row& row) {
    auto rs = db_->open_table(table, trv::jet::recordset_type::table);
    rs.add_new();
    // Fields are set in the row's order on one new record, and update stores it.
    for (const auto& [name, v] : row) rs.set_field(name, v);
    rs.update();
    rs.close();
}

std::vector<std::vector<trv::jet::value>> ConsoleDbTest::Rows(const std::string& sql,
                                                              const std::vector<std::string>& fields) {
    std::vector<std::vector<trv::jet::value>> rows;
    auto rs = db_->open_sql(sql);
    // With an empty fields list each record still adds one empty row; UntypedColumn uses this only
    // to force a read.
    for (; !rs.eof(); rs.move_next()) {
        auto& row = rows.emplace_back();
        for (const auto& f : fields) row.push_back(rs.field(f));
    }
    rs.close();
    return rows;
}

std::vector<std::string> ConsoleDbTest::DutySettings() {
    std::vector<std::string> settings;
    // Any key containing "duty" matches, and ordering by key keeps the result stable between runs.
    for (const auto& row : Rows("SELECT Key, Value FROM tvd_registry WHERE Key LIKE '%duty%' ORDER BY Key",
                                {"Key", "Value"}))
        settings.push_back(row[0].as_text() + "=" + row[1].as_text());
    return settings;
}

}  // namespace travdesk::test
