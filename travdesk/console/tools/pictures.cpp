// Saves pictures of the main window before and after a logon into the folder
// given as argument. Meant for a real display (the screenshot script runs it
// under Xvfb); the window runs over a small demo session and radio.
#include "console/win_main.h"
#include "idle_ports.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    IdlePrompt prompt;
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
    deps.beep = [] {};
    deps.versionMajor = 1;
    winMain window(std::move(deps));
    window.Load();
    window.resize(1000, 600);
    window.show();

    bool ok = true;
    QTimer::singleShot(300, [&] {
        ok = Save(window, out + "/main-before-logon.png") && ok;
        window.LogonCommand();
        const auto now = std::chrono::system_clock::now();
        window.LogView().LogShowNewLine(now, 1, "05 - Come back", "BASE", "CAR7");
        window.LogView().LogShowNewLine(now, 2, "Arrived at the depot", "CAR7", "BASE");
        window.StatusBar().ShowOperatingConditions(true, 200);
        window.StatusBar().SetCallsignPanel("BASE");
        window.StatusBar().SetIdentPanel("2001234");
        QTimer::singleShot(300, [&] {
            ok = Save(window, out + "/main-after-logon.png") && ok;
            window.CloseFromDesktop();
            QApplication::quit();
        });
    });
    QApplication::exec();
    return ok ? 0 : 1;
}
