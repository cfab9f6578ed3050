/*
 * Drives the fleet plan form through its widgets against the test database and doubles supplied by
 * NumberingTest, covering the list, the derived boxes, save, delete, undo, close and numbering
 * answers from the radio. Each test opens a fresh frmFleetPlan built from the fixture's session,
 * prompt and radio. The helpers find children by object name, type text, click buttons and read
 * the fleet table back as pipe-joined rows. Prompt().shown records every message the form shows,
 * and Prompt().answers feeds replies to its confirmations in order.
 * Radio().control.ReportNumbering() plays a report arriving from the radio, which the tests show
 * is ignored unless an ask button was clicked first.
 */
#include "admin/frm_fleet_plan.h"

#include "admin/numbering_commands.h"
#include "automation/error.h"
#include "core/texts.h"
#include "numbering_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

namespace travdesk::admin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Builds the string the prompt double records for an error message: the resource text for the id
// with "error: " in front, so the tests compare whole messages.
std::string Error(std::int32_t text) { return "error: " + LoadResString(text); }

// Every helper dereferences form_, so none of them may be called before Open().
class FleetPlanTest : public NumberingTest {
protected:
    // A test may call this again after a close; the earlier form is destroyed when the new one is
    // assigned to form_.
    frmFleetPlan& Open() {
        form_ = std::make_unique<frmFleetPlan>(Session(), Prompt(), Radio());
        form_->show();
        return *form_;
    }
    frmFleetPlan& Form() { return *form_; }
    QLineEdit& Box(const char* name) { return Child<QLineEdit>(*form_, name); }
    std::string Text(const char* name) { return Box(name).text().toStdString(); }
    // The tests rely on setText alone firing the form's derivations, as
    // TypingDerivesTheLockedBoxes shows.
    void Type(const char* name, const char* text) { Box(name).setText(text); }
    void Click(const char* name) { Child<QPushButton>(*form_, name).click(); }
    QListWidget& List() { return Child<QListWidget>(*form_, "lstPlan"); }
    QComboBox& Digits() { return Child<QComboBox>(*form_, "cmbDigits"); }
    QRadioButton& Units() { return Child<QRadioButton>(*form_, "optInd"); }
    QRadioButton& Groups() { return Child<QRadioButton>(*form_, "optGrp"); }
    // Reads the items in display order, so tests can check the order the form sorts the fleets in.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < List().count(); ++i) names.push_back(List().item(i)->text().toStdString());
        return names;
    }
    // On a missing or repeated name, ASSERT_EQ records a fatal failure and returns from this
    // helper without changing the selection.
    void Select(const std::string& name) {
        const auto found = List().findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        List().setCurrentItem(found.front());
    }
    // Each row comes back as its columns joined by '|', in this order, with NULL shown as "Null"
    // (for example " Depot|1|2|5|24|93|north yard"), and rows sorted by name.
    std::vector<std::string> Fleets() {
        return Rows("select * from fleet order by fleet_name",
                    {"fleet_name", "fleet_type", "digits", "prefix", "base_ident", "max_ident", "notes"});
    }
    // Clicks New first so the entry is unselected, then fills a unit fleet; the fleet number is
    // typed before the size so the maximum comes from the new base: the form turns 205 into prefix
    // 5, 2012 into base 24, and size 70 into max 93 (24 + 70 - 1).
    void TypeUnitFleet(const char* name) {
        Click("cmdNew");
        Type("txtFleetName", name);
        Units().setChecked(true);
        Type("txtPrefix1343", "205");
        Type("txtFleetNum", "2012");
        Type("txtFleetSize", "70");
        Digits().setCurrentIndex(0);
    }

private:
    std::unique_ptr<frmFleetPlan> form_;
};

