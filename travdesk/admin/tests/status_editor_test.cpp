/*
 * Tests the status code editor. It has a list of codes with their in and out texts from the status
 * table, an editing area with a code combo and two text boxes, and a duty frame that stores a
 * tracking flag and two codes in the registry table. ReadDutyCodes is tested directly with a
 * lookup in memory. The dialog tests add rows, open the editor, drive its controls by object name
 * and read the tables back. They check the main window's reloads, prompts and beeps, failures
 * while loading or applying, and refusal once the session loses admin rights.
 */
#include "admin/frm_status_editor.h"

#include "core/registry.h"
#include "core/texts.h"
#include "directory_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace travdesk::admin::test {
namespace {

using trv::jet::value;

// Each case feeds stored strings through a lookup that returns the given default for keys that are
// missing. Reading goes tracking flag, then on-duty, then off-duty, and stops at the first bad
// value. A bad tracking value or on-duty code leaves both codes empty, while a bad off-duty code
// keeps on-duty. The defaults are tracking off, on-duty 1 and off-duty 2.
TEST(DutyCodes, StoredValuesAreReadAsNumbersUntilTheFirstThatIsNot) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> stored;
        bool enabled;
        std::optional<int> on, off;
        const char* failure;  // part of the description; null: none
    };
    // 31 is accepted while 32 and -1 are out of range. Blanks around a number are allowed, but an
    // empty value is a type mismatch. A tracking value of 2 is invalid.
    const Case cases[] = {
        {"defaults", {}, false, 1, 2, nullptr},
        {"stored", {{"on_off_duty", "1"}, {"radio_onduty", "7"}, {"radio_offduty", "31"}}, true, 7, 31, nullptr},
        {"blanks around a number", {{"radio_onduty", " 4 "}}, false, 4, 2, nullptr},
        {"on-duty not a number", {{"on_off_duty", "1"}, {"radio_onduty", "seven"}}, true, {}, {}, "Type mismatch"},
        {"off-duty not a number", {{"radio_offduty", ""}}, false, 1, {}, "Type mismatch"},
        {"code out of range", {{"radio_offduty", "32"}}, false, 1, {}, "Invalid property value"},
        {"negative code", {{"radio_onduty", "-1"}}, false, {}, {}, "Invalid property value"},
        {"tracking neither on nor off", {{"on_off_duty", "2"}}, false, {}, {}, "Invalid property value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = ReadDutyCodes([&](const std::string& key, const std::string& dflt) {
            const auto it = c.stored.find(key);
            return it == c.stored.end() ? dflt : it->second;
        });
        EXPECT_EQ(load.codes.enabled, c.enabled);
        EXPECT_EQ(load.codes.onDuty, c.on);
        EXPECT_EQ(load.codes.offDuty, c.off);
        // The expected failure only has to appear somewhere within the description.
        if (c.failure) {
            ASSERT_TRUE(load.failure);
            EXPECT_NE(load.failure->find(c.failure), std::string::npos) << *load.failure;
        } else {
            EXPECT_FALSE(load.failure);
        }
    }
}

class StatusEditorTest : public DirectoryTest {
protected:
    // Writes the row straight to the table, so it must come before Open for the list to show it.
    void Status(int code, const char* in, const char* out) {
        Insert("status", {{"status_code", code}, {"in_desc", in}, {"out_desc", out}});
    }

    // The beep callback counts into beeps, and Load reads the table and the stored duty settings
    // before the window shows.
    void Open() {
        editor = std::make_unique<frmStatusEditor>(startup, *mainWindow, [this] { ++beeps; });
        editor->Load();
        editor->show();
    }

    QTreeWidget& List() { return Child<QTreeWidget>(*editor, "lvStati"); }
    QComboBox& Combo(const char* name) { return Child<QComboBox>(*editor, name); }
    QLineEdit& Box(const char* name) { return Child<QLineEdit>(*editor, name); }
    void Click(const char* name) { Child<QPushButton>(*editor, name).click(); }

    // Each list row as three texts: code, in text, out text.
    std::vector<std::vector<std::string>> Shown() {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < 3; ++c) row.push_back(List().topLevelItem(i)->text(c).toStdString());
        }
        return rows;
    }

    // setCurrentItem does not emit itemClicked, so the signal is emitted by hand as a mouse click
    // would.
    void ClickItem(int code) {
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            auto* item = List().topLevelItem(i);
            if (item->text(0).toInt() != code) continue;
            List().setCurrentItem(item);
            emit List().itemClicked(item, 0);
        }
    }

    // setCurrentIndex does not emit activated, which Qt raises only for user choices, so it is
    // emitted by hand.
    void Choose(QComboBox& list, int index) {
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

    // Reads the registry table into a map; if a key were repeated, its last row would win.
    std::map<std::string, std::string> Registry() {
        std::map<std::string, std::string> values;
        for (const auto& row : Rows("select \"Key\", \"Value\" from tvd_registry", {"Key", "Value"}))
            values[row[0].as_text()] = row[1].as_text();
        return values;
    }

    std::unique_ptr<frmStatusEditor> editor;
    int beeps = 0;
};

