/*
 * Drives the address directory dialog through its widgets and checks three things together: what
 * the list shows, which rows the address table holds, and what the recording prompt was asked or
 * shown. The fixture adds four entries: individuals (type 1) CAR1 and BASE, and talkgroups (type
 * 2) FIRE and DYN, with BASE and DYN flagged dynamic. It then builds the dialog, loads it once and
 * shows it. Helpers read callsigns from the list's first column and from the table, so each test
 * can compare the shown list with the stored rows. Modal editors that a key or button opens are
 * answered by an OnNextModal handler, which must be registered before that key or click.
 */
#include "admin/frm_address_manager.h"

#include "directory_fixture.h"
#include "forms/unload.h"
#include "core/format.h"
#include "core/texts.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace travdesk::admin::test {
namespace {

class AddressDirectoryTest : public DirectoryTest {
protected:
    AddressDirectoryTest() {
        // The ids returned here are compared later with each item's UserRole data and used for
        // regrouping rows. Passing true as the fourth argument makes an entry dynamic, and its
        // icon key then ends in _dynamic.
        car1 = AddAddress("CAR1", "2052500209", 1);
        base = AddAddress("BASE", "2052500201", 1, true);
        fire = AddAddress("FIRE", "2053000905", 2);
        dyn = AddAddress("DYN", "2053000907", 2, true);
        // The list is filled only by ReloadDir, so the constructor calls it before showing the
        // dialog. Rows added later appear only after F5, a column click that changes the order, or
        // another ReloadDir.
        directory = std::make_unique<frmAddressManager>(startup, *mainWindow, MakeFullAddress());
        directory->ReloadDir();
        directory->show();
    }

    QTreeWidget& List() { return Child<QTreeWidget>(*directory, "lvDir"); }

    // Reads column 0, the callsign, of each top-level item in display order, so both the search
    // filter and the sort order affect the result.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (int i = 0; i < List().topLevelItemCount(); ++i) shown.push_back(List().topLevelItem(i)->text(0).toStdString());
        return shown;
    }

    // Clears the selection, then adds each matching item with Select | Rows so several items can
    // be selected at once. Callsigns that the list doesn't show are ignored.
    void Select(std::initializer_list<const char*> callsigns) {
        List().clearSelection();
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            auto* item = List().topLevelItem(i);
            for (const char* c : callsigns)
                if (item->text(0) == c) {
                    List().setCurrentItem(item, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
                }
        }
    }

    // Sends a real key click to the widget, so shortcuts pass through the same handling a user's
    // keystroke would.
    void Key(QWidget& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&w, static_cast<Qt::Key>(key), modifiers);
    }

    // Reads the table directly in callsign order, independent of the dialog's filter and ordering.
    std::vector<std::string> Stored() {
        std::vector<std::string> callsigns;
        for (const auto& row : Rows("select callsign from address order by callsign", {"callsign"}))
            callsigns.push_back(row[0].as_text());
        return callsigns;
    }

    // Builds the expected text the way the dialog should: the resource text formatted with the
    // callsign as its only argument.
    std::string Question(std::int32_t text, const std::string& callsign = {}) {
        return FormatMsg(LoadResString(text), {callsign});
    }

    std::int32_t car1 = 0, base = 0, fire = 0, dyn = 0;
    std::unique_ptr<frmAddressManager> directory;
};

