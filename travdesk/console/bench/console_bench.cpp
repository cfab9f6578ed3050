// Figures of the main window: time from its creation to the logon dialog,
// a log reload of 500 rows out of a database of one million events, and the
// process's memory once logged on. Not pass/fail.
#include "console/database_store.h"
#include "console/log_model.h"
#include "console/win_main.h"
#include "core/settings.h"
#include "jet/database.h"
#include "bench_support.h"
#include "idle_ports.h"
#include "median_time.h"
#include "testsupport/temp_home.h"

#include <QApplication>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace travdesk;
using namespace travdesk::console;
namespace jet = trv::jet;
using clock_type = std::chrono::steady_clock;

// The logon dialog's moment of opening is what the first figure ends on.
struct TimedSession : IdleSession {
    // Stamped when the window calls LogonGui; the first figure ends at this moment.
    clock_type::time_point opened;
    void LogonGui(bool, bool) override { opened = clock_type::now(); }
};

// Every part the window uses is an idle fake, so the figures measure the window itself.
void WindowFigures() {
    IdlePrompt prompt;
    TimedSession session;
    IdleRadio radio("/0010001", "ALPHA");
    IdleStore store({{0, "Free", "Go"}, {5, "Help", "Coming"}});
    DemoDirectory directory;
    StartupState startup;
    // Builds a fresh WinMainDeps for each window, since each winMain is constructed from its own
    // temporary.
    auto deps = [&] {
        WinMainDeps d;
        d.state = &startup;
        d.prompt = &prompt;
        d.session = &session;
        d.radio = &radio;
        d.store = &store;
        d.directory = &directory;
        d.beep = [] {};
        return d;
    };
    CountLogon();  // a later start: the logon dialog opens during the load
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        const auto t = clock_type::now();
        winMain w(deps());
        w.Load();
        // If LogonGui were not called during Load, `opened` would keep an older stamp or none at
        // all, and the figure would be meaningless.
        times.push_back(std::chrono::duration<double, std::milli>(session.opened - t).count());
    }
    std::sort(times.begin(), times.end());
    // With 20 sorted samples, index 10 is the upper of the two middle values (indexes 9 and 10),
    // used as the median.
    std::printf("start of the main window to the logon dialog: %.2f ms (median of 20)\n", times[10]);

    winMain w(deps());
    w.Load();
    w.show();
    // Lets the shown window process its pending events before the resident memory is read.
    QApplication::processEvents();
    std::printf("memory after logon (window, fakes for session and radio): %ld kB resident\n", ResidentKb());
}

void ReloadFigure(const std::filesystem::path& dir) {
    constexpr int rows = 1'000'000;
    const jet::date_time start{2026, 12, 1, 0, 0, 0};
    // The events lie one second apart, so `end` is one million seconds after `start`, and the
    // clock given to the database returns that fixed moment.
    const jet::date_time end = start.plus_seconds(rows);
    const auto files = OpenBenchDatabase(dir, [end] { return end; });
    const auto& ws = files.ws;
    const auto& db = files.db;
    const char* parties[] = {"ALPHA", "zulu", "/0010001", "other"};
    {
        jet::transaction filling(*ws);
        auto event = db->open_table("event", jet::recordset_type::table, {false, true});
        // All rows go in under a single transaction that is committed once. event_type alternates
        // between 2 and 3. Senders and receivers follow the four parties in turn: row 0 goes from
        // ALPHA to zulu, row 1 from zulu to /0010001.
        for (int i = 0; i < rows; ++i) {
            event.add_new();
            event.set_field("time_stamp", start.plus_seconds(i));
            event.set_field("event_type", 2 + i % 2);
            event.set_field("desc", "message " + std::to_string(i));
            event.set_field("from_address", parties[i % 4]);
            event.set_field("to_address", parties[(i + 1) % 4]);
            event.update();
        }
        filling.commit();
    }

    StartupState startup;
    DatabaseStore store(startup, [&] { return db.get(); });
    LogModel log(startup, LocalCalendar());
    const EventQuery query{"/0010001", "ALPHA", "n", 20};  // 1200 events, 900 of the own radio
    // The printed line count comes from the model after the reload, so it can differ from the 500
    // events requested.
    const double ms = MedianMs(20, [&] { log.Reload(store, query, {"/0010001", "ALPHA"}, "text", 500); });
    std::printf("log reload of %zu lines (500 events) out of %d events: %.2f ms (median of 20)\n", log.Lines().size(),
                rows, ms);
    // The database is closed before the workspace that holds it.
    db->close();
    ws->close();
}

}  // namespace

int main(int argc, char** argv) {
    // RunConsoleBench passes in the home folder, and the database of the reload figure is created
    // there.
    return RunConsoleBench("console bench", [&](const std::filesystem::path& home) {
        QApplication app(argc, argv);
        WindowFigures();
        ReloadFigure(home);
    });
}
