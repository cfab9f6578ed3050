/*
 * Tests the address editor dialog, opened for a new individual, a new talkgroup or an existing
 * entry. Each test fills the dialog's widgets from an OnNextModal handler and compares the address
 * table before and after. Every editor gets a callback that counts saves, so the count shows how
 * many accepted entries reported a change. Item builds a list item the way the directory makes it,
 * with the id in UserRole and the icon key in UserRole + 1, which are the values EditAddress uses
 * to find the entry. A refusal is checked through the prompt's errors, the widget holding focus
 * and the dialog staying open. An accepted entry must close the dialog and add or change one row.
 */
#include "admin/frm_address_editor.h"

#include "directory_fixture.h"
#include "core/texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace travdesk::admin::test {
namespace {

using trv::jet::value;

class AddressEditorTest : public DirectoryTest {
protected:
    std::unique_ptr<frmAddressEditor> Editor() {
        return std::make_unique<frmAddressEditor>(startup, MakeFullAddress(), [this] { ++saves; });
    }

    // A directory item as the directory makes it.
    static QTreeWidgetItem Item(std::int32_t id, const char* iconKey) {
        QTreeWidgetItem item;
        item.setData(0, Qt::UserRole, id);
        item.setData(0, Qt::UserRole + 1, iconKey);
        return item;
    }

    // The rows come in address_id order, so back() is the newest entry. The columns are in the
    // same order as EntryCase::stored.
    std::vector<std::vector<value>> Addresses() {
        return Rows("select callsign, IDENT, Type, Name, dynamic, default_pos, note from address order by address_id",
                    {"callsign", "IDENT", "Type", "Name", "dynamic", "default_pos", "note"});
    }