// The AddFleet arguments run name, type, digits, prefix, base, max; the list sorts by prefix and
// then base, not by name: prefix 1 first, then base 24 before base 500. With nothing selected,
// Delete starts disabled.
TEST_F(FleetPlanTest, TheListShowsTheFleetsByPrefixAndBaseIdent) {
    AddFleet("Late", 1, 2, 5, 500, 519);
    AddFleet("Early", 2, 2, 5, 24, 33);
    AddFleet("Other prefix", 1, 2, 1, 2, 9);
    Open();
    EXPECT_THAT(Names(), ElementsAre("Other prefix", "Early", "Late"));
    EXPECT_FALSE(Child<QPushButton>(Form(), "cmdDelete").isEnabled());
}

// Depot stores prefix 5, base 24 and max 223, so the form shows 205, fleet number 2012 and size
// 200 (223 - 24 + 1). Bad has type 7 and prefix 128: its raw values show, while the unit button,
// txtPrefix1343 and txtFleetNum keep Depot's values and the notes are cleared.
TEST_F(FleetPlanTest, ShowingAnEntryFillsTheTypedBoxesFromTheStoredTerms) {
    AddFleet("Depot", 1, 2, 5, 24, 223, "north yard");
    AddFleet("Bad", 7, 3, 128, 25, 30);
    Open();
    Select("Depot");
    EXPECT_TRUE(Units().isChecked());
    EXPECT_EQ(Text("txtFleetName"), "Depot");
    EXPECT_EQ(Text("txtPrefix1327"), "5");
    EXPECT_EQ(Text("txtPrefix1343"), "205");
    EXPECT_EQ(Text("txtBaseIdent"), "24");
    EXPECT_EQ(Text("txtFleetNum"), "2012");
    EXPECT_EQ(Text("txtMaxIdent"), "223");
    EXPECT_EQ(Text("txtFleetSize"), "200");
    EXPECT_EQ(Digits().currentIndex(), 1) << "a stored 2-digit fleet of 200 units shows 3-digit";
    EXPECT_EQ(Text("txtNotes"), "north yard");
    EXPECT_TRUE(Child<QPushButton>(Form(), "cmdDelete").isEnabled());

    // Stored terms that fail their checks leave the typed boxes as they were.
    Select("Bad");
    EXPECT_TRUE(Units().isChecked()) << "a type other than 1 or 2 changes neither button";
    EXPECT_EQ(Text("txtPrefix1327"), "128");
    EXPECT_EQ(Text("txtPrefix1343"), "205");
    EXPECT_EQ(Text("txtBaseIdent"), "25");
    EXPECT_EQ(Text("txtFleetNum"), "2012");
    EXPECT_EQ(Text("txtNotes"), "");
}

// Traces each derivation: 205 gives prefix 5 and 328 gives none; a size without a base leaves the
// maximum empty and the digits alone; 2012 gives base 24; size 70 gives max 93 with index 0, and
// size 72 gives 95 with index 1; a smaller size keeps index 1; size 5 empties the maximum.
TEST_F(FleetPlanTest, TypingDerivesTheLockedBoxes) {
    Open();
    Units().setChecked(true);
    Digits().setCurrentIndex(0);
    Type("txtPrefix1343", "205");
    EXPECT_EQ(Text("txtPrefix1327"), "5");
    Type("txtPrefix1343", "328");
    EXPECT_EQ(Text("txtPrefix1327"), "");
    Type("txtFleetSize", "72");
    EXPECT_EQ(Text("txtMaxIdent"), "");
    EXPECT_EQ(Digits().currentIndex(), 0) << "without a valid base ident the digits stay";
    Type("txtFleetNum", "2012");
    EXPECT_EQ(Text("txtBaseIdent"), "24");
    Type("txtFleetSize", "70");
    EXPECT_EQ(Text("txtMaxIdent"), "93");
    EXPECT_EQ(Digits().currentIndex(), 0);
    Type("txtFleetSize", "72");
    EXPECT_EQ(Text("txtMaxIdent"), "95");
    EXPECT_EQ(Digits().currentIndex(), 1);
    Type("txtFleetSize", "4");
    EXPECT_EQ(Digits().currentIndex(), 1) << "a size never switches back to 2-digit";
    Type("txtFleetSize", "5");
    EXPECT_EQ(Text("txtMaxIdent"), "");
}