// The codes were inserted as 5 then 0 and are listed by code. Choosing 7, which has no row, clears
// both boxes. Set then adds row 7 with the blanks kept as typed. The main window reloads its codes
// once per Set: once here, twice after the edit of code 0.
TEST_F(StatusEditorTest, ListsTheCodesInOrderAndSetAddsACodeWithoutARow) {
    Status(5, "On my way", "Come back");
    Status(0, "Free", "Go ahead");
    Open();
    EXPECT_EQ(editor->windowTitle().toStdString(), LoadResString(4057));
    EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"0", "Free", "Go ahead"}, {"5", "On my way", "Come back"}}));

    ClickItem(5);
    EXPECT_EQ(Combo("cmbEditStatus").currentIndex(), 5);
    EXPECT_EQ(Box("txtEditInDesc").text(), "On my way");
    Choose(Combo("cmbEditStatus"), 7);
    EXPECT_TRUE(Box("txtEditInDesc").text().isEmpty());
    EXPECT_TRUE(Box("txtEditOutDesc").text().isEmpty());

    Box("txtEditInDesc").setText(" At base ");
    Box("txtEditOutDesc").setText("Return");
    Click("cmdSet");
    EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{
                           {"0", "Free", "Go ahead"}, {"5", "On my way", "Come back"}, {"7", " At base ", "Return"}}));
    EXPECT_EQ(mainWindow->statiLoads, 1);
    EXPECT_EQ(mainWindow->statusCodes, (std::vector<int>{0, 5, 7}));

    ClickItem(0);
    Box("txtEditOutDesc").setText("Go on");
    Click("cmdSet");
    EXPECT_EQ(Shown()[0], (std::vector<std::string>{"0", "Free", "Go on"}));
    EXPECT_EQ(mainWindow->statiLoads, 2);
    EXPECT_TRUE(prompt.errors.empty());
}

TEST_F(StatusEditorTest, SetWithoutACodeDoesNothingAndSaysNothing) {
    // The editing area opens with no code chosen, so typed text alone has nothing to be stored
    // under.
    Open();
    Box("txtEditInDesc").setText("text");
    Click("cmdSet");
    EXPECT_EQ(Count("select count(*) as n from status"), 0);
    EXPECT_EQ(mainWindow->statiLoads, 0);
    EXPECT_TRUE(prompt.errors.empty());

    // Insert on the list starts a new code: nothing chosen, texts empty.
    Choose(Combo("cmbEditStatus"), 3);
    QTest::keyClick(&List(), Qt::Key_Insert);
    EXPECT_EQ(Combo("cmbEditStatus").currentIndex(), -1);
    EXPECT_TRUE(Box("txtEditInDesc").text().isEmpty());
}

// 51 characters are too long for the in-text column. The list and the main window stay unchanged,
// and a text that fits is stored afterwards, so the refusal left the table usable.
TEST_F(StatusEditorTest, ATextTooLongForItsColumnIsShownAndTheListStays) {
    Status(1, "On duty", "Start");
    Open();
    ClickItem(1);
    Box("txtEditInDesc").setText(QString(51, 'x'));
    Click("cmdSet");
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"1", "On duty", "Start"}}));
    EXPECT_EQ(mainWindow->statiLoads, 0);
    // The table still works after the refusal.
    Box("txtEditInDesc").setText("Duty");
    Click("cmdSet");
    EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"1", "Duty", "Start"}}));
}

// With no answer queued the first delete does not happen. The Delete key, with a Yes queued,
// deletes code 2, reloads the main window's list and clears the editing area.
TEST_F(StatusEditorTest, DeleteAsksFirstAndTheMainWindowsListFollows) {
    Status(2, "Off duty", "Stop");
    Status(4, "Busy", "Wait");
    Open();
    ClickItem(2);
    Click("cmdDelete");
    EXPECT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0], LoadResString(2251));
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(mainWindow->statiLoads, 0);

    prompt.answers = {true};
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"4", "Busy", "Wait"}}));
    EXPECT_EQ(mainWindow->statusCodes, std::vector<int>{4});
    EXPECT_EQ(Combo("cmbEditStatus").currentIndex(), -1);
    EXPECT_TRUE(Box("txtEditInDesc").text().isEmpty());
}

