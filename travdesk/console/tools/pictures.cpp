// Saves pictures of the main window before and after a logon into the folder
// given as argument. Meant for a real display (the screenshot script runs it
// under Xvfb); the window runs over a small demo session and radio.
#include "automation/error.h"
#include "console/main_panes.h"
#include "console/win_main.h"
#include "core/texts.h"
#include "dbkeeper/db_session.h"
#include "forms/qt_texts.h"
#include "idle_ports.h"
#include "placement_pictures.h"
#include "trvg/prompt.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace travdesk;
using namespace travdesk::console;

bool Save(QWidget& window, const QString& path) {
    QApplication::processEvents();
    const auto picture = window.screen()->grabWindow(window.winId());
    const bool ok = picture.save(path);
    std::printf("%s %s\n", ok ? "saved" : "could not save", path.toUtf8().constData());
    return ok;
}

// The modal window that `open` shows, with its frame, saved once it is up and then closed.
bool SaveModal(const QString& path, const std::function<void()>& open) {
    bool ok = false;
    QTimer::singleShot(300, qApp, [&] {
        auto* w = QApplication::activeModalWidget();
        if (!w) return;
        const auto frame = w->frameGeometry();
        ok = w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path);
        std::printf("%s %s\n", ok ? "saved" : "could not save", path.toUtf8().constData());
        if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        else w->hide();
    });
    open();
    return ok;
}

// The library's prompt for the message the pictures show; silent for the rest.
struct PicturePrompt : IdlePrompt {
    trvg::Prompt library;
    void ShowError(const std::string& s) override { library.ShowError(s); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // In the user's language, as the console shows itself.
    const StringLoader strings = UserLanguageStrings();
    UseStringSource(&strings);
    const auto qtTexts = trv::forms::use_qt_texts_of_user();

    PicturePrompt prompt;
    prompt.library.SetCaption("Travanto");
    IdleSession session;
    IdleRadio radio("2001234", "BASE");
    IdleStore store({{0, "Free", "Go ahead"}, {5, "On my way", "Come back"}, {7, "On duty", "Stand by"}});
    StartupState startup;
    WinMainDeps deps;
    deps.state = &startup;
    deps.prompt = &prompt;
    deps.session = &session;
    deps.radio = &radio;
    deps.store = &store;
    DemoDirectory directory;
    directory.groupsByCallsign = {{false, "FIRE", "2001100", 0, 0}, {false, "POLICE", "2001101", 0, 0}};
    directory.groupsByIdent = {{true, "NORTH", "2001120", 40, 3}, {true, "SOUTH", "2001121", 41, 5}};
    directory.members = {{"CAR1", 40, 10, 3}, {"CAR3", 40, 12, 3}, {"CAR2", 41, 11, 5}};
    directory.individuals = {{true, true, "CAR1", "individual", "2001010", std::string("Patrol one"), 10},
                             {true, true, "CAR2", "individual", "2001011", std::string("Patrol two"), 11},
                             {true, false, "CAR3", "individual", "2001012", std::nullopt, 12},
                             {false, false, "CAR7", "individual", "2001017", std::string("Depot"), 17}};
    deps.directory = &directory;
    deps.beep = [] {};
    // A guide beside the program, but no program on the desktop to show it.
    const QTemporaryDir installed;
    const auto programFolder = installed.path() + "/travanto/build/run/travdesk/app";
    QDir().mkpath(programFolder);
    const auto helpFile = programFolder.toStdString() + "/" + LoadResString(101);
    QFile guide(QString::fromStdString(helpFile).replace(".hlp", ".html"));
    guide.open(QIODevice::WriteOnly);
    guide.close();
    deps.helpFile = helpFile;
    deps.openGuide = [](const std::filesystem::path&) { return false; };
    deps.versionMajor = 1;
    // The stored placement restored under the window manager, in modes of their own.
    if (argc > 2) return SavePlacementPictures(out, QString::fromLocal8Bit(argv[2]), deps) ? 0 : 1;
    winMain window(std::move(deps));
    window.Load();  // a first start: the stored placement's defaults
    window.show();

    bool ok = true;
    QTimer::singleShot(300, [&] {
        // The whole screen: the frame and title bar of a first start are on it.
        QApplication::processEvents();
        const bool screen = window.screen()->grabWindow(0).save(out + "/main-first-start-screen.png");
        std::printf("%s %s\n", screen ? "saved" : "could not save", qPrintable(out + "/main-first-start-screen.png"));
        ok = Save(window, out + "/main-before-logon.png") && screen && ok;
        window.resize(1000, 600);
        window.LogonCommand();
        const auto now = std::chrono::system_clock::now();
        window.LogView().LogShowNewLine(now, 1, "05 - Come back", "BASE", "CAR7");
        window.LogView().LogShowNewLine(now, 2, "Arrived at the depot", "CAR7", "BASE");
        window.StatusBar().ShowOperatingConditions(true, 200);
        window.StatusBar().SetCallsignPanel("BASE");
        window.StatusBar().SetIdentPanel("2001234");
        window.TalkgroupTree().ReloadDynamicGroups("");
        QTimer::singleShot(300, [&] {
            ok = Save(window, out + "/main-after-logon.png") && ok;
            window.Panes().SelectTab("individuals");
            window.Panes().List().ReloadInds(std::nullopt);
            QTimer::singleShot(200, [&] {
                ok = Save(window, out + "/main-individuals.png") && ok;
                // The telemetry pane is never shown in the window; its picture alone.
                auto& scada = window.Panes().Scada();
                scada.UpdateScadaSensors("10000101");
                scada.UpdateScadaControls("0000001A");
                const bool pane = scada.grab().save(out + "/scada-pane.png");
                std::printf("%s %s\n", pane ? "saved" : "could not save", qPrintable(out + "/scada-pane.png"));
                ok = pane && ok;
                ok = SaveModal(out + "/help-unavailable.png", [&] { window.MenuItem("miHelpTopix")->trigger(); }) && ok;
                // The first logon asks for the workgroup file in Qt's own file chooser.
                ok = SaveModal(out + "/logon-file-chooser.png", [] {
                    trv::dbkeeper::DbSession firstLogon(trv::dbkeeper::make_desktop_ui());
                    firstLogon.AppName("Travanto");
                    try {
                        firstLogon.LogonGui(true, true);
                    } catch (const trv::automation_error&) {
                        // the choice was cancelled
                    }
                }) && ok;
                window.CloseFromDesktop();
                QApplication::quit();
            });
        });
    });
    QApplication::exec();
    return ok ? 0 : 1;
}