// A leading space in the name is stored as typed. After the save the form clears the boxes, the
// digits (index -1) and both radio buttons, and focuses the list.
TEST_F(FleetPlanTest, SaveAddsANewEntryAndClearsTheForm) {
    Open();
    TypeUnitFleet(" Depot");
    Type("txtNotes", "north yard");
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_THAT(Fleets(), ElementsAre(" Depot|1|2|5|24|93|north yard"));
    EXPECT_THAT(Names(), ElementsAre(" Depot"));
    EXPECT_EQ(Text("txtFleetName"), "");
    EXPECT_EQ(Text("txtMaxIdent"), "");
    EXPECT_EQ(Digits().currentIndex(), -1);
    EXPECT_FALSE(Units().isChecked());
    EXPECT_FALSE(Groups().isChecked());
    EXPECT_EQ(Form().focusWidget(), &List());

    TypeUnitFleet("Empty notes");
    // The size is cleared and typed again after the new fleet number because a size typed earlier
    // keeps the old base's maximum; 2100 gives base 200, so the max is 200 + 70 - 1 = 269, and
    // empty notes are stored as NULL.
    Type("txtFleetSize", "");
    Type("txtFleetNum", "2100");
    Type("txtFleetSize", "70");
    Click("cmdSave");
    EXPECT_THAT(Fleets(), ElementsAre(" Depot|1|2|5|24|93|north yard", "Empty notes|1|2|5|200|269|Null"));
}

// Renaming the selected entry changes its stored row rather than adding one, and the other row
// stays as it was.
TEST_F(FleetPlanTest, SaveEditsTheSelectedEntry) {
    AddFleet("Depot", 1, 2, 5, 24, 93);
    AddFleet("Yard", 2, 2, 5, 200, 209);
    Open();
    Select("Depot");
    Type("txtFleetName", "Main depot");
    Type("txtNotes", "renamed");
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_THAT(Fleets(), ElementsAre("Main depot|1|2|5|24|93|renamed", "Yard|2|2|5|200|209|Null"));
}

// The refused group size keeps its text and takes the focus, and nothing is written.
TEST_F(FleetPlanTest, ARefusedSaveKeepsWhatWasTypedAndFocusesTheField) {
    Open();
    TypeUnitFleet("Groups");
    Groups().setChecked(true);
    Type("txtFleetSize", "102");
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, ElementsAre(Error(2175)));
    EXPECT_EQ(Form().focusWidget(), &Box("txtFleetSize"));
    EXPECT_EQ(Text("txtFleetSize"), "102");
    EXPECT_THAT(Fleets(), IsEmpty());

    // A size typed before the fleet number leaves the old base's range behind.
    Prompt().shown.clear();
    TypeUnitFleet("Moved");
    // Fleet number 6000 moves the base to 8000 but the maximum stays at 93 from base 24, so the
    // save is refused; typing size 60 again gives 8000 + 60 - 1 = 8059 and the save goes through.
    Type("txtFleetNum", "6000");
    EXPECT_EQ(Text("txtMaxIdent"), "93");
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, ElementsAre(Error(2175)));
    EXPECT_THAT(Fleets(), IsEmpty());
    Type("txtFleetSize", "60");
    Click("cmdSave");
    EXPECT_THAT(Fleets(), ElementsAre("Moved|1|2|5|8000|8059|Null"));
}