// Code 2's out text is made Null outside the editor. Code 2 still shows, but code 3 after it does
// not, which gives two rows.
TEST_F(StatusEditorTest, ARowThatCantBeReadEndsTheListAfterIt) {
    Status(1, "One", "1");
    Status(2, "Two", "2");
    Status(3, "Three", "3");
    RawSql("update status set out_desc = null where status_code = 2");
    Open();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1][0], "2");
    EXPECT_EQ(shown[1][1], "Two");
}

TEST_F(StatusEditorTest, WithNoDutySettingsStoredTheDefaultsShow) {
    Open();
    EXPECT_FALSE(Child<QCheckBox>(*editor, "chkOnOffDuty").isChecked());
    EXPECT_EQ(Combo("cmbOnDuty").currentText(), "1");
    EXPECT_EQ(Combo("cmbOffDuty").currentText(), "2");
    EXPECT_EQ(Combo("cmbEditStatus").currentIndex(), -1);
}

// Combo indexes 10 and 11 are stored as the texts "10" and "11", so an index equals its code. No
// transaction is left open afterwards.
TEST_F(StatusEditorTest, ApplyStoresTheThreeSettingsAndSaysNothing) {
    Open();
    Child<QCheckBox>(*editor, "chkOnOffDuty").setChecked(true);
    Combo("cmbOnDuty").setCurrentIndex(10);
    Combo("cmbOffDuty").setCurrentIndex(11);
    Click("cmdApplyDuty");
    EXPECT_TRUE(prompt.errors.empty());
    EXPECT_EQ(Registry(), (std::map<std::string, std::string>{
                              {"on_off_duty", "1"}, {"radio_onduty", "10"}, {"radio_offduty", "11"}}));
    EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
}

TEST_F(StatusEditorTest, ApplyWithBothCodesTheSameIsRefused) {
    Open();
    Combo("cmbOnDuty").setCurrentIndex(3);
    Combo("cmbOffDuty").setCurrentIndex(3);
    Click("cmdApplyDuty");
    EXPECT_EQ(prompt.errors, std::vector<std::string>{LoadResString(2250)});
    EXPECT_TRUE(Registry().empty());
}

// Off-duty is deselected first and stays deselected. In the second round both lists are empty, and
// focus goes to cmbOnDuty, so on-duty is checked first. Each round gives one beep and no prompt.
TEST_F(StatusEditorTest, ApplyWithACodeNotChosenFocusesItBeepsAndStoresNothing) {
    Open();
    for (const char* list : {"cmbOffDuty", "cmbOnDuty"}) {
        SCOPED_TRACE(list);
        beeps = 0;
        Combo(list).setCurrentIndex(-1);
        Click("cmdApplyDuty");
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(editor->focusWidget(), &Combo(list));
        EXPECT_TRUE(Registry().empty());
        EXPECT_TRUE(prompt.errors.empty());
    }
}

// A non-number on-duty value ends loading with one error: both duty lists have no choice and the
// code list stays empty although row 1 exists. Set for code 1 still leaves the table with one row.
TEST_F(StatusEditorTest, AStoredDutyValueThatIsNoNumberLeavesOnlyTheDutyFrameWorking) {
    Status(1, "One", "1");
    SaveRegistryValue(startup, "on_off_duty", "1");
    SaveRegistryValue(startup, "radio_onduty", "one");
    Open();
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_NE(prompt.errors[0].find("Type mismatch"), std::string::npos);
    EXPECT_TRUE(Child<QCheckBox>(*editor, "chkOnOffDuty").isChecked());
    EXPECT_EQ(Combo("cmbOnDuty").currentIndex(), -1);
    EXPECT_EQ(Combo("cmbOffDuty").currentIndex(), -1);
    EXPECT_TRUE(Shown().empty());
    Choose(Combo("cmbEditStatus"), 1);
    Click("cmdSet");
    EXPECT_EQ(Rows("select in_desc from status", {"in_desc"}).size(), 1u);

    // Nothing is stored while a list has no choice: an empty code would
    // later be read as a number by the incoming traffic.
    Combo("cmbOnDuty").setCurrentIndex(4);
    // Off-duty still has no choice, so Apply beeps and the registry keeps "one" with no off-duty
    // row.
    Click("cmdApplyDuty");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Registry()["radio_onduty"], "one");
    EXPECT_EQ(Registry().count("radio_offduty"), 0u);

    // The frame mends the value.
    Combo("cmbOffDuty").setCurrentIndex(5);
    Click("cmdApplyDuty");
    EXPECT_EQ(Registry(), (std::map<std::string, std::string>{
                              {"on_off_duty", "1"}, {"radio_onduty", "4"}, {"radio_offduty", "5"}}));
}