    // Counts the save callbacks from every editor created in one test.
    int saves = 0;
};

// One row of the table-driven check. A refusal of 0 means the entry is accepted, and stored must
// then hold the expected row.
struct EntryCase {
    const char* what;
    bool talkgroup;
    const char* callsign;
    const char* address;
    const char* name;
    const char* note;
    // Refused: the text and the box that gets the focus; else the row stored.
    std::int32_t refusal;
    // Object name of the widget that should hold focus after a refusal, or null for an accepted
    // entry.
    const char* focus;
    std::vector<value> stored;  // callsign, IDENT, Type, Name, dynamic, default_pos, note
};

TEST_F(AddressEditorTest, EntriesAreCheckedAndStoredInCanonicalForm) {
    // Five of the nine cases are accepted, which matches saves == 5 at the end. For example, "205"
    // is stored as "2052500205", "0123-4567" loses its dash, and the talkgroup " 905 " becomes
    // "2053000905" with type 2, no name and default_pos 1. An empty note is stored as null, while
    // a note of blanks is kept as typed.
    const EntryCase cases[] = {
        {"callsign trimmed", false, "  CAR1  ", "205", "Joe", "", 0, nullptr,
         {"CAR1", "2052500205", 1, "Joe", false, value(), value()}},
        {"empty callsign", false, "", "205", "Joe", "", 2130, "txtCallsign", {}},
        {"blank callsign", false, "   ", "205", "Joe", "", 2130, "txtCallsign", {}},
        {"callsign with a leading digit", false, "1CAR", "205", "Joe", "", 2130, "txtCallsign", {}},
        {"individual without a name", false, "CAR2", "205", "  ", "", 2138, "txtName", {}},
        {"name trimmed, note of blanks kept", false, "CAR3", "/0051006", " Ann Lee ", "   ", 0, nullptr,
         {"CAR3", "2052500206", 1, "Ann Lee", false, value(), "   "}},
        {"note as typed", false, "CAR4", "2052500207", "Bo", "line one\nline two ", 0, nullptr,
         {"CAR4", "2052500207", 1, "Bo", false, value(), "line one\nline two "}},
        {"pstn gateway number", false, "PHONE", "0123-4567", "Desk", "", 0, nullptr,
         {"PHONE", "01234567", 1, "Desk", false, value(), value()}},
        {"talkgroup: no name, position 1", true, "FIRE", " 905 ", "", "", 0, nullptr,
         {"FIRE", "2053000905", 2, value(), false, 1, value()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a refusal expects exactly its own single text.
        prompt.errors.clear();
        const auto before = Addresses();
        auto editor = Editor();
        // The handler runs inside the modal loop, so checks placed in it see the dialog before it
        // closes.
        const auto step = OnNextModal([&](QDialog& d) {
            Child<QLineEdit>(d, "txtCallsign").setText(c.callsign);
            Child<QLineEdit>(d, "txtIdent").setText(c.address);
            // Talkgroups skip the name box, which is hidden for them.
            if (!c.talkgroup) Child<QLineEdit>(d, "txtName").setText(c.name);
            Child<QPlainTextEdit>(d, "txtNote").setPlainText(c.note);
            Child<QPushButton>(d, "cmdUpdate").click();
            if (c.refusal) {
                EXPECT_EQ(d.focusWidget(), &Child<QWidget>(d, c.focus));
                // After a refusal the callsign box already holds the trimmed text: "  CAR1  "
                // would show "CAR1", and "   " shows an empty box.
                EXPECT_EQ(Child<QLineEdit>(d, "txtCallsign").text().toStdString(),
                          TrimmedBlanks(c.callsign));
            } else {
                EXPECT_FALSE(d.isVisible());
            }
        });
        // The choice of method sets the entry's type and, as the accepted talkgroup row shows, its
        // default position.
        if (c.talkgroup) editor->AddTalkgroup();
        else editor->AddIndividual();
        ASSERT_TRUE(step->ran);
        if (c.refusal) {
            EXPECT_TRUE(step->stillOpen);
            EXPECT_EQ(prompt.errors, std::vector<std::string>{LoadResString(c.refusal)});
            // A refused entry leaves every row exactly as it was.
            EXPECT_EQ(Addresses(), before);
        } else {
            EXPECT_FALSE(step->stillOpen);
            EXPECT_TRUE(prompt.errors.empty());
            ASSERT_EQ(Addresses().size(), before.size() + 1);
            EXPECT_EQ(Addresses().back(), c.stored);
        }
    }
    EXPECT_EQ(saves, 5);
}

TEST_F(AddressEditorTest, AnAddressTheNumberingRefusesIsShownAndNothingIsStored) {
    auto editor = Editor();
    const auto step = OnNextModal([&](QDialog& d) {
        Child<QLineEdit>(d, "txtCallsign").setText("CAR1");
        // The numbering rejects "12345". The error text is only required to be non-empty, and no
        // row or save may follow.
        Child<QLineEdit>(d, "txtIdent").setText("12345");
        Child<QLineEdit>(d, "txtName").setText("Joe");
        Child<QPushButton>(d, "cmdUpdate").click();
        EXPECT_EQ(Child<QLineEdit>(d, "txtIdent").text(), "12345");  // left as typed to correct it
    });
    editor->AddIndividual();
    EXPECT_TRUE(step->stillOpen);
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_FALSE(prompt.errors[0].empty());
    EXPECT_EQ(Count("select count(*) as n from address"), 0);
    EXPECT_EQ(saves, 0);
}

TEST_F(AddressEditorTest, ACallsignOfAnotherEntryIsRefusedByTheDatabaseAndTheDialogStaysOpen) {
    AddAddress("CAR1", "2052500205", 1);
    auto editor = Editor();
    const auto step = OnNextModal([&](QDialog& d) {
        // "car1" differs from the stored CAR1 only in case and is still refused, with a database
        // message containing "duplicate".
        Child<QLineEdit>(d, "txtCallsign").setText("car1");
        Child<QLineEdit>(d, "txtIdent").setText("206");
        Child<QLineEdit>(d, "txtName").setText("Other");
        Child<QPushButton>(d, "cmdUpdate").click();
        ASSERT_EQ(prompt.errors.size(), 1u);
        // Corrected, the same dialog stores it.
        Child<QLineEdit>(d, "txtCallsign").setText("CAR2");
        Child<QPushButton>(d, "cmdUpdate").click();
    });
    editor->AddIndividual();
    EXPECT_FALSE(step->stillOpen);
    ASSERT_EQ(prompt.errors.size(), 1u);
    EXPECT_NE(prompt.errors[0].find("duplicate"), std::string::npos) << prompt.errors[0];
    EXPECT_EQ(Count("select count(*) as n from address"), 2);
    EXPECT_EQ(saves, 1);
}

TEST_F(AddressEditorTest, EditingShowsTheEntryAndStoresTheChanges) {
    // A dynamic talkgroup. The handler expects its position box to show "3", and the name box to
    // be hidden because it is a talkgroup.
    const auto id = AddAddress("FIRE", "2053000905", 2, true);
    auto editor = Editor();
    const auto step = OnNextModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromStdString(LoadResString(2137)));
        EXPECT_EQ(Child<QPushButton>(d, "cmdUpdate").text(), QString::fromStdString(LoadResString(2134)));
        EXPECT_EQ(Child<QLineEdit>(d, "txtCallsign").text(), "FIRE");
        EXPECT_TRUE(Child<QCheckBox>(d, "chkDynamic").isChecked());
        auto& pos = Child<QComboBox>(d, "lsPos");
        EXPECT_EQ(pos.currentText(), "3");
        EXPECT_TRUE(pos.isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(d, "txtName").isVisible());
        // The position box follows the dynamic check box: it is disabled while unchecked and
        // enabled again once checked.
        Child<QCheckBox>(d, "chkDynamic").setChecked(false);
        EXPECT_FALSE(pos.isEnabled());  // a static group has no position to choose
        Child<QCheckBox>(d, "chkDynamic").setChecked(true);
        // Index 15 is stored as position 16, one more than the index.
        pos.setCurrentIndex(15);
        Child<QPushButton>(d, "cmdUpdate").click();
    });
    auto item = Item(id, "talkgroup_dynamic");
    editor->EditAddress(item);
    EXPECT_FALSE(step->stillOpen);
    EXPECT_EQ(Addresses().back(), (std::vector<value>{"FIRE", "2053000905", 2, value(), true, 16, value()}));
    // Editing a talkgroup leaves the editor in kEditTalkgroup mode.
    EXPECT_EQ(editor->EditMode(), kEditTalkgroup);
}

