/*
 * Drives the CVN settings dialog through its model combo, FPP and MEP sliders and buttons, over
 * registry rows in the console database and a fake radio that counts reloads. Open builds and
 * shows a fresh dialog; the other helpers find its controls by object name and so need Open first.
 * The tests cover the defaults, the give-way between sliders, loading and refusing stored values,
 * and a save that writes all three keys together and reloads the radio. The dialog stays open
 * whenever a step of that save is refused.
 */
#include "admin/frm_corvane_settings.h"

#include "automation/error.h"
#include "core/texts.h"
#include "numbering_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gmock/gmock.h>
#include <limits>

namespace travdesk::admin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CorvaneSettingsTest : public NumberingTest {
protected:
    frmCorvaneSettings& Open() {
        form_ = std::make_unique<frmCorvaneSettings>(Prompt(), Settings(), Radio());
        form_->show();
        // Events posted while showing are handled before a test reads the controls.
        QApplication::processEvents();
        return *form_;
    }
    frmCorvaneSettings& Form() { return *form_; }
    QSlider& Fpp() { return Child<QSlider>(*form_, "sldFPP"); }
    QSlider& Mep() { return Child<QSlider>(*form_, "sldMEP"); }
    QComboBox& Model() { return Child<QComboBox>(*form_, "cmbModel"); }
    std::string Counts() { return Child<QPlainTextEdit>(*form_, "txtStat").toPlainText().toStdString(); }
    std::string Label(const char* name) { return Child<QLabel>(*form_, name).text().toStdString(); }
    // The sentence the dialog writes into txtStat for the given fleet counts.
    static std::string CountsText(int large, int small, int mini) {
        return "Number of large fleets is " + std::to_string(large) + ", number of small fleets is " +
               std::to_string(small) + ", number of mini fleets is " + std::to_string(mini) + ".";
    }
    std::vector<std::string> Stored() {
        // Rows come back as Key|Value ordered by key, so ElementsAre lists them alphabetically.
        return Rows("select * from tvd_registry where \"Key\" like 'CVN%' order by \"Key\"", {"Key", "Value"});
    }

private:
    std::unique_ptr<frmCorvaneSettings> form_;
};