// "DEPOT" clashes with the stored "Depot", so the database refuses it as a duplicate; the message
// comes from the database as a critical error and the typed name stays.
TEST_F(FleetPlanTest, ADuplicateNameShowsTheDatabaseErrorAndKeepsTheFields) {
    AddFleet("Depot", 1, 2, 5, 24, 93);
    Open();
    TypeUnitFleet("DEPOT");
    Click("cmdSave");
    ASSERT_EQ(Prompt().shown.size(), 1u);
    EXPECT_TRUE(Prompt().shown[0].starts_with("critical-error: ")) << Prompt().shown[0];
    EXPECT_EQ(Text("txtFleetName"), "DEPOT");
    EXPECT_THAT(Fleets(), ElementsAre("Depot|1|2|5|24|93|Null"));
    // The table recovers: the next save works.
    Type("txtFleetName", "Yard");
    Click("cmdSave");
    EXPECT_EQ(Fleets().size(), 2u);
}

// With no answers queued the first confirmation counts as no and nothing is deleted; queuing true
// lets the second click delete Yard, refresh the list, clear the boxes and focus the list.
TEST_F(FleetPlanTest, DeleteAsksAndRemovesTheSelectedEntry) {
    AddFleet("Depot", 1, 2, 5, 24, 93);
    AddFleet("Yard", 2, 2, 5, 200, 209);
    Open();
    Click("cmdDelete");
    EXPECT_THAT(Prompt().shown, IsEmpty()) << "nothing selected";
    Select("Yard");
    Click("cmdDelete");
    EXPECT_THAT(Prompt().shown, ElementsAre("critical-confirm: " + LoadResString(2170)));
    EXPECT_EQ(Fleets().size(), 2u);
    Prompt().answers = {true};
    Click("cmdDelete");
    EXPECT_THAT(Fleets(), ElementsAre("Depot|1|2|5|24|93|Null"));
    EXPECT_THAT(Names(), ElementsAre("Depot"));
    EXPECT_EQ(Text("txtFleetName"), "");
    EXPECT_EQ(Form().focusWidget(), &List());
}

// Rows the numbering leaves out because they can't be read (written by
// hand or by another program): the plan lists them to be mended or deleted.
TEST_F(FleetPlanTest, RowsThatCantBeReadAreListedToMendOrDelete) {
    // The row of NULLs sorts before Depot and the row with prefix 999 after it. Selecting either
    // shows its raw values, Delete stays enabled for both, and the NULL row can be filled in and
    // saved over. The only message is the confirmation for deleting Wild, and 2100 with size 20
    // stores 200 to 219.
    AddFleet("Depot", 1, 2, 5, 24, 93);
    RawSql("insert into fleet values('Nulls', NULL, NULL, NULL, NULL, NULL, NULL);"
           "insert into fleet values('Wild', 7, 7, 999, -5, 40000, NULL);");
    Open();
    EXPECT_THAT(Names(), ElementsAre("Nulls", "Depot", "Wild"));

    Select("Wild");
    EXPECT_EQ(Text("txtFleetName"), "Wild");
    EXPECT_EQ(Text("txtPrefix1327"), "999");
    EXPECT_EQ(Text("txtMaxIdent"), "40000");
    Prompt().answers = {true};
    Click("cmdDelete");

    Select("Nulls");
    EXPECT_EQ(Text("txtFleetName"), "Nulls");
    EXPECT_EQ(Text("txtPrefix1327"), "");
    EXPECT_TRUE(Child<QPushButton>(Form(), "cmdDelete").isEnabled());
    Units().setChecked(true);
    Type("txtPrefix1343", "205");
    Type("txtFleetNum", "2100");
    Type("txtFleetSize", "20");
    Digits().setCurrentIndex(0);
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, ElementsAre("critical-confirm: " + LoadResString(2170))) << "no other message";
    EXPECT_THAT(Fleets(), ElementsAre("Depot|1|2|5|24|93|Null", "Nulls|1|2|5|200|219|Null"));
}