TEST_F(AddressEditorTest, AnEntryInAStoredRegroupingOpensLockedAndItsNameAndNoteStillSave) {
    const auto group = AddAddress("DYN1", "2053000910", 2, true);
    const auto member = AddAddress("CAR1", "2052500205", 1, true);
    // DYN1 becomes a regrouping with CAR1 as its member, which locks both entries.
    Insert("dynamic_regroup", {{"group_id", group}, {"member_id", member}, {"pos", 2}});
    for (const auto& entry : {std::pair{member, "individual_dynamic"}, std::pair{group, "talkgroup_dynamic"}}) {
        const auto id = entry.first;
        const auto* icon = entry.second;
        SCOPED_TRACE(icon);
        auto editor = Editor();
        const auto step = OnNextModal([&](QDialog& d) {
            // In a regrouping the callsign, address, dynamic flag and position boxes are disabled,
            // while the note stays editable for both entries and the name for the individual.
            for (const char* key : {"txtCallsign", "txtIdent", "chkDynamic", "lsPos"})
                EXPECT_FALSE(Child<QWidget>(d, key).isEnabled()) << key;
            EXPECT_TRUE(Child<QPlainTextEdit>(d, "txtNote").isEnabled());
            if (id == member) {
                EXPECT_TRUE(Child<QLineEdit>(d, "txtName").isEnabled());
                Child<QLineEdit>(d, "txtName").setText("New Name");
            }
            Child<QPlainTextEdit>(d, "txtNote").setPlainText("regrouped");
            Child<QPushButton>(d, "cmdUpdate").click();
        });
        auto item = Item(id, icon);
        editor->EditAddress(item);
        EXPECT_FALSE(step->stillOpen);
    }
    // In id order the group comes first and keeps no name, while both entries carry the new note
    // and their unchanged addresses.
    EXPECT_EQ(Rows("select Name, note, IDENT from address order by address_id", {"Name", "note", "IDENT"}),
              (std::vector<std::vector<value>>{{value(), "regrouped", "2053000910"},
                                               {"New Name", "regrouped", "2052500205"}}));
    EXPECT_TRUE(prompt.errors.empty());
}

