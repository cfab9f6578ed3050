// Saves pictures of the main window before and after a logon into the folder
// given as argument. Meant for a real display (the screenshot script runs it
// under Xvfb); the window runs over a small demo session and radio.
#include "console/win_main.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

using namespace travdesk;
using namespace travdesk::console;

class DemoPrompt : public IPrompt {
public:
    bool Confirm(const std::string&) override { return true; }
    bool CriticalConfirm(const std::string&) override { return true; }
    void ShowError(const std::string&) override {}
    void ShowCriticalError(const std::string&) override {}
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

class DemoSession : public ISessionPort {
public:
    void LogonGui(bool, bool) override {}
    bool IsMemberOf(const std::string&) override { return true; }
    void Logout() override {}
};

class DemoRadio : public IRadioPort {
public:
    void Connect() override {}
    void Disconnect() override {}
    std::string MyAddress() override { return "2001234"; }
    std::string MyCallsign() override { return "BASE"; }
    void UpdateDutyStatus(const std::string&, bool) override {}
    std::string CurrentNumbering() override { return "MPT1343"; }
    std::string CurrentNumberingName() override { return "MPT1343"; }
    void AskNumbering() override {}
    void AskOperatingCondition() override {}
    void AskNetworkInfo() override {}
    void ResetTran() override {}
    void SendStatus(const std::string&, std::int16_t) override {}
    void SendText(const std::string&, const std::string&, bool) override {}
    void StartCall(const std::string&, bool, bool, bool) override {}
};

class DemoStore : public IConsoleStore {
public:
    void RecordLogon() override {}
    void RecordLogout() override {}
    std::vector<StatusRow> StatusRows() override {
        return {{0, "Free", "Go ahead"}, {5, "On my way", "Come back"}, {7, "On duty", "Stand by"}};
    }
    void ForEachEvent(const EventQuery&, const std::function<void(const EventRow&)>&) override {}
};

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

    DemoPrompt prompt;
    DemoSession session;
    DemoRadio radio;
    DemoStore store;
    WinMainDeps deps;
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
        window.LogShowNewLine(now, 1, "05 - Come back", "BASE", "CAR7");
        window.LogShowNewLine(now, 2, "Arrived at the depot", "CAR7", "BASE");
        window.ShowOperatingConditions(true, 200);
        window.SetCallsignPanel("BASE");
        window.SetIdentPanel("2001234");
        QTimer::singleShot(300, [&] {
            ok = Save(window, out + "/main-after-logon.png") && ok;
            window.CloseFromDesktop();
            QApplication::quit();
        });
    });
    QApplication::exec();
    return ok ? 0 : 1;
}
