#include "directory_fixture.h"

#include "console_db/schema.h"
#include "core/modmain.h"

#include <QApplication>
#include <QTimer>

#include <sqlite3.h>

namespace travdesk::admin::test {

namespace jet = trv::jet;

bool RecordingPrompt::Answer(const std::string& s, bool critical) {
    questions.push_back({s, critical});
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

bool AdminSession::IsMemberOf(const std::string& group) {
    for (const auto& g : ws_->groups_of_user(ws_->user_name()))
        if (jet::same_account_name(g, group)) return true;
    return false;
}

void CountingMainWindow::LoadStati() {
    ++statiLoads;
    statusCodes.clear();
    auto rs = db_.open_sql("select status_code from status order by status_code");
    for (; !rs.eof(); rs.move_next()) statusCodes.push_back(static_cast<int>(rs.field("status_code").as_integer()));
    rs.close();
}

DirectoryTest::DirectoryTest() {
    trv::console_db::register_schema();
    const auto workgroup = home_.data() / "system.mdw";
    file_ = home_.data() / "travdesk.mdb";
    jet::workgroup_setup setup;
    setup.admin_name = "admin";
    setup.admin_pid = "pid-admin";
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(workgroup, setup, "admin-password");
    jet::create_database(file_, trv::console_db::schema_name);

    jet::engine engine;
    engine.system_db(workgroup);
    {
        // The first administrator's open binds the database to this workgroup.
        auto admin = engine.create_workspace("setup", "admin", "admin-password");
        admin->open_database(file_);
        admin->create_user(kUser, "pid-user", "user-password");
        admin->add_to_group(kUser, "Admins");
        admin->close();
    }
    ws_ = engine.create_workspace("DB", kUser, "user-password");
    db_ = ws_->open_database(file_);
    auto session = std::make_unique<AdminSession>(ws_, db_);
    session_ = session.get();
    modMain::TheDbSession = std::move(session);
    mainWindow = std::make_unique<CountingMainWindow>(*db_);

    // Units 1000-1699 and groups 2000-2099 of prefix 5, three-digit short numbers.
    Insert("fleet", {{"fleet_name", "units"}, {"fleet_type", 1}, {"digits", 3}, {"prefix", 5},
                     {"base_ident", 1000}, {"max_ident", 1699}});
    Insert("fleet", {{"fleet_name", "groups"}, {"fleet_type", 2}, {"digits", 3}, {"prefix", 5},
                     {"base_ident", 2000}, {"max_ident", 2099}});
    translator_ = travnum::AddressHandler().InstantiateTranslator("MPT1343");
    translator_->Configure(fleet_);
    travnum::TOwnFleetNumbers own;
    own.PFIX = 5;
    own.IDENT = own.IND_BI = 1000;
    own.IND_MI = 1699;
    own.GRP_BI = 2000;
    own.GRP_MI = 2099;
    own.IND_DIGITS = own.GRP_DIGITS = travnum::EFD_3;
    translator_->SetOwnFleetNumbers(own);
}

DirectoryTest::~DirectoryTest() {
    QApplication::processEvents();  // steps for dialogs that never opened run now, and find none
    modMain::TheDbSession.reset();
    db_->close();
    ws_->close();
}

FullAddressMaker DirectoryTest::MakeFullAddress() {
    return [this](const std::string& raw) {
        travnum::TMap27Address address;
        translator_->TranslateIntoMap27(raw, address);
        std::string full;
        translator_->TranslateFromMap27(address, full);
        return full;
    };
}

void DirectoryTest::Insert(const std::string& table, const Row& row) {
    auto rs = db_->open_table(table, jet::recordset_type::table);
    rs.add_new();
    for (const auto& [name, v] : row) rs.set_field(name, v);
    rs.update();
    rs.close();
}

std::int32_t DirectoryTest::AddAddress(const std::string& callsign, const std::string& ident, int type,
                                       bool dynamic) {
    auto rs = db_->open_table("address", jet::recordset_type::table);
    rs.add_new();
    rs.set_field("callsign", callsign);
    rs.set_field("IDENT", ident);
    rs.set_field("Type", type);
    rs.set_field("dynamic", dynamic);
    if (type == 1) rs.set_field("Name", "Name of " + callsign);
    else rs.set_field("default_pos", 3);
    rs.update();
    const auto id = static_cast<std::int32_t>(rs.last_modified());
    rs.close();
    return id;
}

std::vector<std::vector<jet::value>> DirectoryTest::Rows(const std::string& sql,
                                                         const std::vector<std::string>& fields) {
    std::vector<std::vector<jet::value>> rows;
    auto rs = db_->open_sql(sql);
    for (; !rs.eof(); rs.move_next()) {
        auto& row = rows.emplace_back();
        for (const auto& f : fields) row.push_back(rs.field(f));
    }
    rs.close();
    return rows;
}

long DirectoryTest::Count(const std::string& sql) {
    auto rs = db_->open_sql(sql);
    const long n = static_cast<long>(rs.field("n").as_integer());
    rs.close();
    return n;
}

void DirectoryTest::RawSql(const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

std::shared_ptr<DirectoryTest::ModalStep> DirectoryTest::OnNextModal(std::function<void(QDialog&)> step) {
    auto state = std::make_shared<ModalStep>();
    QTimer::singleShot(0, [state, step = std::move(step)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        state->ran = true;
        step(*dialog);
        state->stillOpen = dialog->isVisible();
        if (state->stillOpen) dialog->reject();
    });
    return state;
}

}  // namespace travdesk::admin::test
