// Saves a picture of each administration dialog (a grab on Qt's offscreen
// platform) into the folder named by the first argument. Not a test: the
// dialogs run over a scratch database.
//
// To add a dialog: one entry in `pictures` below, a function that builds the
// dialog over the scratch objects and fills it the way a user would see it.
#include "admin/frm_address_editor.h"
#include "admin/frm_address_manager.h"
#include "admin/frm_status_editor.h"
#include "console_db/schema.h"
#include "core/modmain.h"
#include "core/objects.h"
#include "jet/database.h"
#include "jet/engine.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace travdesk;
using namespace travdesk::admin;
namespace jet = trv::jet;

class QuietPrompt : public IPrompt {
public:
    bool Confirm(const std::string&) override { return false; }
    bool CriticalConfirm(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}
    void ShowCriticalError(const std::string&) override {}
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

class IdleMainWindow : public IMainWindowCalls {
public:
    void ReloadGrps(const std::string&) override {}
    void ReloadInds(const std::optional<std::string>&) override {}
    void LoadStati() override {}
};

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

// A console database in a scratch folder, with a few directory entries and
// status codes; its session is also the core's.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& folder) {
        trv::console_db::register_schema();
        const std::filesystem::path root = folder.toStdString();
        jet::workgroup_setup setup;
        setup.admin_name = "admin";
        setup.admin_pid = "pictures";
        setup.cost = jet::hash_cost::minimum();
        jet::create_workgroup(root / "system.mdw", setup, "pictures");
        jet::create_database(root / "travdesk.mdb", trv::console_db::schema_name);
        engine_.system_db(root / "system.mdw");
        auto ws = engine_.create_workspace("DB", "admin", "pictures");
        auto db = ws->open_database(root / "travdesk.mdb");
        db_ = db.get();
        ws_ = ws.get();
        state_.TheDbSession = std::make_unique<ScratchSession>(ws, db);
        state_.ThePrompt = std::make_unique<QuietPrompt>();
        AddAddress("AMBULANCE_12", "2052500212", 1, true, "Paramedic Ann Lee", {});
        AddAddress("BASE", "2052500200", 1, false, "Control Room", {});
        AddAddress("FIRE_NORTH", "2053000905", 2, false, {}, 1);
        AddAddress("ALL_UNITS", "2053000990", 2, true, {}, 4);
        AddAddress("PHONE_DESK", "01234567", 1, false, "Switchboard", {});
        AddStatus(0, "Free", "Go ahead");
        AddStatus(1, "On duty", "Start shift");
        AddStatus(2, "Off duty", "End shift");
        AddStatus(5, "On my way", "Come back to base");
    }
    ~ScratchDatabase() {
        db_->close();
        ws_->close();
    }
    const StartupState& State() const { return state_; }

private:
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
    StartupState state_;
    jet::workspace* ws_ = nullptr;
    jet::database* db_ = nullptr;
};

struct Scratch {
    IdleMainWindow mainWindow;
    ScratchDatabase& database;
    FullAddressMaker asTyped = [](const std::string& raw) { return raw; };
};

using Picture = std::function<std::unique_ptr<QWidget>(Scratch&)>;

bool Save(QWidget& w, const QString& file) {
    w.show();
    QApplication::processEvents();
    const bool ok = w.grab().save(file);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(file));
    w.hide();
    return ok;
}

// A modal dialog that a call opens: saved once it is up, then cancelled.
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(folder.path());
    QTemporaryDir scratchFolder;
    ScratchDatabase database(scratchFolder.path());
    Scratch scratch{{}, database};

    const std::pair<const char*, Picture> pictures[] = {
        // Directory.
        {"address-directory",
         [](Scratch& s) {
             auto w = std::make_unique<frmAddressManager>(s.database.State(), s.mainWindow, s.asTyped);
             w->ReloadDir();
             auto* list = w->findChild<QTreeWidget*>("lvDir");
             list->setCurrentItem(list->topLevelItem(1));
             return w;
         }},
        {"status-editor",
         [](Scratch& s) {
             auto w = std::make_unique<frmStatusEditor>(s.database.State(), s.mainWindow);
             w->Load();
             return w;
         }},
    };
    bool ok = true;
    for (const auto& [name, make] : pictures) {
        auto w = make(scratch);
        ok = Save(*w, folder.filePath(QString("admin-%1.png").arg(name))) && ok;
    }
    // The record editor is modal: one picture of each kind of entry.
    frmAddressManager directory(database.State(), scratch.mainWindow, scratch.asTyped);
    directory.ReloadDir();
    auto* list = directory.findChild<QTreeWidget*>("lvDir");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const auto* item = list->topLevelItem(i);
        const auto kind = item->data(0, Qt::UserRole + 1).toString();
        if (item->text(0) != "AMBULANCE_12" && item->text(0) != "ALL_UNITS") continue;
        const auto file = folder.filePath(QString("admin-address-editor-%1.png").arg(kind));
        ok = SaveModal(file, [&] {
            frmAddressEditor editor(database.State(), scratch.asTyped, {});
            editor.EditAddress(*item);
        }) && ok;
    }
    ok = SaveModal(folder.filePath("admin-address-editor-new-talkgroup.png"), [&] {
        frmAddressEditor editor(database.State(), scratch.asTyped, {});
        editor.AddTalkgroup();
    }) && ok;
    return ok ? 0 : 1;
}