// The second console deletes rows behind the form's back. Selecting the vanished Yard leaves Depot
// in the boxes, and Delete then shows only Error(2180) and refreshes the list without deleting
// Depot, even though two yes answers are queued.
TEST_F(FleetPlanTest, AnEntryRemovedByAnotherConsoleIsNeverMistakenForTheOneShown) {
    AddFleet("Depot", 1, 2, 5, 24, 93);
    AddFleet("Yard", 2, 2, 5, 200, 209);
    Open();
    Select("Depot");
    auto second = OpenSecondConsole();
    {
        auto rs = second->open_sql("select * from fleet");  // make sure the second console sees the rows
        rs.close();
        auto table = second->open_table("fleet");
        table.index("PrimaryKey");
        table.seek("=", {trv::jet::value("Yard")});
        table.delete_current();
        table.close();
    }
    Select("Yard");  // the seek finds nothing: the boxes still show Depot
    EXPECT_EQ(Text("txtFleetName"), "Depot");
    Prompt().answers = {true, true};
    Click("cmdDelete");
    EXPECT_THAT(Prompt().shown, ElementsAre(Error(2180)));
    EXPECT_THAT(Fleets(), ElementsAre("Depot|1|2|5|24|93|Null"));
    EXPECT_THAT(Names(), ElementsAre("Depot"));

    // Deleted between the click and Delete, or between the click and Save.
    Prompt().shown.clear();
    // Depot vanishes after it was selected and Spare appears meanwhile; the save shows
    // Error(2180), does not write Depot back, and reloads the list with Spare. The selection is
    // then gone, so the next save adds Depot as a new row with the typed notes.
    Select("Depot");
    {
        auto table = second->open_table("fleet");
        table.index("PrimaryKey");
        table.seek("=", {trv::jet::value("Depot")});
        table.delete_current();
        table.close();
    }
    AddFleet("Spare", 1, 2, 5, 300, 309);
    Type("txtNotes", "edited meanwhile");
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, ElementsAre(Error(2180)));
    EXPECT_THAT(Fleets(), ElementsAre("Spare|1|2|5|300|309|Null"));
    EXPECT_EQ(Text("txtNotes"), "edited meanwhile") << "what was typed stays";
    Click("cmdSave");  // now without a selection: added anew
    EXPECT_THAT(Fleets(), ElementsAre("Depot|1|2|5|24|93|edited meanwhile", "Spare|1|2|5|300|309|Null"));
}

// Undo reloads the selected entry: the typed notes go, digits show index 0 for the stored 2-digit
// fleet of 70 units, and the focus moves to the name. After New, Undo just clears what was typed.
TEST_F(FleetPlanTest, NewAndUndo) {
    AddFleet("Depot", 1, 2, 5, 24, 93);
    Open();
    Select("Depot");
    Type("txtNotes", "typed");
    Click("cmdUndo");
    EXPECT_EQ(Text("txtNotes"), "");
    EXPECT_EQ(Digits().currentIndex(), 0);
    EXPECT_EQ(Form().focusWidget(), &Box("txtFleetName"));
    Click("cmdNew");
    EXPECT_TRUE(List().selectedItems().isEmpty());
    EXPECT_EQ(Text("txtFleetName"), "");
    EXPECT_FALSE(Units().isChecked());
    EXPECT_FALSE(Child<QPushButton>(Form(), "cmdDelete").isEnabled());
    Type("txtFleetName", "x");
    Click("cmdUndo");
    EXPECT_EQ(Text("txtFleetName"), "");
}

