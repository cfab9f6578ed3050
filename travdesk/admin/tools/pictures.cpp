// Saves a picture of each administration dialog (a grab on Qt's offscreen
// platform) into the folder named by the first argument. Not a test: the
// dialogs run over a scratch database and a radio that only reports numbering.
//
// To add a dialog: one entry in `pictures` below, a function that builds the
// dialog over the scratch objects and fills it the way a user would see it.
#include "admin/about.h"
#include "admin/fleet_plan_table.h"
#include "admin/frm_address_editor.h"
#include "admin/frm_address_manager.h"
#include "admin/frm_corvane_settings.h"
#include "admin/frm_fleet_plan.h"
#include "admin/frm_num_info_diagnostics.h"
#include "admin/frm_select_numbering.h"
#include "admin/frm_status_editor.h"
#include "admin/numbering_ports.h"
#include "admin/own_password.h"
#include "admin/station_settings.h"
#include "admin/user_manager.h"
#include "agent/map27_control.h"
#include "console_db/schema.h"
#include "core/modmain.h"
#include "core/objects.h"
#include "core/texts.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "stand_ins.h"
#include "travnum/addressing.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace {

using namespace travdesk;
using namespace travdesk::admin;
using namespace travdesk::admin::stand_ins;
namespace jet = trv::jet;

