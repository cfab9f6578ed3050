// The console under incoming traffic: the main window logged on over the
// radio agent and the real radio control, a simulated radio in a child
// process sending statuses, texts and calls from 60 radios, each event stored
// in a real database, shown in the log and, for the duty codes, in the
// individuals list. Prints
// - how many events a second the console handles while its log is full (500
//   lines) and while it is short (20 lines): appending a line should cost the
//   same whatever the log holds;
// - the longest the window's loop waited (the longest gap between two firings
//   of a 10 ms timer) while a burst of 2000 events was handled;
// - the process's resident memory and its heap in use after 10,000, 50,000
//   and 100,000 events; a console whose memory levels off shows about the
//   same figures after the first 10,000 (within a few MB).
// Not pass/fail.
#include "agent/create_executive.h"
#include "agent/radio_control.h"
#include "console/database_store.h"
#include "console/executive_radio.h"
#include "console/main_panes.h"
#include "console/win_main.h"
#include "core/fleet_data_source.h"
#include "jet/database.h"
#include "bench_support.h"
#include "idle_ports.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "settings/settings.h"
#include "testsupport/temp_home.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <malloc.h>
#include <sqlite3.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace travdesk;
using namespace travdesk::console;
namespace jet = trv::jet;
namespace sim = trv::map27sim;

constexpr int kRadios = 60;  // senders 1/1001 to 1/1060
constexpr long kBurst = 100;  // events the radio sends at a time while memory is watched
constexpr long kRateEvents = 2000;  // events the radio sends at once for a rate
constexpr int kRounds = 3;

