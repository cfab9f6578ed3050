// The individuals list on a real console database.
#include "pane_fixture.h"

#include "core/registry.h"

#include <QKeyEvent>

#include <map>
#include <set>

namespace travdesk::console::test {
namespace {

using ::testing::_;
using ::testing::Return;

class IndividualsListTest : public PaneTest {
protected:
    // Adds an individual radio, of Type 1, whose IDENT "20" plus a running count keeps each one
    // distinct: 201, 202 and so on.
    void Radio(const std::string& callsign, bool onDuty, bool dynamic = false) {
        Insert("address", {{"callsign", trv::jet::value(callsign)},
                           {"IDENT", trv::jet::value("20" + std::to_string(++n))},
                           {"Type", trv::jet::value(1)},
                           {"Name", trv::jet::value("Name of " + callsign)},
                           {"dynamic", trv::jet::value(dynamic)},
                           {"on_duty", trv::jet::value(onDuty)}});
    }
    std::vector<std::string> Callsigns() {
        std::vector<std::string> texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i) texts.push_back(list.topLevelItem(i)->text(0).toStdString());
        return texts;
    }
    // Sends a key press straight to the list widget, as the keyboard would.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(&list, &e);
    }
    // Sets the current item and emits itemClicked, the same path a mouse click takes.
    void Pick(int row) {
        list.setCurrentItem(list.topLevelItem(row));
        emit list.itemClicked(list.topLevelItem(row), 0);
    }
    int n = 0;
};

TEST_F(IndividualsListTest, DutyFilterCountsOnlyTheRadiosShown) {
    Radio("ALPHA", false);
    Radio("BRAVO", true);
    Radio("CHARLIE", false);
    Radio("DELTA", true);
    Radio("ECHO", true);
    // A Type 2 address, which the individuals list must leave out.
    Insert("address", {{"callsign", trv::jet::value("FIRE")}, {"IDENT", trv::jet::value("2999")},
                       {"Type", trv::jet::value(2)}});
    // With a limit of 2, only the first two radios in callsign order are shown.
    SetListLimit(2);
    list.ReloadInds(std::nullopt);
    EXPECT_EQ(Callsigns(), (std::vector<std::string>{"ALPHA", "BRAVO"}));
    // A duty setting of "1" shows only on-duty radios, still capped at two.
    SaveRegistryValue(startup, "on_off_duty", "1");
    list.ReloadInds(std::nullopt);
    EXPECT_EQ(Callsigns(), (std::vector<std::string>{"BRAVO", "DELTA"}));
    SetListLimit(500);
    // "on" is not a number, so the filter is off and all five individuals are shown.
    SaveRegistryValue(startup, "on_off_duty", "on");  // not a number: every radio
    list.ReloadInds(std::nullopt);
    EXPECT_EQ(Callsigns().size(), 5u);
    // While logged off, a reload keeps the rows already shown and ignores FOXTROT.
    host.loggedOn = false;
    Radio("FOXTROT", true);
    list.ReloadInds(std::nullopt);
    EXPECT_EQ(Callsigns().size(), 5u) << "logged off: the list keeps what it shows";
}

TEST_F(IndividualsListTest, ItemsCarryTheirColumnsIconTagAndKey) {
    Insert("address", {{"callsign", trv::jet::value("CAR1")}, {"IDENT", trv::jet::value("2010")},
                       {"Type", trv::jet::value(1)}, {"dynamic", trv::jet::value(true)}});
    // A fixed address_id, so the key role text can be compared with a fixed value.
    RawSql("UPDATE address SET address_id = 300 WHERE callsign = 'CAR1'");
    Radio("CAR2", true);
    list.ReloadInds(std::nullopt);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    const auto* car1 = list.topLevelItem(0);
    EXPECT_EQ(car1->text(1), "2010");
    // A Null Name shows as an empty column.
    EXPECT_EQ(car1->text(2), "") << "a Null name";
    EXPECT_EQ(IndividualsList::IconOf(car1), "individual_dynamic");
    EXPECT_EQ(car1->data(0, Qt::UserRole).toString(), "CAR1");
    EXPECT_EQ(car1->data(0, kKeyRole).toString(), "ARS12C");
    EXPECT_EQ(IndividualsList::IconOf(list.topLevelItem(1)), "individual");
    EXPECT_EQ(list.topLevelItem(1)->text(2), "Name of CAR2");
}