// Answers every question with no and shows nothing, so a dialog that confirms or reports while a
// picture is taken never waits on a message box, and each confirmation takes its refusing path.
class QuietPrompt : public IPrompt {
public:
    bool Confirm(const std::string&) override { return false; }
    bool CriticalConfirm(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}
    void ShowCriticalError(const std::string&) override {}
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

// Site settings kept in a map: Get falls back to the given default for a missing key, and Save
// writes each pair in turn, so a key repeated in one save keeps its last value.
class MemorySettings : public ISiteSettings {
public:
    std::map<std::string, std::string> values;
    std::string Get(const std::string& key, const std::string& defaultValue) override {
        const auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void Save(const std::vector<SiteSetting>& saved) override {
        for (const auto& [key, value] : saved) values[key] = value;
    }
};

// A radio that reports prefix 1, units 100-199 and groups 300-399.
class NumberingOnlyControl : public IMap27Control {
public:
    void AddListener(Map27EventSink*) override {}
    void RemoveListener(Map27EventSink*) override {}
    void SetPort(const std::string&) override {}
    void SetBaudrate(std::int32_t) override {}
    std::int16_t MyPrefix() const override { return 1; }
    std::int16_t MyIdent() const override { return 101; }
    std::int16_t BaseIdent() const override { return 100; }
    std::int16_t GroupBaseIdent() const override { return 300; }
    std::int16_t TopIdent() const override { return 199; }
    std::int16_t TopGroupIdent() const override { return 399; }
    bool ShortInd() const override { return false; }
    bool ShortGrp() const override { return true; }
    void Connect() override {}
    void Disconnect() override {}
    void Regroup(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void SetGroupName(std::int16_t, std::int16_t, std::int16_t, const std::string&) override {}
    // AskRadio answers true for any ident, and every call, send and regroup does nothing, so a
    // dialog that queries or transmits goes on without a radio.
    bool AskRadio(std::int16_t) override { return true; }
    void Sleep(std::int32_t) override {}
    void SendStatus(std::int16_t, std::int16_t, std::int16_t) override {}
    void SendText(std::int16_t, std::int16_t, const std::string&, bool) override {}
    void SendCancel() override {}
    void Call(std::int16_t, std::int16_t, bool, bool, bool) override {}
    void OffHook(bool) override {}
    void Transmit(bool) override {}
    void SendDisconnect() override {}
    void CallX(std::int32_t, const std::string&, bool, bool, bool) override {}
};

// Loads and asks nothing; its only content is the control with fixed numbering, returned by
// reference and valid as long as this object.
class IdleRadio : public INumberingRadio {
public:
    void LoadFleetData() override {}
    void AskNumbering() override {}
    IMap27Control& Map27Control() override { return control_; }

private:
    NumberingOnlyControl control_;
};

// Logon and logout do nothing and IsMemberOf is true for any group, so dialogs that check
// membership show their full form; it shares the workspace and database with ScratchDatabase.
class ScratchSession : public IDbSession {
public:
    ScratchSession(std::shared_ptr<jet::workspace> ws, std::shared_ptr<jet::database> db)
        : ws_(std::move(ws)), db_(std::move(db)) {}
    void SetAppName(const std::string&) override {}
    void SetSessionName(const std::string&) override {}
    void LogonGui(bool, bool) override {}
    void Logout() override {}
    bool IsMemberOf(const std::string&) override { return true; }
    jet::workspace* Ws() override { return ws_.get(); }
    jet::database* Db() override { return db_.get(); }

private:
    std::shared_ptr<jet::workspace> ws_;
    std::shared_ptr<jet::database> db_;
};

// A console database in a scratch folder, with a small fleet plan, a few
// directory entries and status codes; a start-up state with its session.
class ScratchDatabase {
public:
    // The schema is registered before create_database names it, and the workgroup file exists
    // before the engine is pointed at it. The workspace opens with the same administrator name and
    // the same third argument that create_workgroup got. The session must be in the state before
    // AddFleet, which goes through Session().
    explicit ScratchDatabase(const QString& folder) {
        trv::console_db::register_schema();
        const std::filesystem::path root = folder.toStdString();
        jet::workgroup_setup setup;
        setup.admin_name = "admin";
        setup.admin_pid = "pictures";
        setup.groups = {"Operators", "Dispatchers"};
        setup.cost = jet::hash_cost::minimum();
        jet::create_workgroup(root / "system.mdw", setup, "pictures");
        jet::create_database(root / "travdesk.mdb", trv::console_db::schema_name);
        engine_.system_db(root / "system.mdw");
        ws_ = engine_.create_workspace("DB", "admin", "pictures");
        db_ = ws_->open_database(root / "travdesk.mdb");
        state_.TheDbSession = std::make_unique<ScratchSession>(ws_, db_);
        // Arguments are name, type, digits, prefix, base, max and notes; for example the second
        // plan has type 1, 3 digits, prefix 5 and idents 24 to 223, and the group plan has type 2
        // and no notes.
        AddFleet("Units2012001", 1, 2, 1, 2, 71, "Patrol cars");
        AddFleet("Units2052012", 1, 3, 5, 24, 223, "Ambulances and fire engines");
        AddFleet("Groups2012100", 2, 2, 1, 200, 209, {});
        // Type 1 rows carry a Name and an empty default_pos, type 2 rows the reverse. AMBULANCE_12
        // (type 1) and ALL_UNITS (type 2) are the two rows main later opens in the modal address
        // editor.
        AddAddress("AMBULANCE_12", "2052500212", 1, true, "Paramedic Ann Lee", {});
        AddAddress("BASE", "2052500200", 1, false, "Control Room", {});
        AddAddress("FIRE_NORTH", "2053000905", 2, false, {}, 1);
        AddAddress("ALL_UNITS", "2053000990", 2, true, {}, 4);
        AddAddress("PHONE_DESK", "01234567", 1, false, "Switchboard", {});
        AddStatus(0, "Free", "Go ahead");
        AddStatus(1, "On duty", "Start shift");
        AddStatus(2, "Off duty", "End shift");
        AddStatus(5, "On my way", "Come back to base");
        // The administrator gets only a profile row, since the workgroup setup already made that
        // account; the other three get accounts too, one with a space in its name.
        AddUser("admin", "Admins", "CONTROL", true, true);
        AddUser("mgarcia", "Dispatchers", "DISPATCH2", false, true);
        AddUser("jsmith", "Operators", "OPS1", true, false);
        AddUser("night shift", "Operators", "NIGHT", false, false);
        state_.ThePrompt = std::make_unique<QuietPrompt>();
    }
    // Closes the database before the workspace it was opened from, so the files in the scratch
    // folder are closed before main removes that folder.
    ~ScratchDatabase() {
        db_->close();
        ws_->close();
    }
    const StartupState& State() const { return state_; }
    IDbSession& Session() { return *state_.TheDbSession; }
    // Each call builds a fresh UserAccounts whose GUID maker ignores its prefix and returns 32 'A'
    // characters every time.
    std::unique_ptr<UserAccounts> Accounts() {
        return std::make_unique<UserAccounts>(Session(), [](std::string_view) { return std::string(32, 'A'); });
    }

private:
    // An operator's account (the administrator has one already) and profile row.
    void AddUser(const char* name, const char* group, const char* callsign, bool loggedOn, bool allowDr) {
        // Other users get an account whose second argument is their name after "pid-", then join
        // "Users" and their own group.
        if (std::string(group) != "Admins") {
            ws_->create_user(name, std::string("pid-") + name, "pictures");
            ws_->add_to_group(name, "Users");
            ws_->add_to_group(name, group);
        }
        // Every user, the administrator included, gets a user_profile row holding callsign and the
        // two flags.
        auto rs = db_->open_table("user_profile");
        rs.add_new();
        rs.set_field("UserName", jet::value(name));
        rs.set_field("callsign", jet::value(callsign));
        rs.set_field("logged_on", jet::value(loggedOn));
        rs.set_field("allow_dr", jet::value(allowDr));
        rs.update();
        rs.close();
    }