TEST_F(AddressDirectoryTest, ListsEveryEntryWithItsPictureAndOrdersByTheClickedColumn) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BASE", "CAR1", "DYN", "FIRE"}));
    // After sorting by callsign the first item is BASE: column 1 holds its address, UserRole holds
    // its row id and UserRole + 1 holds its icon key.
    const auto* basis = List().topLevelItem(0);
    EXPECT_EQ(basis->text(1), "2052500201");
    EXPECT_EQ(basis->data(0, Qt::UserRole + 1).toString(), "individual_dynamic");
    EXPECT_EQ(basis->data(0, Qt::UserRole).toInt(), base);
    EXPECT_EQ(List().topLevelItem(3)->data(0, Qt::UserRole + 1).toString(), "talkgroup");
    EXPECT_EQ(List().headerItem()->text(0).toStdString(), LoadResString(4153));

    // Sorting by the address column orders 2052500201, 2052500209, 2053000905 and 2053000907,
    // which gives BASE, CAR1, FIRE, DYN.
    List().header()->sectionClicked(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BASE", "CAR1", "FIRE", "DYN"}));
    // ALPHA is stored behind the dialog's back. A click on the column already in use leaves the
    // list at 4 rows, while a click on another column reloads and shows all 5.
    AddAddress("ALPHA", "2052500300", 1);
    List().header()->sectionClicked(1);  // already the order: no reload
    EXPECT_EQ(Shown().size(), 4u);
    List().header()->sectionClicked(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ALPHA", "BASE", "CAR1", "DYN", "FIRE"}));
}

TEST_F(AddressDirectoryTest, TheSearchTextAppliesOnEnterF5AndEveryReloadAndStays) {
    auto& search = Child<QLineEdit>(*directory, "txtLookFor");
    search.setText("car");
    EXPECT_EQ(Shown().size(), 4u);  // typing alone does not search
    Key(search, Qt::Key_Return);
    EXPECT_EQ(Shown(), std::vector<std::string>{"CAR1"});
    // CAR2 matches the saved filter. F5 on the list reloads with the filter still applied, and so
    // does the column click that follows.
    AddAddress("CAR2", "2052500210", 1);
    Key(List(), Qt::Key_F5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CAR1", "CAR2"}));
    List().header()->sectionClicked(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CAR1", "CAR2"}));
    // Closing and reloading again keeps both the search box text and its effect on the list.
    Child<QPushButton>(*directory, "cmdClose").click();
    directory->ReloadDir();  // as the main window does before showing it again
    EXPECT_EQ(search.text(), "car");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CAR1", "CAR2"}));
}

TEST_F(AddressDirectoryTest, OneEntryIsAlwaysAskedForCriticallyAndNoKeepsIt) {
    // With no answer queued, the single question is a critical one: the entry stays and Changed
    // stays false.
    Select({"CAR1"});
    Key(List(), Qt::Key_Delete);
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0], Question(2152, "CAR1"));
    EXPECT_EQ(prompt.criticalQuestions, prompt.questions);
    EXPECT_EQ(Stored().size(), 4u);
    EXPECT_FALSE(directory->Changed());

    // The same deletion through the Command4 button, answered Yes: the row goes, the list reloads
    // to match, and Changed turns true.
    prompt.answers = {true};
    Child<QPushButton>(*directory, "Command4").click();
    EXPECT_EQ(Stored(), (std::vector<std::string>{"BASE", "DYN", "FIRE"}));
    EXPECT_EQ(Shown(), Stored());
    EXPECT_TRUE(directory->Changed());
}

TEST_F(AddressDirectoryTest, SeveralEntriesAnsweredNoGoWithoutQuestionsExceptThoseInARegrouping) {
    // DYN becomes a regrouping whose member is BASE, so both callsigns appear in a regrouping row.
    Insert("dynamic_regroup", {{"group_id", dyn}, {"member_id", base}, {"pos", 1}});
    Select({"BASE", "CAR1", "DYN", "FIRE"});
    // One No to the general question (text 2151) deletes CAR1 and FIRE without per-entry
    // questions. BASE and DYN are each refused with text 2153 and stay.
    prompt.answers = {false};
    Child<QPushButton>(*directory, "Command4").click();
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0], LoadResString(2151));
    EXPECT_EQ(prompt.errors, (std::vector<std::string>{Question(2153, "BASE"), Question(2153, "DYN")}));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"BASE", "DYN"}));
    EXPECT_EQ(Shown(), Stored());
    EXPECT_TRUE(directory->Changed());
}

TEST_F(AddressDirectoryTest, SeveralEntriesAnsweredYesAreAskedOneByOne) {
    Select({"CAR1", "FIRE"});
    // The first Yes answers the general question and makes the dialog ask per entry. CAR1 then
    // gets No and stays, and FIRE gets Yes and goes, leaving BASE, CAR1, DYN.
    prompt.answers = {true, false, true};
    Child<QPushButton>(*directory, "Command4").click();
    ASSERT_EQ(prompt.questions.size(), 3u);
    EXPECT_EQ(prompt.questions[1], Question(2152, "CAR1"));
    EXPECT_EQ(prompt.questions[2], Question(2152, "FIRE"));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"BASE", "CAR1", "DYN"}));
}

