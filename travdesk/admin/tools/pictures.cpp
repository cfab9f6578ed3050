// Saves a picture of each administration dialog (a grab on Qt's offscreen
// platform) into the folder named by the first argument. Not a test.
#include "admin/about.h"
#include "admin/own_password.h"
#include "admin/station_settings.h"
#include "admin/user_manager.h"
#include "console_db/schema.h"
#include "jet/database.h"
#include "jet/engine.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

namespace jet = trv::jet;

void Save(QWidget& w, const QDir& folder, const char* name) {
    w.show();
    QApplication::processEvents();
    const auto file = folder.filePath(QString("admin-%1.png").arg(name));
    if (!w.grab().save(file)) std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
}

class SilentPrompt : public travdesk::IPrompt {
public:
    bool Confirm(const std::string&) override { return true; }
    bool CriticalConfirm(const std::string&) override { return true; }
    void ShowError(const std::string&) override {}
    void ShowCriticalError(const std::string& s) override { std::fprintf(stderr, "%s\n", s.c_str()); }
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

// A site with a few operators, the administrator logged on.
struct DemoSite {
    explicit DemoSite(const QString& dir) {
        trv::console_db::register_schema();
        const std::filesystem::path folder = dir.toStdString();
        jet::workgroup_setup setup;
        setup.admin_name = "supervisor";
        setup.groups = {"Operators", "Dispatchers"};
        setup.cost = jet::hash_cost::minimum();
        jet::create_workgroup(folder / "demo.mdw", setup, "demo password");
        jet::create_database(folder / "demo.mdb", trv::console_db::schema_name);
        engine.system_db(folder / "demo.mdw");
        ws = engine.create_workspace("pictures", "supervisor", "demo password");
        db = ws->open_database(folder / "demo.mdb");
        const struct {
            const char* name;
            const char* group;
            const char* callsign;
            bool logged;
            bool dr;
        } users[] = {{"supervisor", "Admins", "CONTROL", true, true},
                     {"mgarcia", "Dispatchers", "DISPATCH2", false, true},
                     {"jsmith", "Operators", "OPS1", true, false},
                     {"night shift", "Operators", "NIGHT", false, false}};
        auto rs = db->open_table("user_profile");
        for (const auto& u : users) {
            if (std::string(u.name) != "supervisor") {
                ws->create_user(u.name, std::string("pid-") + u.name, "demo password");
                ws->add_to_group(u.name, "Users");
                ws->add_to_group(u.name, u.group);
            }
            rs.add_new();
            rs.set_field("UserName", jet::value(u.name));
            rs.set_field("callsign", jet::value(u.callsign));
            rs.set_field("logged_on", jet::value(u.logged));
            rs.set_field("allow_dr", jet::value(u.dr));
            rs.update();
        }
        rs.close();
    }
    jet::engine engine;
    std::shared_ptr<jet::workspace> ws;
    std::shared_ptr<jet::database> db;
};

class DemoSession : public travdesk::IDbSession {
public:
    explicit DemoSession(DemoSite& site) : site_(site) {}
    void SetAppName(const std::string&) override {}
    void SetSessionName(const std::string&) override {}
    void LogonGui(bool, bool) override {}
    void Logout() override {}
    bool IsMemberOf(const std::string&) override { return true; }
    trv::jet::workspace* Ws() override { return site_.ws.get(); }
    trv::jet::database* Db() override { return site_.db.get(); }

private:
    DemoSite& site_;
};

class DemoFiles : public travdesk::admin::ISessionFiles {
public:
    std::string SystemDb() override { return "/srv/travanto/dispatch.mdw"; }
    void SystemDb(const std::string&) override {}
    std::string JetDb() override { return "/srv/travanto/dispatch.mdb"; }
    void JetDb(const std::string&) override {}
    std::string SelectSystemFile() override { return SystemDb(); }
    std::string SelectDatabaseFile() override { return JetDb(); }
};

class DemoSerial : public travdesk::admin::ISerialDefaults {
public:
    std::string DefaultPort() override { return "COM2"; }
    void SetDefaultPort(const std::string&) override {}
    std::int32_t DefaultBaud() override { return 9600; }
    void SetDefaultBaud(std::int32_t) override {}
};

void AccountsAndStation(const QDir& folder) {
    QTemporaryDir dir;
    DemoSite site(dir.path());
    SilentPrompt prompt;
    {
        travdesk::admin::frmUserManager users(
            std::make_unique<travdesk::admin::UserAccounts>(*site.ws, *site.db,
                                                            [](std::string_view) { return std::string(32, 'A'); }),
            prompt);
        Save(users, folder, "user-manager");
        users.lvUsers->setCurrentItem(users.lvUsers->topLevelItem(1));
        users.cmdModify->click();
        Save(users, folder, "user-manager-modify");
        users.cmdResetPassword->click();
        Save(users, folder, "user-manager-reset");
        users.cmdCancelUser->click();
        users.cmdNew->click();
        Save(users, folder, "user-manager-new");
    }
    DemoFiles files;
    DemoSerial serial;
    travdesk::admin::frmSettings settings(files, serial, prompt);
    Save(settings, folder, "settings");
    DemoSession session(site);
    travdesk::admin::frmPassword password(session, prompt, {});
    Save(password, folder, "password");
    travdesk::admin::frmAbout about({"Travanto", "Copyright (C) the Travanto developers", "Travanto", 1, 0, 0});
    Save(about, folder, "about");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    AccountsAndStation(folder);
    return 0;
}