// Each duty status of a radio reloads the list: icons made anew for every row
// left what each one painted in Qt's pixmap cache, and memory grew with traffic.
TEST_F(IndividualsListTest, RowsAndReloadsShareOneIconPerImage) {
    Radio("ALPHA", true);
    Radio("BRAVO", false);
    Radio("CHARLIE", true, true);
    Radio("DELTA", false, true);
    // For each image name, the set of icon cache keys seen across every row and both reloads.
    std::map<std::string, std::set<qint64>> icons;  // by image
    for (int reload = 0; reload < 2; ++reload) {
        list.ReloadInds(std::nullopt);
        ASSERT_EQ(list.topLevelItemCount(), 4);
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            icons[IndividualsList::IconOf(list.topLevelItem(i))].insert(list.topLevelItem(i)->icon(0).cacheKey());
    }
    // Only two images are used, and each has a single cache key: one shared icon per image.
    ASSERT_EQ(icons.size(), 2u);
    for (const auto& [image, keys] : icons) EXPECT_EQ(keys.size(), 1u) << image;
}

TEST_F(IndividualsListTest, OnlyADynamicRadioEnablesTheRegroupCommand) {
    Radio("CAR1", true, true);
    Radio("CAR2", true, false);
    list.ReloadInds(std::nullopt);
    // at() throws if the reload never set "regroup", so this also checks that the reload disabled
    // it.
    EXPECT_FALSE(host.enabled.at("regroup")) << "disabled by the reload";
    Pick(0);
    EXPECT_TRUE(host.enabled["regroup"]);
    EXPECT_EQ(host.address, "CAR1");
    ASSERT_TRUE(list.SelectedDynamicIndividual());
    EXPECT_EQ(list.SelectedDynamicIndividual()->callsign, "CAR1");
    Pick(1);
    EXPECT_FALSE(host.enabled["regroup"]);
    EXPECT_FALSE(list.SelectedDynamicIndividual());
    // Without the administrator right, a dynamic radio alone does not enable regrouping.
    host.admin = false;
    Pick(0);
    EXPECT_FALSE(host.enabled["regroup"]) << "no regrouping right";
    // The separate regrouping right enables it again without admin.
    allowRegrouping = true;
    Pick(0);
    EXPECT_TRUE(host.enabled["regroup"]);
}

TEST_F(IndividualsListTest, RegroupFromTheListNeedsADynamicRadio) {
    Radio("CAR1", true, true);
    Radio("CAR2", true, false);
    const auto group = Group("GRPA", "2900", 4);
    tree.ReloadGrps();
    // The default group slot is GRPA at position 4, which RegroupSelected targets.
    SaveDefaultGroupKey(SlotNodeKey(group, 4));
    list.ReloadInds(std::nullopt);
    host.tab = "individuals";
    // Exactly one SendRegroup is expected, for CAR1. CAR2's attempt must not reach the radio.
    EXPECT_CALL(radio, SendRegroup("CAR1", 4, "GRPA")).WillOnce(Return(true));
    // CAR2 is not dynamic, so nothing is sent and no regroup is pending.
    Pick(1);
    tree.RegroupSelected();
    EXPECT_FALSE(pendingRegroup.PENDING);
    Pick(0);
    tree.RegroupSelected();
    EXPECT_TRUE(pendingRegroup.PENDING);
    // The pending member is the address id carried in the picked row's key.
    EXPECT_EQ(pendingRegroup.MEMBER_ID, AddressIdFromKey(list.topLevelItem(0)->data(0, kKeyRole).toString().toStdString()));
}