TEST_F(AddressDirectoryTest, AFailedDeletionStopsThereShowsWhyAndReloads) {
    Select({"CAR1", "FIRE"});
    // The trigger refuses only FIRE. CAR1, selected before it, is deleted, so Changed is true
    // while FIRE survives and the error carries the trigger's message.
    RawSql("create trigger refuse before delete on address when old.callsign = 'FIRE' "
           "begin select raise(abort, 'the file is read-only'); end");
    prompt.answers = {false};
    Child<QPushButton>(*directory, "Command4").click();
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_NE(prompt.errors[0].find("read-only"), std::string::npos) << prompt.errors[0];
    EXPECT_EQ(Stored(), (std::vector<std::string>{"BASE", "DYN", "FIRE"}));
    EXPECT_EQ(Shown(), Stored());
    EXPECT_TRUE(directory->Changed());
}

TEST_F(AddressDirectoryTest, ClosingReloadsTheMainWindowsListsOnlyAfterAChange) {
    // Closing without any change leaves the main window's group and individual lists untouched.
    Child<QPushButton>(*directory, "cmdClose").click();
    EXPECT_FALSE(directory->isVisible());
    EXPECT_TRUE(mainWindow->grps.empty());
    EXPECT_TRUE(mainWindow->inds.empty());

    directory->show();
    Select({"CAR1"});
    prompt.answers = {true};
    Key(List(), Qt::Key_Delete);
    // After a deletion, closing asks the main window for one reload of each list (groups with an
    // empty string, individuals with no value) and resets Changed.
    Child<QPushButton>(*directory, "cmdClose").click();
    EXPECT_EQ(mainWindow->grps, std::vector<std::string>{""});
    ASSERT_EQ(mainWindow->inds.size(), 1u);
    EXPECT_FALSE(mainWindow->inds[0].has_value());
    EXPECT_FALSE(directory->Changed());
}

TEST_F(AddressDirectoryTest, TheCloseBoxHidesLikeCloseAndKeepsTheDialog) {
    Select({"CAR1"});
    prompt.answers = {true};
    Key(List(), Qt::Key_Delete);
    // The column click switches the order to addresses, and the reload after close keeps it: BASE
    // 2052500201, FIRE 2053000905, DYN 2053000907.
    List().header()->sectionClicked(1);
    directory->close();  // as the close box does
    EXPECT_FALSE(directory->isVisible());
    EXPECT_EQ(mainWindow->grps.size(), 1u);
    EXPECT_EQ(mainWindow->inds.size(), 1u);
    directory->ReloadDir();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BASE", "FIRE", "DYN"}));  // still by address

    // The console's shut-down closes it for good, without reloads.
    directory->show();
    Select({"FIRE"});
    prompt.answers = {true};
    Key(List(), Qt::Key_Delete);
    // unload_form returns true and hides the dialog, yet the main window's group list still holds
    // the single earlier reload even though FIRE was just deleted.
    EXPECT_TRUE(trv::forms::unload_form(*directory));
    EXPECT_FALSE(directory->isVisible());
    EXPECT_EQ(mainWindow->grps.size(), 1u);
}

TEST_F(AddressDirectoryTest, CtrlIAddsAnIndividualAndTheListFollows) {
    // The handler runs once the next modal dialog opens. step->ran reports that it ran, and
    // stillOpen reports whether the dialog remained open after the handler returned.
    const auto step = OnNextModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmAddressEditor");
        EXPECT_EQ(d.windowTitle().toStdString(), LoadResString(2131));
        Child<QLineEdit>(d, "txtCallsign").setText("NEW1");
        Child<QLineEdit>(d, "txtIdent").setText("250");
        Child<QLineEdit>(d, "txtName").setText("New One");
        Child<QPushButton>(d, "cmdUpdate").click();
    });
    Key(List(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(step->ran);
    EXPECT_FALSE(step->stillOpen);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BASE", "CAR1", "DYN", "FIRE", "NEW1"}));
    EXPECT_TRUE(directory->Changed());
}

TEST_F(AddressDirectoryTest, CtrlGAddsATalkgroupAndCancelStoresNothing) {
    const auto step = OnNextModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), LoadResString(2133));
        Child<QLineEdit>(d, "txtCallsign").setText("NEWG");
        Child<QPushButton>(d, "Command2").click();
    });
    // Ctrl+G works from the search box as well. Command2 closes the editor with the table still at
    // four rows and Changed still false.
    Key(Child<QLineEdit>(*directory, "txtLookFor"), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(step->ran);
    EXPECT_FALSE(step->stillOpen);
    EXPECT_EQ(Stored().size(), 4u);
    EXPECT_FALSE(directory->Changed());
}

