/*
 * Builds the shared test setup: a scripted UI for the session's windows, plus a workgroup and a
 * database on disk. scripted and scripted_window both read and write one ui_script. They record
 * what the session told them and hand back its queued file answers and its logon answer.
 * console_files creates the workgroup, registers a one-table schema, creates the database and adds
 * the operator through an administrator workspace. console_session wires a DbSession to those
 * paths with the scripted UI.
 */
#include "session_fixture.h"

#include "jet/database.h"
#include "jet/engine.h"
#include "jet/schema.h"

namespace trv::dbkeeper::test {
namespace {

class scripted_window final : public logon_window {
public:
    explicit scripted_window(ui_script& s) : s_(s) {}
    void caption(const std::string& text) override { s_.caption = text; }
    void allow_exclusive(bool allowed) override { s_.exclusive_allowed = allowed; }
    void user(const std::string& name) override { s_.user = name; }
    logon_answer show_modal() override {
        // Records how many file dialogs came before the window, so a test can check the order of
        // prompts.
        s_.file_dialogs_before_window = static_cast<int>(s_.file_titles.size());
        // The scripted answer is moved out of the script, so one script supplies the answer for
        // one window.
        return std::move(s_.answer);
    }

private:
    ui_script& s_;
};

class scripted final : public session_ui {
public:
    explicit scripted(ui_script& s) : s_(s) {}
    // Every request is recorded, even when the queue is empty and no file is returned.
    std::optional<std::string> select_file(const std::string& title, const std::string& filter) override {
        s_.file_titles.push_back(title);
        s_.file_filters.push_back(filter);
        if (s_.files.empty()) return std::nullopt;
        auto next = s_.files.front();
        s_.files.pop_front();
        return next;
    }
    std::unique_ptr<logon_window> create_logon_window() override {
        // Lets a test see how the session handles a logon window that cannot be created.
        if (s_.window_fails) throw std::runtime_error("no window");
        return std::make_unique<scripted_window>(s_);
    }

private:
    ui_script& s_;
};

}  // namespace

std::unique_ptr<session_ui> scripted_ui(ui_script& script) { return std::make_unique<scripted>(script); }

console_files::console_files()
    : workgroup_(home_.root() / "site.mdw"), database_(home_.root() / "site.mdb") {
    jet::workgroup_setup setup;
    setup.admin_name = admin;
    setup.admin_pid = "admin-pid";
    setup.groups = {"Operators"};
    // The minimum hash cost keeps workgroup creation quick in tests.
    setup.cost = jet::hash_cost::minimum();
    jet::create_workgroup(workgroup_, setup, admin_password);
    // The session opens any database of a registered kind: a small one of its own.
    jet::schema site;
    site.name = "dbkeeper_site";
    site.tables = {{"note", {{"text", jet::field_type::text, 50}}, {}}};
    // The schema is registered first because create_database takes it by name.
    jet::register_schema(site);
    jet::create_database(database_, site.name);

    // The first administrator's logon binds the database to the workgroup.
    jet::engine engine;
    engine.system_db(workgroup_);
    auto ws = engine.create_workspace("WSfixture", admin, admin_password);
    ws->open_database(database_);
    // The operator is created through an administrator's workspace and joins both Users and
    // Operators.
    ws->create_user(op, "op-pid", op_password);
    ws->add_to_group(op, "Users");
    ws->add_to_group(op, "Operators");
    ws->close();
}

std::unique_ptr<DbSession> console_session(const console_files& files, ui_script& script) {
    auto session = std::make_unique<DbSession>(scripted_ui(script));
    session->AppName(app);
    session->SessionName("DB");
    session->SystemDb(files.workgroup().string());
    session->JetDb(files.database().string());
    return session;
}

logon_answer answer(bool logon, const std::string& user, const std::string& password, bool exclusive) {
    logon_answer a;
    a.logon = logon;
    a.user = user;
    // The password is kept as a jet::secret rather than as a plain string.
    a.password = jet::secret(password);
    a.exclusive = exclusive;
    return a;
}

}  // namespace trv::dbkeeper::test
