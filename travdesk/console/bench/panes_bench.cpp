// Figures of the talkgroup tree and the individuals list on a directory of
// 10,000 addresses with the default limit of 500, and of the dynamic branch
// with 5,000 stored regroupings. Not pass/fail.
#include "console/database_store.h"
#include "console/individuals_list.h"
#include "console/talkgroup_tree.h"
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

// A pane host that always reports being logged on with admin rights and ignores every request, so
// the panes reload without any window around them; its selected tab is always "talkgroups".
struct LoggedOnHost : IPaneHost {
    bool LoggedOn() const override { return true; }
    bool AdminRights() const override { return true; }
    void SetAddressLine(const std::string&) override {}
    void AddressFromSelection(QTreeWidget&) override {}
    void CallAddressLine() override {}
    void ShowMessagingPopup(const QPoint&) override {}
    void EnableRegroupCommand(const std::string&, bool) override {}
    void SelectTab(const std::string&) override {}
    std::string SelectedTabKey() const override { return "talkgroups"; }
    std::optional<RegroupRecipient> SelectedDynamicIndividual() const override { return std::nullopt; }
    void ReportFailure(const std::string&) override {}
};

// Duty tracking off, without the core's session.
struct BenchStore : DatabaseStore {
    using DatabaseStore::DatabaseStore;
    // Every key gives back the caller's fallback, so no registry row is read during the reloads.
    std::string RegistryValue(const std::string&, const std::string& fallback) override { return fallback; }
};

// Builds the directory and the regroupings in the bench database, then times three reloads on it.
void Figures(const std::filesystem::path& dir) {
    const auto files = OpenBenchDatabase(dir);
    const auto& ws = files.ws;
    const auto& db = files.db;

    // 5,000 talkgroups (every other one dynamic, at positions 1 to 16) and 5,000 radios.
    constexpr int kEach = 5'000;
    // The 10,000 address rows are added inside this one transaction and committed together below.
    ws->begin_trans();
    {
        auto address = db->open_table("address", jet::recordset_type::table, {false, true});
        for (int i = 0; i < 2 * kEach; ++i) {
            const bool group = i < kEach;
            char callsign[16];
            // Talkgroups come first: i = 7 gives "G00007" with IDENT 200007, and i = 5000 gives
            // "R05000" with IDENT 205000.
            std::snprintf(callsign, sizeof callsign, "%s%05d", group ? "G" : "R", i);
            address.add_new();
            address.set_field("callsign", std::string(callsign));
            address.set_field("IDENT", std::to_string(200000 + i));
            address.set_field("Type", group ? 2 : 1);
            // Only odd i are dynamic, so 2,500 of the talkgroups are dynamic; i = 17 lands at
            // position 1 + 17 % 16 = 2.
            address.set_field("dynamic", i % 2 == 1);
            address.set_field("on_duty", true);
            if (group) address.set_field("default_pos", 1 + i % 16);
            address.update();
        }
    }
    ws->commit_trans();
    std::vector<std::pair<std::int64_t, std::int64_t>> groups;  // id, position of the dynamic groups
    std::vector<std::int64_t> radios;
    {
        // Every IDENT has six digits, so ordering by it keeps the insertion order, and the dynamic
        // groups are collected in order of i.
        auto rs = db->open_sql("SELECT address_id, \"Type\", dynamic, default_pos FROM address ORDER BY IDENT");
        for (; !rs.eof(); rs.move_next()) {
            if (rs.field("Type").as_integer() == 1) radios.push_back(rs.field("address_id").as_integer());
            else if (rs.field("dynamic").as_bool())
                groups.emplace_back(rs.field("address_id").as_integer(), rs.field("default_pos").as_integer());
        }
    }
    // 5,000 regroupings into the first 500 dynamic groups, one radio each.
    ws->begin_trans();
    {
        auto regroup = db->open_table("dynamic_regroup", jet::recordset_type::table, {false, true});
        // Each of the 5,000 radios goes into groups[i % 500], so radios 0, 500, 1000 and so on
        // share the first dynamic group, and each of the 500 groups gets 10 members.
        for (std::size_t i = 0; i < radios.size(); ++i) {
            const auto& [group, pos] = groups[i % 500];
            regroup.add_new();
            regroup.set_field("group_id", group);
            regroup.set_field("member_id", radios[i]);
            // The regrouping takes the position stored with its group: groups[0] is i = 1, at
            // position 2.
            regroup.set_field("pos", pos);
            regroup.update();
        }
    }
    ws->commit_trans();

    LoggedOnHost host;
    IdlePrompt prompt;
    IdleRadio radio("/0010001", "ALPHA");
    StartupState startup;
    BenchStore store(startup, [&] { return db.get(); });
    TPendingRegroup pendingRegroup;
    TPendingUngroup pendingUngroup;
    const bool allow = false;
    TalkgroupTree tree(host, prompt, radio, store, {pendingRegroup, pendingUngroup, allow});
    IndividualsList list(host, prompt, store, tree);
    // Both views are set up once here, outside the timed runs.
    tree.InitGroupTree();
    list.InitIndividualsView();

    // Enough runs that a disturbed one or two do not move the median.
    constexpr int kRuns = 15;
    // The node counts printed next are read after the last timed reload.
    const double grps = MedianMs(kRuns, [&] { tree.ReloadGrps(""); });
    std::printf("ReloadGrps, 10,000 addresses, limit 500: %.1f ms (median of %d; %d static, %d dynamic groups, %d members)\n",
                grps, kRuns, tree.Node("static")->childCount(), tree.Node("dynamic")->childCount(), kEach);
    const double dyn = MedianMs(kRuns, [&] { tree.ReloadDynamicGroups(""); });
    std::printf("ReloadDynamicGroups, %d stored regroupings: %.1f ms (median of %d)\n", kEach, dyn, kRuns);
    // Without a search text, the list reloads the whole directory up to its limit.
    const double inds = MedianMs(kRuns, [&] { list.ReloadInds(std::nullopt); });
    std::printf("ReloadInds, 10,000 addresses, limit 500: %.1f ms (median of %d; %d radios listed)\n", inds,
                kRuns, list.topLevelItemCount());
    // The database is closed before its workspace.
    db->close();
    ws->close();
}

}  // namespace

int main(int argc, char** argv) {
    return RunConsoleBench("panes bench", [&](const std::filesystem::path& home) {
        // The QApplication must exist before the tree and the list widgets are built in Figures.
        QApplication app(argc, argv);
        Figures(home);
    });
}