// One failing call makes loading report one error while the duty frame still shows the stored 7
// and 9.
TEST_F(StatusEditorTest, ATableThatCantBeOpenedLeavesTheDutyFrameWorkingWithTheStoredValues) {
    Status(1, "One", "1");
    SaveRegistryValue(startup, "on_off_duty", "1");
    SaveRegistryValue(startup, "radio_onduty", "7");
    SaveRegistryValue(startup, "radio_offduty", "9");
    Session().failingCalls = 1;  // the table's open finds no database; the settings are read after it
    Open();
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_TRUE(Child<QCheckBox>(*editor, "chkOnOffDuty").isChecked());
    EXPECT_EQ(Combo("cmbOnDuty").currentIndex(), 7);
    EXPECT_EQ(Combo("cmbOffDuty").currentIndex(), 9);
    EXPECT_TRUE(Shown().empty());

    // Apply keeps tracking on; the code editor does nothing without its table.
    Click("cmdApplyDuty");
    EXPECT_EQ(Registry(), (std::map<std::string, std::string>{
                              {"on_off_duty", "1"}, {"radio_onduty", "7"}, {"radio_offduty", "9"}}));
    Choose(Combo("cmbEditStatus"), 1);
    Box("txtEditInDesc").setText("changed");
    Click("cmdSet");
    EXPECT_EQ(Rows("select in_desc from status", {"in_desc"})[0][0].as_text(), "One");
    EXPECT_EQ(prompt.errors.size(), 1u);
}

// The trigger aborts only the insert of radio_offduty. The other two keys keep their old values,
// so the three writes are undone as one. No transaction stays open after the error is shown.
TEST_F(StatusEditorTest, AFailedApplyIsShownAndNothingIsHalfStored) {
    SaveRegistryValue(startup, "on_off_duty", "0");
    SaveRegistryValue(startup, "radio_onduty", "1");
    RawSql("create trigger refuse before insert on tvd_registry when new.\"Key\" = 'radio_offduty' "
           "begin select raise(abort, 'disk is full'); end");
    Open();
    Child<QCheckBox>(*editor, "chkOnOffDuty").setChecked(true);
    Combo("cmbOnDuty").setCurrentIndex(6);
    Combo("cmbOffDuty").setCurrentIndex(8);
    Click("cmdApplyDuty");
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_NE(prompt.errors[0].find("disk is full"), std::string::npos) << prompt.errors[0];
    EXPECT_EQ(Registry(), (std::map<std::string, std::string>{{"on_off_duty", "0"}, {"radio_onduty", "1"}}));
    EXPECT_EQ(Session().Ws()->transaction_depth(), 0);
}

// Set, Delete with a Yes queued, and Apply each show the rights error and change neither table nor
// list.
TEST_F(StatusEditorTest, RightsTakenAwayWhileOpenRefuseSetDeleteAndApply) {
    Status(1, "One", "1");
    Open();
    Session().admin = false;  // taken away by another console
    ClickItem(1);
    Box("txtEditInDesc").setText("Taken");
    Click("cmdSet");
    prompt.answers = {true};
    Click("cmdDelete");
    Combo("cmbOnDuty").setCurrentIndex(5);
    Combo("cmbOffDuty").setCurrentIndex(6);
    Click("cmdApplyDuty");
    EXPECT_EQ(prompt.errors, std::vector<std::string>(3, LoadResString(2290)));
    EXPECT_EQ(Shown(), (std::vector<std::vector<std::string>>{{"1", "One", "1"}}));
    EXPECT_EQ(Rows("select in_desc from status", {"in_desc"}).size(), 1u);
    EXPECT_EQ(Rows("select in_desc from status", {"in_desc"})[0][0].as_text(), "One");
    EXPECT_TRUE(Registry().empty());
    EXPECT_EQ(mainWindow->statiLoads, 0);
}

// Open runs the editor as a modal dialog. The step clicks Close from inside the modal loop and
// records that it ran and that the dialog closed. Without admin rights, Open shows the rights
// error and no modal step runs.
TEST_F(StatusEditorTest, OpensOnlyForAnAdministratorAndCloseUnloads) {
    editor = std::make_unique<frmStatusEditor>(startup, *mainWindow, [] {});
    const auto step = OnNextModal([](QDialog& d) {
        Child<QPushButton>(d, "cmdClose").click();
        EXPECT_FALSE(d.isVisible());
    });
    editor->Open();
    EXPECT_TRUE(step->ran);
    EXPECT_FALSE(step->stillOpen);

    Session().admin = false;
    const auto refused = OnNextModal([](QDialog&) {});
    editor->Open();
    QApplication::processEvents();
    EXPECT_FALSE(refused->ran);
    EXPECT_EQ(prompt.errors, std::vector<std::string>{LoadResString(2290)});
}

}  // namespace
}  // namespace travdesk::admin::test