// Close and Escape both hide the form, ask the radio to reload once and remove the form's
// listeners. A reload failure with error 204 is shown as "inform:" and error 201 as "error:".
// Shift+Escape does nothing. The fourth form, closed through close() as the title bar would,
// leaves the count at 3 but still removes the listeners.
TEST_F(FleetPlanTest, CloseAndEscapeReloadTheConfigurationTheTitleBarDoesNot) {
    Open();
    Click("cmdClose");
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(Radio().reloads, 1);
    EXPECT_TRUE(Radio().control.listeners.empty());

    Radio().reloadFailure = [] { trv::raise_object_error(204, LoadResString(204)); };
    Open();
    QTest::keyClick(&Box("txtFleetName"), Qt::Key_Escape);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(Radio().reloads, 2);
    EXPECT_THAT(Prompt().shown, ElementsAre("inform: " + LoadResString(204)));

    Prompt().shown.clear();
    Radio().reloadFailure = [] { trv::raise_object_error(201, "Unexpected error while reading"); };
    Open();
    QTest::keyClick(&Box("txtFleetName"), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(Form().isVisible()) << "Escape with Shift does nothing";
    Click("cmdClose");
    EXPECT_THAT(Prompt().shown, ElementsAre("error: Unexpected error while reading"));

    Open();
    Form().close();
    EXPECT_EQ(Radio().reloads, 3);
    EXPECT_TRUE(Radio().control.listeners.empty());
}

// Return in a text box neither closes the form nor shows a message, and the tab chain starting at
// the list follows this order.
TEST_F(FleetPlanTest, EnterPressesOnlyAFocusedButtonAndTabFollowsTheControls) {
    Open();
    Box("txtFleetName").setFocus();
    QTest::keyClick(&Box("txtFleetName"), Qt::Key_Return);
    EXPECT_TRUE(Form().isVisible());
    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_THAT(TabChain(List()),
                ElementsAre("lstPlan", "txtFleetName", "optInd", "optGrp", "txtPrefix1327", "txtPrefix1343",
                            "txtBaseIdent", "txtFleetNum", "txtMaxIdent", "txtFleetSize", "cmbDigits", "txtNotes",
                            "cmdClose", "cmdNew", "cmdSave", "cmdUndo", "cmdDelete", "cmdAskUnitNumbering",
                            "cmdAskGrpNumbering"));
}

// The report before the ask changes nothing; the ask calls the radio once and clears the form. The
// answer fills prefix 1/201, base 100, fleet number 2050, max 199 and size 100 (199 - 100 + 1),
// which needs 3 digits. The name joins "Units", 201 and 2050, and the save stores digits 3.
TEST_F(FleetPlanTest, AUnitNumberingAnswerFillsAUnitFleet) {
    Open();
    Type("txtFleetName", "typed before");
    Radio().control.ReportNumbering();
    EXPECT_EQ(Text("txtFleetName"), "typed before") << "a report nobody asked for changes nothing";
    Click("cmdAskUnitNumbering");
    EXPECT_EQ(Radio().asks, 1);
    EXPECT_EQ(Text("txtFleetName"), "") << "asking starts a new entry";
    Radio().control.ReportNumbering();
    EXPECT_TRUE(Units().isChecked());
    EXPECT_EQ(Text("txtPrefix1327"), "1");
    EXPECT_EQ(Text("txtPrefix1343"), "201");
    EXPECT_EQ(Text("txtBaseIdent"), "100");
    EXPECT_EQ(Text("txtFleetNum"), "2050");
    EXPECT_EQ(Text("txtMaxIdent"), "199");
    EXPECT_EQ(Text("txtFleetSize"), "100");
    EXPECT_EQ(Digits().currentIndex(), 1) << "100 units need 3 digits whatever the radio says";
    EXPECT_EQ(Text("txtFleetName"), "Units2012050");
    EXPECT_THAT(Prompt().shown, IsEmpty());
    Click("cmdSave");
    EXPECT_THAT(Fleets(), ElementsAre("Units2012050|1|3|1|100|199|Null"));
}

// For each ask, a stored entry clicked before the answer is dropped when the answer comes: the
// selection is cleared, Delete is disabled and the notes empty, while the stored row is left as it
// was. The last answer is a group fleet with base 300, so size 10 stores max 309, and the list
// puts it, with prefix 1, before Depot.
TEST_F(FleetPlanTest, AnAnswerAfterAStoredEntryWasClickedFillsANewEntryAndLeavesTheStoredOne) {
    AddFleet("Depot", 2, 2, 5, 24, 33, "keep me");
    Open();
    for (const char* ask : {"cmdAskUnitNumbering", "cmdAskGrpNumbering"}) {
        SCOPED_TRACE(ask);
        Click(ask);
        Select("Depot");  // before the radio answers
        EXPECT_EQ(Text("txtNotes"), "keep me");
        Radio().control.ReportNumbering();
        EXPECT_TRUE(List().selectedItems().isEmpty());
        EXPECT_FALSE(Child<QPushButton>(Form(), "cmdDelete").isEnabled());
        EXPECT_EQ(Text("txtNotes"), "");
    }
    Type("txtFleetSize", "10");
    Click("cmdSave");
    EXPECT_THAT(Fleets(), ElementsAre("Depot|2|2|5|24|33|keep me", "Groups2012150|2|2|1|300|309|Null"));
    EXPECT_THAT(Names(), ElementsAre("Groups2012150", "Depot"));
}

TEST_F(FleetPlanTest, AGroupNumberingAnswerAsksForTheSizeOnce) {
    Open();
    Click("cmdAskGrpNumbering");
    int reportsDuringPrompt = 0;
    // The counter lets only the first prompt fire a nested report, so the test checks that a
    // report arriving during the prompt is not taken: the base stays 300 and not 700.
    Prompt().whileShowing = [&] {
        // A second report while the prompt runs its own event loop.
        Radio().control.groupBaseIdent = 700;
        if (reportsDuringPrompt++ == 0) Radio().control.ReportNumbering();
    };
    Radio().control.ReportNumbering();
    EXPECT_THAT(Prompt().shown, ElementsAre("inform: " + LoadResString(2179)));
    EXPECT_TRUE(Groups().isChecked());
    EXPECT_EQ(Text("txtBaseIdent"), "300");
    EXPECT_EQ(Text("txtFleetNum"), "2150");
    EXPECT_EQ(Text("txtMaxIdent"), "");
    EXPECT_EQ(Text("txtFleetSize"), "");
    EXPECT_EQ(Digits().currentIndex(), 0);
    EXPECT_EQ(Text("txtFleetName"), "Groups2012150");
    EXPECT_EQ(Form().focusWidget(), &Box("txtFleetSize"));
    Prompt().whileShowing = nullptr;
    Type("txtFleetSize", "10");
    EXPECT_EQ(Text("txtMaxIdent"), "309");
}

// Base 101 gives no fleet number, and the save is refused with Error(2174) without writing.
TEST_F(FleetPlanTest, AnOddBaseIdentFromTheRadioIsRefusedAtSave) {
    Radio().control.baseIdent = 101;
    Radio().control.topIdent = 199;
    Open();
    Click("cmdAskUnitNumbering");
    Radio().control.ReportNumbering();
    EXPECT_EQ(Text("txtBaseIdent"), "101");
    EXPECT_EQ(Text("txtFleetNum"), "");
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, ElementsAre(Error(2174)));
    EXPECT_THAT(Fleets(), IsEmpty());
}

