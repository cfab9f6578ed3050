#pragma once
// The talkgroup tree and the individuals list on a real console database,
// inside a window of fakes: the send panel, the tab strip, the commands and
// the radio executive.

#include "console/database_store.h"
#include "console/individuals_list.h"
#include "console/regroup_rules.h"
#include "console/talkgroup_tree.h"
#include "core_testing/console_db_fixture.h"
#include "fake_radio.h"
#include "core/keys.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "jet/value.h"
#include "settings/settings.h"

#include <QApplication>
#include <QMouseEvent>

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace travdesk::console::test {

class FakeHost : public IPaneHost {
public:
    bool loggedOn = true;
    bool admin = true;
    std::string address;
    std::string tab = "talkgroups";
    std::vector<std::string> selectedTabs;
    std::map<std::string, bool> enabled;
    int calls = 0;
    int popups = 0;
    const IndividualsList* list = nullptr;

    bool LoggedOn() const override { return loggedOn; }
    bool AdminRights() const override { return admin; }
    void SetAddressLine(const std::string& text) override { address = text; }
    void AddressFromSelection(QTreeWidget& view) override {
        address.clear();
        for (auto* item : view.selectedItems()) {
            if (!address.empty()) address += ";";
            address += item->data(0, Qt::UserRole).toString().toStdString();
        }
    }
    void CallAddressLine() override { ++calls; }
    void ShowMessagingPopup(const QPoint&) override { ++popups; }
    void EnableRegroupCommand(const std::string& key, bool on) override { enabled[key] = on; }
    void SelectTab(const std::string& key) override {
        tab = key;
        selectedTabs.push_back(key);
    }
    std::string SelectedTabKey() const override { return tab; }
    std::optional<RegroupRecipient> SelectedDynamicIndividual() const override {
        return list ? list->SelectedDynamicIndividual() : std::nullopt;
    }
    void ReportFailure(const std::string& description) override { failures.push_back(description); }
    std::vector<std::string> failures;
};

// The database store with a read failure at one row of one query, a number of times.
class FaultyStore : public IDirectoryStore {
public:
    explicit FaultyStore(IDirectoryStore& real) : real_(real) {}
    std::string failQuery;  // "static", "dynamic", "members", "individuals" or "registry"
    int failRow = -1;
    int failures = 0;

    std::unique_ptr<IRowCursor<GroupRow>> GroupsByCallsign(const std::string& s) override {
        return Wrap("static", real_.GroupsByCallsign(s));
    }
    std::unique_ptr<IRowCursor<GroupRow>> GroupsByIdent(const std::string& s) override {
        return Wrap("dynamic", real_.GroupsByIdent(s));
    }
    std::unique_ptr<IRowCursor<MemberRow>> DynamicMembers() override { return Wrap("members", real_.DynamicMembers()); }
    std::unique_ptr<IRowCursor<IndividualRow>> IndividualsByCallsign(const std::string& s) override {
        return Wrap("individuals", real_.IndividualsByCallsign(s));
    }
    std::string RegistryValue(const std::string& key, const std::string& fallback) override {
        if (failQuery == "registry" && failures > 0) {
            --failures;
            throw std::runtime_error("injected read failure");
        }
        return real_.RegistryValue(key, fallback);
    }

private:
    template <class Row>
    class Cursor : public IRowCursor<Row> {
    public:
        Cursor(FaultyStore& owner, std::unique_ptr<IRowCursor<Row>> real, bool faulty)
            : owner_(owner), real_(std::move(real)), faulty_(faulty) {}
        bool AtEnd() override { return real_->AtEnd(); }
        Row Read() override {
            if (faulty_ && row_ == owner_.failRow && owner_.failures > 0) {
                --owner_.failures;
                throw std::runtime_error("injected read failure");
            }
            return real_->Read();
        }
        void MoveNext() override {
            real_->MoveNext();
            ++row_;
        }

    private:
        FaultyStore& owner_;
        std::unique_ptr<IRowCursor<Row>> real_;
        bool faulty_;
        int row_ = 0;
    };

    template <class Row>
    std::unique_ptr<IRowCursor<Row>> Wrap(const char* query, std::unique_ptr<IRowCursor<Row>> real) {
        return std::make_unique<Cursor<Row>>(*this, std::move(real), failQuery == query);
    }
    IDirectoryStore& real_;
};

class PaneTest : public travdesk::test::ConsoleDbTest {
protected:
    PaneTest() {
        using ::testing::_;
        using ::testing::Return;
        ON_CALL(radio, MyCallsign()).WillByDefault(Return(""));
        ON_CALL(radio, SendRegroup(_, _, _)).WillByDefault(Return(true));
        tree.InitGroupTree();
        tree.resize(300, 600);
        tree.show();
        list.InitIndividualsView();
        host.list = &list;
    }

    // A directory row; gives its address_id.
    std::int32_t Address(const std::string& callsign, const std::string& ident, int type, bool dynamic,
                         std::optional<int> pos = std::nullopt, std::optional<std::int32_t> id = std::nullopt) {
        Row row{{"callsign", trv::jet::value(callsign)}, {"IDENT", trv::jet::value(ident)},
                {"Type", trv::jet::value(type)}, {"dynamic", trv::jet::value(dynamic)}};
        if (pos) row.push_back({"default_pos", trv::jet::value(*pos)});
        Insert("address", row);
        if (id) RawSql("UPDATE address SET address_id = " + std::to_string(*id) + " WHERE callsign = '" + callsign + "'");
        return static_cast<std::int32_t>(
            Rows("SELECT address_id FROM address WHERE callsign = '" + callsign + "'", {"address_id"})[0][0].as_integer());
    }
    std::int32_t Group(const std::string& callsign, const std::string& ident, int pos) {
        return Address(callsign, ident, 2, true, pos);
    }
    void Regrouped(std::int32_t group, std::int32_t member, int pos) {
        Insert("dynamic_regroup", {{"group_id", trv::jet::value(group)},
                                   {"member_id", trv::jet::value(member)},
                                   {"pos", trv::jet::value(pos)}});
    }
    static void SetListLimit(int n) {
        trv::settings::save_setting(modMain::AppTitle, "prefs", "maxaddresslistsize", std::to_string(n));
    }

    // The texts of the children of a node, in order.
    static std::vector<std::string> Children(const QTreeWidgetItem* node) {
        std::vector<std::string> texts;
        if (!node) return texts;
        for (int i = 0; i < node->childCount(); ++i) texts.push_back(node->child(i)->text(0).toStdString());
        return texts;
    }

    // Mouse on the tree's viewport, in its pixel coordinates.
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, at, tree.viewport()->mapToGlobal(at), button, held, mods);
        QApplication::sendEvent(tree.viewport(), &e);
    }
    void Press(QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void MoveHeld(QPointF at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(QPointF at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    QPointF Centre(QTreeWidgetItem* item) { return QPointF(tree.visualItemRect(item).center()); }
    void Select(QTreeWidgetItem* item) {
        tree.setCurrentItem(item);
        item->setSelected(true);
    }

    FakeHost host;
    ::testing::NiceMock<FakeRadio> radio;
    DatabaseStore database{startup, [this] { return startup.TheDbSession->Db(); }};
    FaultyStore store{database};
    TPendingRegroup pendingRegroup;
    TPendingUngroup pendingUngroup;
    bool allowRegrouping = false;
    TalkgroupTree tree{host, Prompt(), radio, store, RegroupState{pendingRegroup, pendingUngroup, allowRegrouping}};
    IndividualsList list{host, Prompt(), store, tree};
};

}  // namespace travdesk::console::test