TEST_F(AddressDirectoryTest, EnterOnTheListEditsTheSelectedEntry) {
    Select({"FIRE"});
    const auto step = OnNextModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), LoadResString(2137));
        EXPECT_EQ(Child<QLineEdit>(d, "txtCallsign").text(), "FIRE");
        Child<QPlainTextEdit>(d, "txtNote").setPlainText("station 2");
        Child<QPushButton>(d, "cmdUpdate").click();
    });
    // Return on the list opens the editor for the selected entry, titled with text 2137 and filled
    // with FIRE's callsign.
    Key(List(), Qt::Key_Return);
    EXPECT_TRUE(step->ran);
    EXPECT_EQ(Rows("select note from address where callsign = 'FIRE'", {"note"})[0][0].as_text(), "station 2");
    EXPECT_TRUE(directory->Changed());
}

TEST_F(AddressDirectoryTest, AnUnreadableDirectoryAsksToRetry) {
    // With the table renamed the load fails. Yes retries and fails again, and No ends the load:
    // two questions are recorded and the list is empty.
    RawSql("alter table address rename to address_gone");
    prompt.answers = {true, false};
    directory->ReloadDir();
    EXPECT_EQ(prompt.questions.size(), 2u);
    EXPECT_EQ(prompt.questions[0], LoadResString(2150));
    EXPECT_TRUE(Shown().empty());
}

// An entry that can't be read failed every new attempt, and hid every entry after it.
TEST_F(AddressDirectoryTest, AnEntryThatCantBeReadIsLeftOutWhenTheRetryFailsAgain) {
    UntypedColumn("address", "dynamic");
    directory->ReloadDir();  // its query, kept since it was shown, learns of the change as it reads
    // CAR1's dynamic column now holds 'x', which the reload below can't read.
    RawSql("UPDATE address SET dynamic = 'x' WHERE callsign = 'CAR1'");
    // A single Yes retries the failing row once. When it fails again CAR1 is skipped and DYN and
    // FIRE still load, with only one question recorded.
    prompt.answers = {true};
    directory->ReloadDir();
    EXPECT_EQ(prompt.questions, std::vector<std::string>{LoadResString(2150)});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BASE", "DYN", "FIRE"}));
    EXPECT_EQ(Rows("select dynamic from address where callsign = 'CAR1'", {"dynamic"})[0][0].as_text(), "x")
        << "nothing is written back";

    // No ends the load at the row, as for any failure.
    prompt.questions.clear();
    // With no answer queued, the question ends the load at CAR1, so only BASE, read before it, is
    // shown.
    directory->ReloadDir();
    EXPECT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(Shown(), std::vector<std::string>{"BASE"});
}

TEST_F(AddressDirectoryTest, RightsTakenAwayWhileOpenRefuseTheDeletion) {
    // The rights are checked again at the time of the deletion: the Yes answer is not enough, the
    // refusal text 2290 is the only error, and nothing changes.
    Session().admin = false;  // taken away by another console
    Select({"CAR1"});
    prompt.answers = {true};
    Child<QPushButton>(*directory, "Command4").click();
    EXPECT_EQ(prompt.errors, std::vector<std::string>{LoadResString(2290)});
    EXPECT_EQ(Stored().size(), 4u);
    EXPECT_FALSE(directory->Changed());
}

TEST_F(AddressDirectoryTest, OpensOnlyForAnAdministrator) {
    directory->hide();
    const auto step = OnNextModal([](QDialog& d) { EXPECT_EQ(d.objectName(), "frmAddressManager"); });
    // While the session holds rights, Open shows the dialog modally without any error.
    directory->Open();
    EXPECT_TRUE(step->ran);
    EXPECT_TRUE(prompt.errors.empty());

    // Rights taken away by another console after the logon.
    Session().admin = false;
    const auto refused = OnNextModal([](QDialog&) {});
    directory->Open();
    // Processing events lets any queued show run, so a false ran proves that the dialog was never
    // opened after the refusal.
    QApplication::processEvents();
    EXPECT_FALSE(refused->ran);
    EXPECT_EQ(prompt.errors, std::vector<std::string>{LoadResString(2290)});
}

}  // namespace
}  // namespace travdesk::admin::test