// The failed ask is shown as "error:" with the radio's text, the form stays open, and a later
// report is ignored because no request is pending.
TEST_F(FleetPlanTest, ARefusedNumberingRequestIsShownAndForgotten) {
    Radio().askFailure = [] { throw trv::automation_error(1001, "MAP27 Controller is busy."); };
    Open();
    Click("cmdAskUnitNumbering");
    EXPECT_THAT(Prompt().shown, ElementsAre("error: MAP27 Controller is busy."));
    EXPECT_TRUE(Form().isVisible());
    Radio().control.ReportNumbering();
    EXPECT_EQ(Text("txtPrefix1327"), "");
}

TEST_F(FleetPlanTest, ATableThatCouldNotBeOpenedIsToldAtLoadAndAtEachCommandThatNeedsIt) {
    // Closing the database makes the table impossible to open, so loading shows one critical error
    // and leaves the list empty.
    Db().close();  // the table can't be opened
    Open();
    ASSERT_EQ(Prompt().shown.size(), 1u);
    EXPECT_TRUE(Prompt().shown[0].starts_with("critical-error: ")) << Prompt().shown[0];
    EXPECT_THAT(Names(), IsEmpty());
    std::string notSet;
    // The expected text is built by raising the same platform error and formatting it as the form
    // does, so the test does not depend on its wording.
    try {
        RaisePlatformError(kErrObjectNotSet);
    } catch (const std::exception& e) {
        notSet = "critical-error: " + FailureDescription(e);
    }
    Prompt().shown.clear();
    TypeUnitFleet("Depot");
    Click("cmdSave");
    EXPECT_THAT(Prompt().shown, ElementsAre(notSet));
    EXPECT_EQ(Text("txtFleetName"), "Depot") << "what was typed stays";

    // A name in the list (as if the list had been filled before): showing it.
    Prompt().shown.clear();
    List().addItem("Depot");
    Select("Depot");
    EXPECT_THAT(Prompt().shown, ElementsAre(notSet));
    EXPECT_FALSE(Child<QPushButton>(Form(), "cmdDelete").isEnabled()) << "nothing shown, nothing to delete";
}