TEST_F(IndividualsListTest, DoubleClickAndEnterCallOnlyWithASelection) {
    Radio("CAR1", true);
    list.ReloadInds(std::nullopt);
    // No row is selected yet, so neither Return nor a double click on no item places a call.
    Key(Qt::Key_Return);
    emit list.itemDoubleClicked(nullptr, 0);
    EXPECT_EQ(host.calls, 0);
    Pick(0);
    list.topLevelItem(0)->setSelected(true);
    Key(Qt::Key_Return);
    EXPECT_EQ(host.calls, 1);
    emit list.itemDoubleClicked(list.topLevelItem(0), 0);
    EXPECT_EQ(host.calls, 2);
    // Ctrl+Enter is not a call key.
    Key(Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ(host.calls, 2);
    host.loggedOn = false;
    // While logged off, Return places no call even with a selection.
    Key(Qt::Key_Return);
    EXPECT_EQ(host.calls, 2);
}

TEST_F(IndividualsListTest, F5ReloadsWithoutTheSearchText) {
    Radio("ALPHA", true);
    Radio("BRAVO", true);
    // The search text limits the list to BRAVO.
    list.ReloadInds("BRAVO");
    EXPECT_EQ(Callsigns(), (std::vector<std::string>{"BRAVO"}));
    Key(Qt::Key_F5);
    EXPECT_EQ(Callsigns(), (std::vector<std::string>{"ALPHA", "BRAVO"}));
}

TEST_F(IndividualsListTest, ReadFailureAsksToRetry) {
    Radio("ALPHA", true);
    Radio("BRAVO", true);
    Radio("CHARLIE", true);
    // Makes the individuals query fail once, at row index 2, which is CHARLIE.
    store.failQuery = "individuals";
    store.failRow = 2;
    store.failures = 1;
    // Yes to the retry, which then succeeds and shows all three radios.
    Prompt().answers = {true};
    list.ReloadInds(std::nullopt);
    EXPECT_EQ(Prompt().questions, (std::vector<std::string>{"Can't read individual address data. Retry?"}));
    EXPECT_EQ(Callsigns().size(), 3u);
    // This time no answer is queued, so the load ends at the failing row and keeps the two rows
    // read before it.
    store.failures = 1;
    list.ReloadInds(std::nullopt);
    EXPECT_EQ(Callsigns(), (std::vector<std::string>{"ALPHA", "BRAVO"}));

    // The duty setting that can't be read asks the same question.
    store.failQuery = "registry";
    store.failures = 1;
    Prompt().questions.clear();
    Prompt().answers = {true};
    list.ReloadInds(std::nullopt);
    EXPECT_EQ(Prompt().questions.size(), 1u);
    EXPECT_EQ(Callsigns().size(), 3u);
}

// A row that can't be read failed every new attempt, and hid every radio after it.
TEST_F(IndividualsListTest, ARadioThatCantBeReadIsLeftOutWhenTheRetryFailsAgain) {
    for (const char* callsign : {"ALPHA", "BRAVO", "CHARLIE"}) Radio(callsign, true);
    // Lets these columns hold a text value that can't be read as a flag.
    UntypedColumn("address", "dynamic");
    UntypedColumn("address", "on_duty");
    for (const std::string column : {"dynamic", "on_duty"}) {
        SCOPED_TRACE(column);
        RawSql("UPDATE address SET dynamic = 0, on_duty = 1");
        RawSql("UPDATE address SET " + column + " = 'x' WHERE callsign = 'BRAVO'");
        Prompt().questions.clear();
        // Yes to the retry. The row fails again, so BRAVO is left out and CHARLIE, after it, is
        // still shown.
        Prompt().answers = {true};
        list.ReloadInds(std::nullopt);
        EXPECT_EQ(Prompt().questions, (std::vector<std::string>{"Can't read individual address data. Retry?"}));
        EXPECT_EQ(Callsigns(), (std::vector<std::string>{"ALPHA", "CHARLIE"}));
        EXPECT_EQ(Rows("SELECT " + column + " FROM address WHERE callsign = 'BRAVO'", {column})[0][0].as_text(), "x")
            << "nothing is written back";

        // No ends the load at the row, as for any failure.
        Prompt().questions.clear();
        // No answer is queued, so the load ends at BRAVO and keeps only ALPHA.
        list.ReloadInds(std::nullopt);
        EXPECT_EQ(Prompt().questions.size(), 1u);
        EXPECT_EQ(Callsigns(), (std::vector<std::string>{"ALPHA"}));
    }
}

}  // namespace
}  // namespace travdesk::console::test
