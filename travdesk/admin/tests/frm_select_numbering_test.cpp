/*
 * Tests the dialog that chooses the subscriber numbering and stores it in tvd_registry under
 * subscriber_numbering, and the read-only window that shows a numbering report as text. The
 * fixture builds frmSelectNumbering from the prompt double and the settings, and Stored() reads
 * the stored value back. Set confirms before it writes, and a no or a failure leaves the dialog
 * open. The last test reaches the diagnostics window through NumberingCommands, which creates it
 * on the first report.
 */
#include "admin/frm_select_numbering.h"

#include "admin/frm_num_info_diagnostics.h"
#include "admin/numbering_commands.h"
#include "core/texts.h"
#include "numbering_fixture.h"
#include "travnum/addressing.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <limits>

namespace travdesk::admin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SelectNumberingTest : public NumberingTest {
protected:
    frmSelectNumbering& Open() {
        form_ = std::make_unique<frmSelectNumbering>(Prompt(), Settings());
        form_->show();
        return *form_;
    }
    frmSelectNumbering& Form() { return *form_; }
    QRadioButton& Mpt1343() { return Child<QRadioButton>(*form_, "optTravNumMPT1343"); }
    QRadioButton& Cvn() { return Child<QRadioButton>(*form_, "optTravNumCORVANE"); }
    // Returns the Value column for the key, so an empty result means no row was written.
    std::vector<std::string> Stored() {
        return Rows("select * from tvd_registry where \"Key\" = 'subscriber_numbering'", {"Value"});
    }

private:
    std::unique_ptr<frmSelectNumbering> form_;
};

// With no registry row MPT1343 is checked; the second Open builds a new dialog that reads CORVANE.
TEST_F(SelectNumberingTest, TheStoredChoiceIsSelected) {
    Open();
    EXPECT_TRUE(Mpt1343().isChecked()) << "no row";
    SetRegistry("subscriber_numbering", "CORVANE");
    Open();
    EXPECT_TRUE(Cvn().isChecked());
}