    // Goes through FleetPlanTable over the session rather than the raw table, and closes it after
    // its one row.
    void AddFleet(const char* name, int type, int digits, std::int16_t prefix, std::int16_t base, std::int16_t max,
                  const std::optional<std::string>& notes) {
        FleetPlanTable table(Session());
        table.Add({name, type, digits, prefix, base, max, notes});
        table.Close();
    }
    // Name and pos are jet::value so that callers can pass {} and leave the field empty.
    void AddAddress(const char* callsign, const char* ident, int type, bool dynamic, const jet::value& name,
                    const jet::value& pos) {
        auto rs = db_->open_table("address");
        rs.add_new();
        rs.set_field("callsign", callsign);
        rs.set_field("IDENT", ident);
        rs.set_field("Type", type);
        rs.set_field("dynamic", dynamic);
        rs.set_field("Name", name);
        rs.set_field("default_pos", pos);
        rs.update();
        rs.close();
    }
    void AddStatus(int code, const char* in, const char* out) {
        auto rs = db_->open_table("status");
        rs.add_new();
        rs.set_field("status_code", code);
        rs.set_field("in_desc", in);
        rs.set_field("out_desc", out);
        rs.update();
        rs.close();
    }

    jet::engine engine_;
    std::shared_ptr<jet::workspace> ws_;
    std::shared_ptr<jet::database> db_;
    StartupState state_;
};

struct Scratch {
    QuietPrompt prompt;
    MemorySettings settings;
    IdleRadio radio;
    ScratchDatabase& database;
    StationFiles files;
    StationSerial serial;
    IdleMainWindow mainWindow{};
    FullAddressMaker asTyped = [](const std::string& raw) { return raw; };
};

// The user manager with the second user selected, after the given buttons.
std::unique_ptr<QWidget> UserManager(Scratch& s, std::initializer_list<const char*> buttons) {
    // Selects the second row, then clicks each named button in order; each name must be the object
    // name of a push button in the dialog.
    auto w = std::make_unique<frmUserManager>(s.database.Accounts(), s.prompt);
    w->lvUsers->setCurrentItem(w->lvUsers->topLevelItem(1));
    for (const char* name : buttons) w->findChild<QPushButton*>(name)->click();
    return w;
}

using Picture = std::function<std::unique_ptr<QWidget>(Scratch&)>;

// Showing and then processing events lets the widget lay out and paint before the grab. Hiding
// afterwards keeps it off screen while the next picture is built; the caller destroys it.
bool Save(QWidget& w, const QString& file) {
    w.show();
    QApplication::processEvents();
    const bool ok = w.grab().save(file);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(file));
    w.hide();
    return ok;
}

// A modal dialog that a call opens: saved once it is up, then closed.
bool SaveModal(const QString& file, const std::function<void()>& open) {
    bool ok = false;
    QTimer::singleShot(100, qApp, [&] {
        auto* w = QApplication::activeModalWidget();
        if (!w) return;
        ok = w->grab().save(file);
        std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(file));
        w->close();
    });
    open();
    return ok;
}

}  // namespace