// What the program holds from malloc, without what malloc keeps free.
long HeapInUseKb() {
    const auto m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

// SQLite's share is mostly its page cache, which stops at its size limit.
void PrintMemory(const char* when) {
    std::printf("%-22s %7ld kB resident, %7ld kB heap in use, of which SQLite %5lld kB\n", when, ResidentKb(),
                HeapInUseKb(), static_cast<long long>(sqlite3_memory_used() / 1024));
    std::fflush(stdout);
}

// One event of the traffic mix, by its number: six statuses (some of them the
// duty codes), three texts and one call in ten.
void InjectEvent(sim::radio_messages& radio, int n) {
    const auto ident = static_cast<std::uint16_t>(1001 + n % kRadios);
    switch (n % 10) {
    case 6:
    case 7:
    case 8:
        radio.inject_text(1, ident, "Unit " + std::to_string(n % 97) + " at depot " + std::to_string(n % 1000), false);
        break;
    case 9: radio.inject_call(1, ident, 0, n % 100 == 9); break;  // through at once, now and then an emergency
    default: radio.inject_status(1, ident, static_cast<std::uint8_t>(n % 7)); break;
    }
}

// The simulated radio in a child process, so that its own memory stays out
// of the figures. It writes its device path, then injects as many events as
// each number written to it asks for; it ends with its input, so it never
// outlives the console.
class RadioProcess {
public:
    RadioProcess() {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            RunRadio(toChild[0], fromChild[1]);
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        commands_ = fdopen(toChild[1], "w");
        FILE* answers = fdopen(fromChild[0], "r");
        char path[256] = {};
        if (!answers || !std::fgets(path, sizeof path, answers)) throw std::runtime_error("no simulated radio");
        std::fclose(answers);
        port_ = path;
        if (!port_.empty() && port_.back() == '\n') port_.pop_back();
    }
    ~RadioProcess() {
        std::fclose(commands_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    RadioProcess(const RadioProcess&) = delete;
    RadioProcess& operator=(const RadioProcess&) = delete;

    const std::string& Port() const { return port_; }
    void Send(int events) {
        std::fprintf(commands_, "%d\n", events);
        std::fflush(commands_);
    }

private:
    static void RunRadio(int in, int out) {
        sim::radio_link link;
        sim::radio_messages radio(link);
        sim::radio_numbering own;
        own.prefix = 1;
        own.ident = 1010;
        own.base = 1000;
        own.top = 1099;
        radio.set_numbering(own);
        const std::string line = link.port_path() + "\n";
        if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return;
        close(out);
        FILE* commands = fdopen(in, "r");
        int next = 0;
        for (int count = 0; commands && std::fscanf(commands, "%d", &count) == 1;)
            for (int i = 0; i < count; ++i) InjectEvent(radio, next++);
    }

    pid_t pid_ = -1;
    FILE* commands_ = nullptr;
    std::string port_;
};

class BenchSession : public IDbSession {
public:
    BenchSession(std::shared_ptr<jet::workspace> ws, std::shared_ptr<jet::database> db)
        : ws_(std::move(ws)), db_(std::move(db)) {}
    void SetAppName(const std::string&) override {}
    void SetSessionName(const std::string&) override {}
    void LogonGui(bool, bool) override {}
    void Logout() override {}
    bool IsMemberOf(const std::string&) override { return false; }
    jet::workspace* Ws() override { return ws_.get(); }
    jet::database* Db() override { return db_.get(); }

private:
    std::shared_ptr<jet::workspace> ws_;
    std::shared_ptr<jet::database> db_;
};

// Counts the events the control raised, beside the call window's handlers.
struct EventCount : Map27EventSink {
    long incoming = 0;
    void IncomingStatus(std::int16_t, std::int16_t, std::int16_t) override { ++incoming; }
    void IncomingText(const std::string&, std::int16_t, std::int16_t) override { ++incoming; }
    void IncomingCall(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override { ++incoming; }
};

void AddRow(jet::database& db, const char* table, const std::vector<std::pair<const char*, jet::value>>& fields) {
    auto rs = db.open_table(table, jet::recordset_type::table, {false, true});
    rs.add_new();
    for (const auto& [name, v] : fields) rs.set_field(name, v);
    rs.update();
    rs.close();
}

// A database with the fleet of the simulated radios, status texts and duty
// tracking on.
BenchDatabase OpenDatabase(const std::filesystem::path& dir) {
    auto files = OpenBenchDatabase(dir);
    auto& db = files.db;
    AddRow(*db, "fleet", {{"fleet_name", "Cars"}, {"fleet_type", 1}, {"digits", 2}, {"prefix", 1},
                          {"base_ident", 1000}, {"max_ident", 1099}});
    for (int code = 0; code < 7; ++code)
        AddRow(*db, "status", {{"status_code", code}, {"in_desc", "In " + std::to_string(code)},
                               {"out_desc", "Out " + std::to_string(code)}});
    for (const auto& [key, value] : {std::pair{"on_off_duty", "1"}, std::pair{"radio_onduty", "1"},
                                     std::pair{"radio_offduty", "2"}})
        AddRow(*db, "tvd_registry", {{"Key", key}, {"Value", value}});
    return files;
}

// Half of the senders in the directory, as the numbering in use writes them.
void AddRadios(jet::database& db, Map27Executive& exec) {
    for (int i = 0; i < kRadios / 2; ++i) {
        char callsign[8], raw[16];
        std::snprintf(callsign, sizeof callsign, "CAR%02d", i + 1);
        std::snprintf(raw, sizeof raw, "/001%04d", 1001 + i);
        AddRow(db, "address", {{"callsign", std::string(callsign)}, {"IDENT", exec.MakeFullAddress(raw)}, {"Type", 1},
                               {"Name", "Car " + std::to_string(i + 1)}, {"dynamic", false}, {"on_duty", false}});
    }
}

bool ProcessUntil(const std::function<bool()>& done, std::chrono::seconds bound) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > std::chrono::milliseconds(bound).count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The radio sends `events` at once; the figure is how many a second the
// console handled, and the longest its loop waited meanwhile (ms).
struct BurstFigures {
    double perSecond = 0;
    long longestWaitMs = 0;
};

BurstFigures Burst(RadioProcess& radio, const EventCount& count, long events) {
    const long target = count.incoming + events;
    QElapsedTimer clock;
    long lastTick = 0, longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const long now = static_cast<long>(clock.elapsed());
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    clock.start();
    tick.start();
    radio.Send(static_cast<int>(events));
    if (!ProcessUntil([&] { return count.incoming >= target; }, std::chrono::seconds(120)))
        throw std::runtime_error("only " + std::to_string(events - (target - count.incoming)) + " of a burst arrived");
    const auto elapsed = clock.elapsed();
    tick.stop();
    longest = std::max(longest, static_cast<long>(elapsed) - lastTick);
    return {static_cast<double>(events) * 1000.0 / static_cast<double>(std::max<qint64>(elapsed, 1)), longest};
}

double MedianRate(std::vector<BurstFigures> bursts) {
    std::sort(bursts.begin(), bursts.end(), [](const auto& a, const auto& b) { return a.perSecond < b.perSecond; });
    return bursts[bursts.size() / 2].perSecond;
}

// Events in bursts of kBurst, each handled before the next, until `target`
// have been sent: the console keeps up with the radio, and what would wait
// in the queues between them is not what this measures.
void SendUntil(RadioProcess& radio, const EventCount& count, long target) {
    while (count.incoming < target) {
        const long burst = std::min(kBurst, target - count.incoming);
        const long handled = count.incoming + burst;
        radio.Send(static_cast<int>(burst));
        if (!ProcessUntil([&] { return count.incoming >= handled; }, std::chrono::seconds(60)))
            throw std::runtime_error("only " + std::to_string(count.incoming) + " events arrived");
    }
}

void SetMaxLogSize(int lines) {
    trv::settings::save_setting(modMain::AppTitle, "prefs", "maxlogsize", std::to_string(lines));
}

void Figures(const std::filesystem::path& dir, RadioProcess& radio) {
    StartupState startup;
    const auto files = OpenDatabase(dir);
    const auto& ws = files.ws;
    const auto& db = files.db;
    startup.TheDbSession = std::make_unique<BenchSession>(ws, db);
    startup.ThePrompt = std::make_unique<IdlePrompt>();
    startup.TheFleetDataSource = std::make_unique<FleetDataSource>(startup);
    auto exec = CreateMap27Executive(startup, CreateRadioControl(PostToQt(qApp)));
    exec->SetDefaultPort(radio.Port());
    EventCount count;
    exec->Map27Control().AddListener(&count);
    ExecutiveRadio radioPort(startup, *exec);
    IdleSession session;
    DatabaseStore store(startup, [&] { return startup.TheDbSession->Db(); });
    WinMainDeps deps;
    deps.state = &startup;
    deps.prompt = startup.ThePrompt.get();
    deps.session = &session;
    deps.radio = &radioPort;
    deps.store = &store;
    deps.directory = &store;
    deps.beep = [] {};
    deps.unloadAll = [] {};
    {
        winMain window(std::move(deps));
        window.Load();
        startup.winMain = &window;
        window.resize(1024, 768);
        window.show();
        window.LogonCommand();
        if (!window.LoggedOn() || !ProcessUntil([&] { return !exec->MyAddress().empty(); }, std::chrono::seconds(10)))
            throw std::runtime_error("no link to the simulated radio");
        AddRadios(*db, *exec);
        // The individuals list is shown: a duty status from a radio of the directory reloads it.
        window.Panes().SelectTab("individuals");
        PrintMemory("logged on:");

        // Short and full log by turns, each figure the median of its rounds,
        // so that a slower moment of the disk weighs on both alike.
        std::vector<BurstFigures> shortLog, fullLog;
        for (int round = 0; round < kRounds; ++round) {
            window.Option("logclearlog")->trigger();
            SetMaxLogSize(20);
            shortLog.push_back(Burst(radio, count, kRateEvents));
            SetMaxLogSize(500);
            SendUntil(radio, count, count.incoming + 500);  // the log fills up
            fullLog.push_back(Burst(radio, count, kRateEvents));
        }
        std::printf("incoming events a second, log full (500 lines): %.0f\n", MedianRate(fullLog));
        std::printf("incoming events a second, short log (20 lines): %.0f\n", MedianRate(shortLog));
        long longestWait = 0;
        for (const auto& burst : fullLog) longestWait = std::max(longestWait, burst.longestWaitMs);
        std::printf("longest the window waited during a burst of %ld events: %ld ms\n", kRateEvents, longestWait);
        std::fflush(stdout);

        for (const long target : {10'000L, 50'000L, 100'000L}) {
            SendUntil(radio, count, target);
            PrintMemory(("after " + std::to_string(target) + " events:").c_str());
        }
        auto stored = db->open_sql("SELECT count(*) AS n FROM event");
        std::printf("events stored: %lld, log lines shown: %zu\n", static_cast<long long>(stored.field("n").as_integer()),
                    window.Log().Lines().size());
        stored.close();
        exec->Disconnect();
        startup.winMain = nullptr;
    }
    exec->Map27Control().RemoveListener(&count);
    exec.reset();
    QApplication::processEvents();
    startup.TheFleetDataSource.reset();
    startup.TheDbSession.reset();
    db->close();
    ws->close();
}

}  // namespace

int main(int argc, char** argv) {
    return RunConsoleBench("incoming bench", [&](const std::filesystem::path& home) {
        // Before any thread starts: the radio's process is a plain fork.
        RadioProcess radio;
        QApplication app(argc, argv);
        Figures(home, radio);
    });
}