// Every command that writes is refused with 2290 as a critical error; Delete asks for confirmation
// before the refusal, and the table and the typed notes stay as they were.
TEST_F(FleetPlanTest, RightsTakenAwayWhileOpenRefuseSaveAndDelete) {
    AddFleet("Depot", 1, 2, 5, 24, 93);
    Open();
    Session().admin = false;  // taken away by another console
    TypeUnitFleet("Yard");
    Click("cmdSave");
    Select("Depot");
    Type("txtNotes", "taken over");
    Click("cmdSave");
    Prompt().answers = {true};
    Click("cmdDelete");
    const auto refused = "critical-error: " + LoadResString(2290);
    EXPECT_THAT(Prompt().shown, ElementsAre(refused, refused, "critical-confirm: " + LoadResString(2170), refused));
    EXPECT_THAT(Fleets(), ElementsAre("Depot|1|2|5|24|93|Null"));
    EXPECT_EQ(Text("txtNotes"), "taken over") << "what was typed stays";
}

// --- opening from the main window ---

void AnswerModal(const std::function<void(QWidget&)>& act) {
    QTimer::singleShot(0, [act] {
        if (auto* w = QApplication::activeModalWidget()) act(*w);
    });
}

// MPT1343 opens the fleet plan and CORVANE opens its settings dialog; each is closed by its own
// button. CVN opens nothing and shows nothing, and processEvents runs the queued callback so that
// it does not fire in a later test.
TEST_F(FleetPlanTest, TheConfigurationCommandOpensTheDialogOfTheNumberingInUse) {
    AddFleet("Depot", 1, 2, 5, 24, 93);
    std::string opened;
    const auto note = [&](QWidget& w) {
        opened = w.objectName().toStdString();
        Child<QPushButton>(w, w.objectName() == "frmFleetPlan" ? "cmdClose" : "cmdCancel").click();
    };
    AnswerModal(note);
    OpenNumberingConfiguration("MPT1343", Deps(), nullptr);
    EXPECT_EQ(opened, "frmFleetPlan");
    AnswerModal(note);
    OpenNumberingConfiguration("CORVANE", Deps(), nullptr);
    EXPECT_EQ(opened, "frmCorvaneSettings");
    opened.clear();
    AnswerModal(note);
    OpenNumberingConfiguration("CVN", Deps(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(opened, "");
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

// Without administrator rights each of the three commands shows Error(2290) and opens no dialog.
TEST_F(FleetPlanTest, NoNumberingDialogOpensWithoutAdministratorRights) {
    Session().admin = false;
    bool opened = false;
    AnswerModal([&](QWidget& w) {
        opened = true;
        w.close();
    });
    OpenNumberingConfiguration("MPT1343", Deps(), nullptr);
    OpenNumberingConfiguration("CORVANE", Deps(), nullptr);
    OpenSelectNumbering(Deps(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_THAT(Prompt().shown, ElementsAre(Error(2290), Error(2290), Error(2290)));
}

}  // namespace
}  // namespace travdesk::admin::test
