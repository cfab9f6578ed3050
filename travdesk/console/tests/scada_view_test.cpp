// The telemetry pane: its lists, its commands and the unit's answers.
#include "console/scada_view.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "fake_radio.h"
#include "settings/settings.h"
#include "testsupport/temp_home.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

namespace travdesk::console::test {
namespace {

// Each test gets a fresh fixture, and its members are built in declaration order: the temporary
// home, the fake radio, the failure list, then the view. The view's failure callback appends each
// text it is given to failures.
class ScadaViewTest : public ::testing::Test {
protected:
    ScadaViewTest() {
        // The settings are saved before LoadScadaNames runs, so the load finds Door at sensor 7,
        // Pump at control 3 and RTU1 as the last unit.
        trv::settings::save_setting(modMain::AppTitle, "scada", "sensor7", "Door");
        trv::settings::save_setting(modMain::AppTitle, "scada", "control3", "Pump");
        SaveLastScada("RTU1");
        view.LoadFormTexts();
        view.LoadScadaNames();
    }
    // Renders a list as one character per item. A dimmed item gives "-" whatever its icon.
    // Otherwise son or con gives "1", cwait gives "w", and any other icon gives "0".
    std::string Icons(QListWidget* list) {
        std::string s;
        for (int i = 0; i < list->count(); ++i) {
            const auto icon = ScadaView::IconOf(list->item(i));
            // The dimmed test comes first, so an item that is dimmed but still holds "soff" reads
            // as "-", not "0".
            s += ScadaView::IsDimmed(list->item(i)) ? "-" : icon == "son" || icon == "con" ? "1" : icon == "cwait" ? "w" : "0";
        }
        return s;  // item 0 first
    }
    // The row is made current before the signal is emitted, so the view sees the same row both as
    // the current one and as the clicked one.
    void DoubleClick(int row) {
        view.lvControls->setCurrentRow(row);
        emit view.lvControls->itemDoubleClicked(view.lvControls->item(row));
    }