TEST_F(CorvaneSettingsTest, ANewDatabaseOpensWithoutAModelAndTenLargeFleets) {
    Open();
    EXPECT_EQ(Model().currentIndex(), -1);
    EXPECT_EQ(Model().count(), 4);
    EXPECT_EQ(Model().itemText(3).toStdString(), "EXTRA LARGE");
    // Item 2 carries data 2, the number CVN_MODEL stores for it.
    EXPECT_EQ(Model().itemData(2).toInt(), 2);
    EXPECT_EQ(Fpp().value(), 10);
    EXPECT_EQ(Mep().value(), 0);
    EXPECT_EQ(Label("lblFPPVal"), "10");
    EXPECT_EQ(Label("lblMEPVal"), "0");
    EXPECT_EQ(Counts(), CountsText(10, 0, 0));
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

TEST_F(CorvaneSettingsTest, TheSliderNotMovedGivesWay) {
    Open();
    Fpp().setValue(4);
    // FPP 4 with MEP 0 leaves six of ten for small fleets: 60.
    EXPECT_EQ(Counts(), CountsText(4, 60, 0));
    Mep().setValue(8);
    // MEP 8 leaves room for 2, so FPP gives way.
    EXPECT_EQ(Fpp().value(), 2);
    EXPECT_EQ(Label("lblFPPVal"), "2");
    EXPECT_EQ(Label("lblMEPVal"), "8");
    EXPECT_EQ(Counts(), CountsText(2, 0, 240));
    Fpp().setValue(0);
    Mep().setValue(0);
    EXPECT_EQ(Counts(), CountsText(0, 100, 0));
    // 9 and 1 fill ten exactly; raising FPP to 10 then pushes MEP back to 0.
    Fpp().setValue(9);
    Mep().setValue(1);
    Fpp().setValue(10);
    EXPECT_EQ(Mep().value(), 0);
}

TEST_F(CorvaneSettingsTest, StoredValuesAreShown) {
    SetRegistry("CVN_MODEL", "2");
    SetRegistry("CVN_FPP", "3");
    SetRegistry("CVN_MEP", "5");
    Open();
    EXPECT_EQ(Model().currentText().toStdString(), "LARGE");
    EXPECT_EQ(Fpp().value(), 3);
    EXPECT_EQ(Mep().value(), 5);
    // 3 and 5 leave 2 for small fleets, giving 20 small, and five times 30 gives 150 mini.
    EXPECT_EQ(Counts(), CountsText(3, 20, 150));
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

TEST_F(CorvaneSettingsTest, StoredValuesOutOfRangeAreNotShownAndAreNamed) {
    SetRegistry("CVN_MODEL", "7");
    SetRegistry("CVN_FPP", "12");
    SetRegistry("CVN_MEP", "many");
    Open();
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(Model().currentIndex(), -1);
    EXPECT_EQ(Fpp().value(), 10);
    EXPECT_EQ(Mep().value(), 0);
    // Each unusable value is named with the default shown in its place, and the dialog still
    // opens.
    EXPECT_THAT(Prompt().shown,
                ElementsAre("error: The stored value of CVN_MODEL (\"7\") can't be used; nothing is selected for it.",
                            "error: The stored value of CVN_FPP (\"12\") can't be used; 10 is shown instead.",
                            "error: The stored value of CVN_MEP (\"many\") can't be used; 0 is shown instead."));
    EXPECT_THAT(Stored(), ElementsAre("CVN_FPP|12", "CVN_MEP|many", "CVN_MODEL|7")) << "nothing written back";
}

TEST_F(CorvaneSettingsTest, PartitionsTogetherAboveTenAreNotUsable) {
    SetRegistry("CVN_MODEL", "1");
    SetRegistry("CVN_FPP", "6");
    SetRegistry("CVN_MEP", "8");
    Open();
    // 6 and 8 make 14; FPP keeps its stored 6 and MEP is the one refused.
    EXPECT_EQ(Fpp().value(), 6) << "FPP does not give way to a stored MEP";
    EXPECT_EQ(Mep().value(), 0);
    EXPECT_THAT(Prompt().shown,
                ElementsAre("error: The stored value of CVN_MEP (\"8\") can't be used; 0 is shown instead."));
}

TEST_F(CorvaneSettingsTest, SaveWithoutAModelIsRefused) {
    Open();
    Child<QPushButton>(Form(), "cmdSave").click();
    EXPECT_THAT(Prompt().shown, ElementsAre("error: " + LoadResString(2120)));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_EQ(Radio().reloads, 0);
}

TEST_F(CorvaneSettingsTest, SaveStoresTheValuesAndReconfigures) {
    // A reload that raises error 204 does not fail the save: the values stay stored, the dialog
    // closes accepted, and the text is shown as information.
    Radio().reloadFailure = [] { trv::raise_object_error(204, LoadResString(204)); };
    Open();
    Model().setCurrentIndex(1);
    Fpp().setValue(4);
    Mep().setValue(3);
    Child<QPushButton>(Form(), "cmdSave").click();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(Form().result(), QDialog::Accepted);
    EXPECT_THAT(Stored(), ElementsAre("CVN_FPP|4", "CVN_MEP|3", "CVN_MODEL|1"));
    EXPECT_EQ(Radio().reloads, 1);
    EXPECT_THAT(Prompt().shown, ElementsAre("inform: " + LoadResString(204)));
}

TEST_F(CorvaneSettingsTest, AFailedSaveIsShownAndKeepsTheDialog) {
    Open();
    Model().setCurrentIndex(0);
    Session().failingCalls = std::numeric_limits<int>::max();  // as if the database had gone
    Child<QPushButton>(Form(), "cmdSave").click();
    // Reset straight after the click so that Stored() can still read the registry.
    Session().failingCalls = 0;
    ASSERT_EQ(Prompt().shown.size(), 1u);
    EXPECT_TRUE(Prompt().shown[0].starts_with("error: ")) << Prompt().shown[0];
    EXPECT_NE(Prompt().shown[0], "error: ");
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_EQ(Radio().reloads, 0);
}

TEST_F(CorvaneSettingsTest, ASaveThatFailsHalfWayStoresNoneOfTheThree) {
    SetRegistry("CVN_MODEL", "0");
    // The trigger aborts the write of CVN_FPP. CVN_MODEL must keep 0, so the whole save rolls back
    // and leaves no transaction open.
    RawSql("create trigger refuse before insert on tvd_registry when new.\"Key\" = 'CVN_FPP' "
           "begin select raise(abort, 'disk is full'); end");
    Open();
    Model().setCurrentIndex(3);
    Fpp().setValue(4);
    Mep().setValue(3);
    Child<QPushButton>(Form(), "cmdSave").click();
    ASSERT_EQ(Prompt().shown.size(), 1u);
    EXPECT_NE(Prompt().shown[0].find("disk is full"), std::string::npos) << Prompt().shown[0];
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Stored(), ElementsAre("CVN_MODEL|0")) << "the new model is not kept with the old partitions";
    EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
    EXPECT_EQ(Radio().reloads, 0);
    Child<QPushButton>(Form(), "cmdCancel").click();
    EXPECT_THAT(Stored(), ElementsAre("CVN_MODEL|0"));
}

TEST_F(CorvaneSettingsTest, RightsTakenAwayWhileOpenRefuseTheSave) {
    Open();
    Model().setCurrentIndex(2);
    // Rights are checked again at the click, not only on opening.
    Session().admin = false;  // taken away by another console
    Child<QPushButton>(Form(), "cmdSave").click();
    EXPECT_THAT(Prompt().shown, ElementsAre("error: " + LoadResString(2290)));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_EQ(Radio().reloads, 0);
}

TEST_F(CorvaneSettingsTest, EscapeCancelsEnterDoesNotSaveAndTabFollowsTheControls) {
    Open();
    Model().setCurrentIndex(0);
    // Return on the combo must not save, as the dialog has no default button; Escape on a slider
    // cancels without storing.
    QTest::keyClick(&Model(), Qt::Key_Return);
    EXPECT_TRUE(Form().isVisible()) << "no default button";
    QTest::keyClick(&Fpp(), Qt::Key_Escape);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_EQ(Radio().reloads, 0);
    EXPECT_THAT(TabChain(Model()), ElementsAre("cmbModel", "sldFPP", "sldMEP", "cmdSave", "cmdCancel"));
}

}  // namespace
}  // namespace travdesk::admin::test