TEST_F(AddressEditorTest, RightsTakenAwayWhileOpenRefuseTheSaveOfANewAndOfAnEditedEntry) {
    const auto id = AddAddress("FIRE", "2053000905", 2);
    const auto before = Addresses();
    {
        auto editor = Editor();
        const auto step = OnNextModal([&](QDialog& d) {
            Child<QLineEdit>(d, "txtCallsign").setText("CAR1");
            Child<QLineEdit>(d, "txtIdent").setText("205");
            Child<QLineEdit>(d, "txtName").setText("Joe");
            // Cleared after the dialog opened, so only the check made at save time can refuse the
            // entry.
            Session().admin = false;  // taken away by another console
            Child<QPushButton>(d, "cmdUpdate").click();
        });
        editor->AddIndividual();
        EXPECT_TRUE(step->stillOpen);
    }
    {
        auto editor = Editor();
        const auto step = OnNextModal([&](QDialog& d) {
            Child<QPlainTextEdit>(d, "txtNote").setPlainText("taken over");
            Child<QPushButton>(d, "cmdUpdate").click();
        });
        auto item = Item(id, "talkgroup");
        // An edit of an existing talkgroup is refused at save time in the same way.
        editor->EditAddress(item);
        EXPECT_TRUE(step->stillOpen);
    }
    // Each save gets the same refusal text 2290, both dialogs stay open, and nothing is stored or
    // counted.
    EXPECT_EQ(prompt.errors, std::vector<std::string>(2, LoadResString(2290)));
    EXPECT_EQ(Addresses(), before);
    EXPECT_EQ(saves, 0);
}

TEST_F(AddressEditorTest, AnEntryDeletedMeanwhileIsReportedAndTheEditorNotShown) {
    const auto id = AddAddress("CAR1", "2052500205", 1);
    // The row vanishes behind the engine's back after its id was taken.
    RawSql("delete from address");
    auto editor = Editor();
    const auto step = OnNextModal([](QDialog&) {});
    auto item = Item(id, "individual");
    editor->EditAddress(item);
    // Processing events shows whether a delayed show would still open the editor. ran must stay
    // false, and the only error is text 2135.
    QApplication::processEvents();
    EXPECT_FALSE(step->ran);
    EXPECT_EQ(prompt.errors, std::vector<std::string>{LoadResString(2135)});
}

TEST_F(AddressEditorTest, AnEntryEditedFromAnotherKindOfListIsLookedForInItsOwnSet) {
    // The small icon decides the set: an individual's id is not among the talkgroups.
    const auto id = AddAddress("CAR1", "2052500205", 1);
    auto editor = Editor();
    // An individual's id is looked up among the talkgroups, finds nothing, and gets the same text
    // 2135 as a deleted entry.
    auto item = Item(id, "talkgroup");
    editor->EditAddress(item);
    EXPECT_EQ(prompt.errors, std::vector<std::string>{LoadResString(2135)});
}

}  // namespace
}  // namespace travdesk::admin::test
