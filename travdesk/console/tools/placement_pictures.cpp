/*
 * Writes main-window placements straight into the per-user settings, starts the window from them
 * and saves pictures of the whole screen. After some closes it prints the stored values, so they
 * can be compared with what was written. Each start is a new window that loads, shows, waits for
 * the window manager and runs its callback before closing. Each placement must be stored before
 * the start that restores it.
 */
#include "placement_pictures.h"

#include "core/modmain.h"
#include "forms/twips.h"
#include "settings/settings.h"

#include <QApplication>
#include <QEventLoop>
#include <QRect>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace travdesk::console {

namespace {

// Time for the window manager to frame and place the window.
void Settle() {
    // A nested loop keeps handling events while waiting, so the window manager's framing and
    // placing reach the window; it quits after 600 ms.
    QEventLoop loop;
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string Stored(const char* key) { return trv::settings::get_setting(modMain::AppTitle, "winMain", key, ""); }

// Left, top, width and height in pixels, stored in twips.
void StorePlacement(const QRect& r, bool fullscreen, int state) {
    // Pixels become twips by the primary screen's scale and are rounded to whole numbers before
    // they are stored as text.
    const auto scale = trv::forms::twips_scale::of(QGuiApplication::primaryScreen());
    const auto twips = [](double v) { return std::to_string(std::lround(v)); };
    // The full-screen flag is stored as "True" or "False" and the window state as its integer.
    const std::pair<const char*, std::string> values[] = {
        {"x", twips(scale.twips_x(r.x()))},         {"y", twips(scale.twips_y(r.y()))},
        {"wi", twips(scale.twips_x(r.width()))},    {"hi", twips(scale.twips_y(r.height()))},
        {"fullscreen", fullscreen ? "True" : "False"}, {"windowstate", std::to_string(state)},
    };
    for (const auto& [key, value] : values) trv::settings::save_setting(modMain::AppTitle, "winMain", key, value);
}

void PrintPlacement(const std::string& when) {
    std::printf("stored %s: x=%s y=%s wi=%s hi=%s fullscreen=%s windowstate=%s\n", when.c_str(), Stored("x").c_str(),
                Stored("y").c_str(), Stored("wi").c_str(), Stored("hi").c_str(), Stored("fullscreen").c_str(),
                Stored("windowstate").c_str());
}

bool SaveScreen(const QString& path) {
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

// One start of the window from the stored placement, closed after `shown`.
void Start(const WinMainDeps& deps, const std::function<void(winMain&)>& shown) {
    winMain window(deps);
    window.Load();
    window.show();
    Settle();
    shown(window);
    window.CloseFromDesktop();
}

}  // namespace

bool SavePlacementPictures(const QString& out, const QString& mode, const WinMainDeps& deps) {
    bool ok = true;
    // A failed picture clears `ok`, but the pictures after it are still taken.
    const auto save = [&](const char* name) { ok = SaveScreen(out + "/" + name) && ok; };
    if (mode == "small-screen") {
        // Right edge 600 + 900 = 1500 and bottom 400 + 600 = 1000, so the window is placed partly
        // beyond a smaller screen.
        StorePlacement({600, 400, 900, 600}, false, 0);  // as stored on a larger screen
        Start(deps, [&](winMain&) { save("main-small-screen.png"); });
        PrintPlacement("after the close");
        return ok;
    }
    StorePlacement({40, 30, 640, 420}, true, 0);
    Start(deps, [&](winMain&) { save("main-fullscreen-restart-screen.png"); });
    StorePlacement({60, 80, 700, 450}, false, 2);
    PrintPlacement("before the maximized starts");
    // Three starts in a row, each closed at once, with the stored placement printed after each
    // close so that any drift between closes shows.
    for (int close = 1; close <= 3; ++close) {
        Start(deps, [](winMain&) {});
        PrintPlacement("after maximized close " + std::to_string(close));
    }
    // The fourth start is pictured as restored, then returned to normal and pictured again once
    // the window manager has settled.
    Start(deps, [&](winMain& window) {
        save("main-after-maximized-closes-screen.png");
        window.showNormal();
        Settle();
        save("main-restored-after-maximized-closes-screen.png");
    });
    return ok;
}

}  // namespace travdesk::console