    trv::test::temp_home home;
    ::testing::NiceMock<FakeRadio> radio;
    std::vector<std::string> failures;
    ScadaView view{radio, [this](const std::string& d) { failures.push_back(d); }};
};

// Both lists have eight items. A saved name appears at the index in its key, and every item starts
// with an off icon: "soff" for sensors, "coff" for controls.
TEST_F(ScadaViewTest, LoadsNamesOffIconsAndTheUnit) {
    ASSERT_EQ(view.lvSensors->count(), 8);
    ASSERT_EQ(view.lvControls->count(), 8);
    EXPECT_EQ(view.lvSensors->item(7)->text(), "Door");
    EXPECT_EQ(view.lvControls->item(3)->text(), "Pump");
    EXPECT_EQ(Icons(view.lvSensors), "00000000");
    EXPECT_EQ(ScadaView::IconOf(view.lvSensors->item(0)), "soff");
    EXPECT_EQ(ScadaView::IconOf(view.lvControls->item(0)), "coff");
    EXPECT_EQ(view.ScadaUnitText(), "RTU1");
    EXPECT_EQ(view.cmdQrySensors->text(), "Query Sensors");
}

TEST_F(ScadaViewTest, StateStringsSetAndDimTheItems) {
    // The state string is read from its end: character i drives item 7 - i. In this string both
    // ends are "1", so items 0 and 7 come up on.
    view.UpdateScadaSensors("10000001");
    EXPECT_EQ(Icons(view.lvSensors), "10000001");
    // Here the "A" is character 1, so item 6 is dimmed. Every other character is a plain on or
    // off.
    view.UpdateScadaSensors("1A000001");
    EXPECT_EQ(Icons(view.lvSensors), "100000-1");
    EXPECT_EQ(ScadaView::IconOf(view.lvSensors->item(6)), "soff") << "a dimmed item keeps its icon";
    // A later string with only digits turns item 6 back to a plain state. The strings "11110000"
    // and "00001111" come out reversed in item order.
    view.UpdateScadaSensors("11110000");
    view.UpdateScadaControls("00001111");
    EXPECT_EQ(Icons(view.lvSensors), "00001111");
    EXPECT_EQ(Icons(view.lvControls), "11110000");
    // With only three characters, "101" sets items 7, 6 and 5. Items 0 to 4 get no character and
    // are dimmed.
    view.UpdateScadaControls("101");
    EXPECT_EQ(Icons(view.lvControls), "-----101");
}

TEST_F(ScadaViewTest, CommandsSendTheirCodesToTheUnit) {
    using ::testing::InSequence;
    // InSequence makes the four sends match only in click order. All off sends 8, all on 18, query
    // sensors 9 and query controls 19, each to the unit RTU1.
    InSequence order;
    EXPECT_CALL(radio, SendStatus("RTU1", 8));
    EXPECT_CALL(radio, SendStatus("RTU1", 18));
    EXPECT_CALL(radio, SendStatus("RTU1", 9));
    EXPECT_CALL(radio, SendStatus("RTU1", 19));
    view.cmdALLOFF->click();
    view.cmdALLON->click();
    view.cmdQrySensors->click();
    view.cmdQryControls->click();
}

TEST_F(ScadaViewTest, SwitchingAControlWaitsForTheAcknowledgement) {
    // Control 3 is shown off, and double-clicking it sends 13. Control 0 is shown on further down,
    // and its double-click sends 0.
    EXPECT_CALL(radio, SendStatus("RTU1", 13));
    DoubleClick(3);
    // Until the unit answers, the item shows cwait. ReflectScadaControl then shows the new state,
    // and CancelScadaControl returns to the state from before the click.
    EXPECT_EQ(ScadaView::IconOf(view.lvControls->item(3)), "cwait");
    view.ReflectScadaControl();
    EXPECT_EQ(ScadaView::IconOf(view.lvControls->item(3)), "con");
    view.CancelScadaControl();
    EXPECT_EQ(ScadaView::IconOf(view.lvControls->item(3)), "coff") << "the record stays for later answers";

    // The last character sets control 0 to on, so the next double-click is a switch-off.
    // Cancelling it puts back "con".
    view.UpdateScadaControls("00000001");
    EXPECT_CALL(radio, SendStatus("RTU1", 0));
    DoubleClick(0);
    view.CancelScadaControl();
    EXPECT_EQ(ScadaView::IconOf(view.lvControls->item(0)), "con");
}

TEST_F(ScadaViewTest, NoRecordNoChangeAndTheUnitIsSaved) {
    // No control has been double-clicked, so reflecting and cancelling have no record to act on
    // and all eight controls stay off.
    view.ReflectScadaControl();
    view.CancelScadaControl();
    EXPECT_EQ(Icons(view.lvControls), "00000000");
    // Changing an item's text is enough to store it, under the key "sensor" followed by the index.
    view.lvSensors->item(2)->setText("Gate");
    EXPECT_EQ(trv::settings::get_setting(modMain::AppTitle, "scada", "sensor2", ""), "Gate");
    // SaveScadaUnit stores the combo's edit text as the last unit. GetLastScada reads it back.
    view.cmbScadaUnit->setEditText("RTU9");
    view.SaveScadaUnit();
    EXPECT_EQ(GetLastScada(), "RTU9");
}

// Every update of the lists' icons stored all sixteen labels again.
TEST_F(ScadaViewTest, OnlyTheOperatorsEditStoresALabel) {
    // Reads a label under the scada section, or an empty string if none is stored.
    const auto stored = [](const std::string& key) {
        return trv::settings::get_setting(modMain::AppTitle, "scada", key, "");
    };
    // Names stored since the load (by another console of this user): an update must not overwrite them.
    trv::settings::save_setting(modMain::AppTitle, "scada", "sensor2", "Gate");
    trv::settings::save_setting(modMain::AppTitle, "scada", "control5", "Fan");
    // Icon updates, dimming, a double-click and its acknowledgement and cancel all run here. None
    // of them may write any label.
    view.UpdateScadaSensors("1A000001");
    view.UpdateScadaControls("00001111");
    DoubleClick(4);
    view.ReflectScadaControl();
    view.CancelScadaControl();
    EXPECT_EQ(stored("sensor2"), "Gate");
    EXPECT_EQ(stored("control5"), "Fan");
    // Pump was written by the fixture before the load, and it must also come through unchanged.
    EXPECT_EQ(stored("control3"), "Pump");

    view.show();
    // This is the operator's path: an inline editor on control 5, text typed, and Return to
    // commit. It stores only control5 and leaves sensor2 as it was.
    auto* item = view.lvControls->item(5);
    view.lvControls->editItem(item);
    auto* editor = view.lvControls->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Valve");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits after the key
    EXPECT_EQ(item->text(), "Valve");
    EXPECT_EQ(stored("control5"), "Valve");
    EXPECT_EQ(stored("sensor2"), "Gate");
}

}  // namespace
}  // namespace travdesk::console::test