// Builds each dialog in the table, saves it as admin-<name>.png, then opens the modal address
// editor three times. The exit status is 0 only if every picture was saved.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Travanto");
    QApplication::setApplicationVersion("1.0.0");
    // The output folder is the first argument or the current folder; mkpath creates it with any
    // missing parents.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(folder.path());
    // In the user's language, as the console shows its dialogs.
    const StringLoader strings = UserLanguageStrings();
    // The string source is used through a pointer, so strings must outlive every dialog; as a
    // local of main it does.
    UseStringSource(&strings);
    // Declared before the database, so the folder is removed only after the database destructor
    // has closed its files.
    QTemporaryDir scratchFolder;
    ScratchDatabase database(scratchFolder.path());
    // Prompt, settings, radio, files and serial are value-initialised; mainWindow and asTyped keep
    // their default initialisers.
    Scratch scratch{{}, {}, {}, database, {}, {}};

    // Each entry names its file and builds a fresh dialog over the scratch objects; the dialog is
    // destroyed at the end of its loop pass.
    const std::pair<const char*, Picture> pictures[] = {
        // Numbering.
        {"select-numbering",
         [](Scratch& s) { return std::make_unique<frmSelectNumbering>(s.prompt, s.settings); }},
        {"numbering-diagnostics",
         [](Scratch&) {
             // Gets its numbers straight from DisplayDiags rather than from the scratch radio, so
             // this picture shows prefix 2, units 100 to 199 and groups 300 to 399.
             auto w = std::make_unique<frmNumInfoDiagnostics>();
             travnum::TOwnFleetNumbers own;
             own.PFIX = 2;
             own.IDENT = 101;
             own.IND_BI = 100;
             own.IND_MI = 199;
             own.IND_DIGITS = travnum::EFD_3;
             own.GRP_BI = 300;
             own.GRP_MI = 399;
             own.GRP_DIGITS = travnum::EFD_2;
             w->DisplayDiags(own);
             return w;
         }},
        {"cvn-settings",
         [](Scratch& s) {
             // Replaces every stored setting; these three keys remain in the shared settings for
             // later pictures, while select-numbering, listed earlier, sees an empty map.
             s.settings.values = {{"CVN_MODEL", "3"}, {"CVN_FPP", "4"}, {"CVN_MEP", "3"}};
             return std::make_unique<frmCorvaneSettings>(s.prompt, s.settings, s.radio);
         }},
        {"fleet-plan",
         [](Scratch& s) {
             auto w = std::make_unique<frmFleetPlan>(s.database.Session(), s.prompt, s.radio);
             auto* list = w->findChild<QListWidget*>("lstPlan");
             // Row 1 is the second entry of lstPlan.
             list->setCurrentRow(1);
             return w;
         }},
        // Accounts and station.
        {"user-manager", [](Scratch& s) { return UserManager(s, {}); }},
        {"user-manager-new",
         [](Scratch& s) {
             auto w = UserManager(s, {"cmdNew"});
             // Puts the same text in both password boxes that cmdNew leaves open.
             for (const char* box : {"txtPass_0", "txtPass_1"}) w->findChild<QLineEdit*>(box)->setText("secret");
             return w;
         }},
        {"user-manager-modify", [](Scratch& s) { return UserManager(s, {"cmdModify"}); }},
        {"user-manager-reset", [](Scratch& s) { return UserManager(s, {"cmdModify", "cmdResetPassword"}); }},
        {"settings", [](Scratch& s) { return std::make_unique<frmSettings>(s.files, s.serial, s.prompt); }},
        {"password", [](Scratch& s) { return std::make_unique<frmPassword>(s.database.Session(), s.prompt, StatusMessage{}); }},
        {"about", [](Scratch&) { return std::make_unique<frmAbout>(ProgramVersion()); }},
        // Directory.
        {"address-directory",
         [](Scratch& s) {
             auto w = std::make_unique<frmAddressManager>(s.database.State(), s.mainWindow, s.asTyped);
             // ReloadDir fills lvDir from the address table, so it must run before an item is
             // selected.
             w->ReloadDir();
             auto* list = w->findChild<QTreeWidget*>("lvDir");
             list->setCurrentItem(list->topLevelItem(1));
             return w;
         }},
        {"status-editor",
         [](Scratch& s) {
             auto w = std::make_unique<frmStatusEditor>(s.database.State(), s.mainWindow);
             // Load fills the editor from the status table, here codes 0, 1, 2 and 5.
             w->Load();
             return w;
         }},
    };
    bool ok = true;
    for (const auto& [name, make] : pictures) {
        auto w = make(scratch);
        // Save is called before && ok, so each picture is still tried after an earlier failure.
        ok = Save(*w, folder.filePath(QString("admin-%1.png").arg(name))) && ok;
    }
    // The address record editor is modal: an individual, a talkgroup, a new talkgroup.
    frmAddressManager directory(database.State(), scratch.mainWindow, scratch.asTyped);
    // This directory is only a source of list items; each item carries its kind at Qt::UserRole +
    // 1, and that kind goes into the file name.
    directory.ReloadDir();
    auto* list = directory.findChild<QTreeWidget*>("lvDir");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const auto* item = list->topLevelItem(i);
        // Only AMBULANCE_12 and ALL_UNITS are pictured, one individual and one talkgroup.
        if (item->text(0) != "AMBULANCE_12" && item->text(0) != "ALL_UNITS") continue;
        const auto kind = item->data(0, Qt::UserRole + 1).toString();
        // The editor is built inside the lambda, so EditAddress runs its modal loop while
        // SaveModal's timer waits; item points into the still-living list.
        ok = SaveModal(folder.filePath(QString("admin-address-editor-%1.png").arg(kind)), [&] {
            frmAddressEditor editor(database.State(), scratch.asTyped, {});
            editor.EditAddress(*item);
        }) && ok;
    }
    // The third picture is the editor as AddTalkgroup opens it, with no existing item.
    ok = SaveModal(folder.filePath("admin-address-editor-new-talkgroup.png"), [&] {
        frmAddressEditor editor(database.State(), scratch.asTyped, {});
        editor.AddTalkgroup();
    }) && ok;
    // Exit code 1 reports that at least one picture could not be saved.
    return ok ? 0 : 1;
}