// An unknown stored value falls back to MPT1343 without showing any message.
TEST_F(SelectNumberingTest, AnUnknownStoredValueSelectsMpt1343) {
    SetRegistry("subscriber_numbering", "TETRA");
    Open();
    EXPECT_TRUE(Mpt1343().isChecked());
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

// No answer is queued, so the confirmation counts as no.
TEST_F(SelectNumberingTest, NoToTheWarningStoresNothingAndKeepsTheDialog) {
    Open();
    Cvn().setChecked(true);
    Child<QPushButton>(Form(), "cmdSet").click();
    EXPECT_THAT(Prompt().shown, ElementsAre("critical-confirm: " + LoadResString(1000)));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
}

// Return on the radio button presses Set as the default button; the stored MPT1343 is replaced by
// CORVANE, leaving one row, and a second message follows the confirmation.
TEST_F(SelectNumberingTest, SetStoresTheChoiceAndSaysToLogOnAgain) {
    SetRegistry("subscriber_numbering", "MPT1343");
    Open();
    Cvn().setChecked(true);
    Prompt().answers = {true};
    QTest::keyClick(&Cvn(), Qt::Key_Return);  // Set is the default button
    EXPECT_FALSE(Form().isVisible());
    EXPECT_THAT(Stored(), ElementsAre("CORVANE"));
    EXPECT_THAT(Prompt().shown, ElementsAre("critical-confirm: " + LoadResString(1000), "inform: " + LoadResString(2000)));
}

TEST_F(SelectNumberingTest, AFailedSaveIsShownAndKeepsTheDialog) {
    Open();
    Prompt().answers = {true};
    // Every session call fails while Set runs; the count is reset afterwards so Stored() can still
    // read the table.
    Session().failingCalls = std::numeric_limits<int>::max();  // as if the database had gone
    Child<QPushButton>(Form(), "cmdSet").click();
    Session().failingCalls = 0;
    ASSERT_EQ(Prompt().shown.size(), 2u);
    EXPECT_TRUE(Prompt().shown[1].starts_with("error: ")) << Prompt().shown[1];
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
}

// The rights are checked after the confirmation, so the refusal comes as the second message and
// nothing is stored.
TEST_F(SelectNumberingTest, RightsTakenAwayWhileOpenRefuseTheSet) {
    Open();
    Cvn().setChecked(true);
    Session().admin = false;  // taken away by another console
    Prompt().answers = {true};
    Child<QPushButton>(Form(), "cmdSet").click();
    EXPECT_THAT(Prompt().shown, ElementsAre("critical-confirm: " + LoadResString(1000), "error: " + LoadResString(2290)));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
}

TEST_F(SelectNumberingTest, EscapeCancelsAndTabFollowsTheControls) {
    Open();
    Cvn().setChecked(true);
    EXPECT_THAT(TabChain(Mpt1343()), ElementsAre("optTravNumMPT1343", "optTravNumCORVANE", "cmdSet", "cmdCancel"));
    QTest::keyClick(&Cvn(), Qt::Key_Escape);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_THAT(Stored(), IsEmpty());
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

// Every field holds a different value, so the order of the lines in the text can be checked.
travnum::TOwnFleetNumbers ExampleReport() {
    travnum::TOwnFleetNumbers t;
    t.PFIX = 2;
    t.IDENT = 101;
    t.IND_BI = 100;
    t.IND_MI = 199;
    t.IND_DIGITS = travnum::EFD_3;
    t.GRP_BI = 300;
    t.GRP_MI = 399;
    t.GRP_DIGITS = travnum::EFD_2;
    return t;
}

// Eight key=value lines joined by CRLF with no trailing break; the digit enums print as 3 and 2.
TEST(NumInfoDiagnostics, ShowsTheReportInEightLines) {
    EXPECT_EQ(DiagnosticsText(ExampleReport()),
              "PREFIX=2\r\nIDENT=101\r\nIBASEIDENT=100\r\nIMAXIDENT=199\r\nIDIGITS=3\r\nGBASEIDENT=300\r\n"
              "GMAXIDENT=399\r\nGDIGITS=2");
}

// A report while hidden does not show the window, and the later report replaces the text. The
// editor gives its text back with \n line breaks. Return and Escape both hide the window and keep
// the text.
TEST(NumInfoDiagnostics, AReportWhileHiddenIsShownLaterAndHideKeepsIt) {
    frmNumInfoDiagnostics window;
    auto report = ExampleReport();
    window.DisplayDiags(report);
    EXPECT_FALSE(window.isVisible());
    report.IDENT = 102;
    window.DisplayDiags(report);
    window.show();
    auto& text = Child<QPlainTextEdit>(window, "txtDiags");
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_TRUE(text.toPlainText().startsWith("PREFIX=2\nIDENT=102\n"));
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    window.show();
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(text.toPlainText().startsWith("PREFIX=2\nIDENT=102\n"));
}

}  // namespace
}  // namespace travdesk::admin::test

namespace travdesk::admin::test {
namespace {

// The window is created only on the first report, as a child of the main window, and stays hidden
// until ShowDiagnostics, which shows it without making it modal. After UnloadDiagnostics it
// reports not loaded.
TEST_F(SelectNumberingTest, TheDiagnosticsWindowLoadsHiddenOnAReportAndShowsOnCommand) {
    QWidget mainWindow;
    NumberingCommands commands(Deps(), &mainWindow);
    EXPECT_FALSE(commands.DiagnosticsLoaded());
    commands.DisplayDiags(ExampleReport());
    ASSERT_TRUE(commands.DiagnosticsLoaded());
    auto& window = Child<frmNumInfoDiagnostics>(mainWindow, "frmNumInfoDiagnostics");
    EXPECT_FALSE(window.isVisible());
    commands.ShowDiagnostics();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(Child<QPlainTextEdit>(window, "txtDiags").toPlainText().startsWith("PREFIX=2\nIDENT=101\n"));
    commands.UnloadDiagnostics();
    EXPECT_FALSE(commands.DiagnosticsLoaded());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace travdesk::admin::test
