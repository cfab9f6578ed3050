/*
 * Tests the station settings dialog. It shows the workgroup and database paths, the serial port
 * and baud rate, and the beep and printf-escape flags, and it writes them only on Save.
 * StoredSerial holds the serial defaults and counts every write, so a test can show that nothing
 * was stored. File choices are answered from Files().files, and messages go to the recording
 * prompt. TrimmedPort is also tested on its own.
 */
#include "admin/station_settings.h"

#include "accounts_fixture.h"
#include "core/settings.h"
#include "core/texts.h"

#include <QApplication>

#include <gmock/gmock.h>

namespace travdesk::admin::accounts_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each setter counts one save, so saves stays 0 only while neither the port nor the baud was
// written.
class StoredSerial : public ISerialDefaults {
public:
    std::string port = "COM2";
    std::int32_t baud = 9600;
    int saves = 0;
    std::string DefaultPort() override { return port; }
    void SetDefaultPort(const std::string& p) override {
        port = p;
        ++saves;
    }
    std::int32_t DefaultBaud() override { return baud; }
    void SetDefaultBaud(std::int32_t b) override {
        baud = b;
        ++saves;
    }
};

class SettingsTest : public AccountsTest {
protected:
    // Members are built in declaration order, so files_ and serial_ exist before dialog_ takes
    // references to them.
    SettingsTest() : files_(Session()), dialog_(files_, serial_, Prompt()) {}

    frmSettings& Opened() {
        dialog_.show();
        QApplication::processEvents();
        return dialog_;
    }

    SessionFilesOf<trv::dbkeeper::DbSession> files_;
    StoredSerial serial_;
    frmSettings dialog_;
};

// The values are set before the dialog opens, so each one must have been read from storage at show
// time.
TEST_F(SettingsTest, OpensWithWhatIsStored) {
    serial_.port = "COM7";
    serial_.baud = 1200;
    SaveBeepNotify(false);
    SavePrintfEscapes(true);
    auto& d = Opened();
    EXPECT_EQ(d.windowTitle().toStdString(), LoadResString(4162));
    EXPECT_EQ(d.txtSysFile->text().toStdString(), WorkgroupFile().string());
    EXPECT_EQ(d.txtDbFile->text().toStdString(), DatabaseFile().string());
    EXPECT_TRUE(d.txtSysFile->isReadOnly());
    EXPECT_EQ(d.cmbPort->currentText(), "COM7");
    EXPECT_EQ(d.cmbBaudRate->currentText(), "1200");
    EXPECT_FALSE(d.chkNotifyWithBeep->isChecked());
    EXPECT_TRUE(d.chkPrintfEscapes->isChecked());
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

// 4800 is not in the rate list, so no index is chosen. Save still stores the new port and leaves
// the baud at 4800.
TEST_F(SettingsTest, AStoredRateOutsideTheListSelectsNoneAndSaveKeepsIt) {
    serial_.baud = 4800;
    auto& d = Opened();
    EXPECT_EQ(d.cmbBaudRate->currentIndex(), -1);
    d.cmbPort->setEditText("COM4");
    d.cmdSave->click();
    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_EQ(serial_.port, "COM4");
    EXPECT_EQ(serial_.baud, 4800);
    EXPECT_FALSE(d.isVisible());
}

// The workgroup path chosen through the button reaches the session only through Save, while the
// database path stays as it was.
TEST_F(SettingsTest, SaveStoresEveryFieldWithThePortTrimmed) {
    auto& d = Opened();
    d.cmbPort->setEditText(" COM3 ");
    d.cmbBaudRate->setCurrentIndex(d.cmbBaudRate->findText("1200"));
    d.chkNotifyWithBeep->setChecked(false);
    d.chkPrintfEscapes->setChecked(true);
    Files().files = {"/srv/other.mdw"};
    d.cmdSelSysFile->click();
    d.cmdSave->click();
    EXPECT_THAT(Prompt().shown, IsEmpty());
    EXPECT_EQ(serial_.port, "COM3");
    EXPECT_EQ(serial_.baud, 1200);
    EXPECT_FALSE(GetBeepNotify());
    EXPECT_TRUE(GetPrintfEscapes());
    EXPECT_EQ(Session().SystemDb(), "/srv/other.mdw");
    EXPECT_EQ(Session().JetDb(), DatabaseFile().string());
    EXPECT_FALSE(d.isVisible());
}

// An empty port and an all-blank port are both blank after trimming. The beep flag is still on,
// which shows that no other field was stored either.
TEST_F(SettingsTest, ABlankPortIsRefusedAndNothingStored) {
    auto& d = Opened();
    for (const char* port : {"", "   "}) {
        Prompt().shown.clear();
        d.cmbPort->setEditText(port);
        d.chkNotifyWithBeep->setChecked(false);
        d.cmdSave->click();
        EXPECT_THAT(Prompt().Texts("inform"), ElementsAre(LoadResString(2240)));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(serial_.saves, 0);
        EXPECT_TRUE(GetBeepNotify());
    }
}

// Every field and both paths are changed, yet Cancel writes nothing: saves stays 0, both flags
// keep their stored values and the session keeps its files.
TEST_F(SettingsTest, CancelAfterChangingEverythingChangesNothing) {
    auto& d = Opened();
    d.cmbPort->setEditText("COM1");
    d.cmbBaudRate->setCurrentIndex(0);
    d.chkNotifyWithBeep->setChecked(false);
    d.chkPrintfEscapes->setChecked(true);
    Files().files = {"/srv/other.mdw", "/srv/other.mdb"};
    d.cmdSelSysFile->click();
    d.cmdSelDbFile->click();
    d.cmdCancel->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(serial_.saves, 0);
    EXPECT_TRUE(GetBeepNotify());
    EXPECT_FALSE(GetPrintfEscapes());
    EXPECT_EQ(Session().SystemDb(), WorkgroupFile().string());
    EXPECT_EQ(Session().JetDb(), DatabaseFile().string());
}

TEST_F(SettingsTest, ACancelledFileChoiceKeepsTheBoxQuietly) {
    auto& d = Opened();
    d.cmdSelDbFile->click();  // no answer: cancelled
    EXPECT_EQ(d.txtDbFile->text().toStdString(), DatabaseFile().string());
    EXPECT_THAT(Prompt().shown, IsEmpty());
}

// An empty workgroup path brings a critical error while the dialog opens. Another round of events
// runs before the visibility check, so the hide may be queued rather than done at once.
TEST_F(SettingsTest, AFileNotChosenOnOpeningIsShownAndTheDialogHides) {
    Session().SystemDb("");
    auto& d = Opened();
    EXPECT_THAT(Prompt().Texts("critical-error"), ElementsAre(LoadResString(2241)));
    QApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
}

// A line break in either path box, and then in the port, gets a critical error before anything is
// stored. The baud is deselected and the beep flag cleared first, so a partial save would show.
// Each path box gets its text back after its round, so only one bad value is tested at a time.
TEST_F(SettingsTest, AnUnstorableValueIsShownBeforeAnythingIsStored) {
    auto& d = Opened();
    d.cmbBaudRate->setCurrentIndex(-1);
    d.cmbPort->setEditText("COM3");
    d.chkNotifyWithBeep->setChecked(false);
    for (auto* box : {d.txtSysFile, d.txtDbFile}) {
        Prompt().shown.clear();
        const auto kept = box->text();
        box->setText("/srv/a\nb.mdw");
        d.cmdSave->click();
        ASSERT_EQ(Prompt().Texts("critical-error").size(), 1u);
        EXPECT_THAT(Prompt().Texts("critical-error")[0], ::testing::HasSubstr("line break"));
        EXPECT_TRUE(d.isVisible());
        box->setText(kept);
    }
    Prompt().shown.clear();
    d.cmbPort->setEditText("COM3\n");
    d.cmdSave->click();
    EXPECT_EQ(Prompt().Texts("critical-error").size(), 1u);
    EXPECT_EQ(serial_.saves, 0);
    EXPECT_TRUE(GetBeepNotify());
    EXPECT_EQ(Session().SystemDb(), WorkgroupFile().string());
    EXPECT_EQ(Session().JetDb(), DatabaseFile().string());
}

// Only outer blanks are removed: inner spaces and Unix device paths stay, and an all-blank name
// becomes empty.
TEST(TrimmedPort, DropsBlanksAroundTheName) {
    EXPECT_EQ(TrimmedPort(" COM3 "), "COM3");
    EXPECT_EQ(TrimmedPort("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(TrimmedPort("   "), "");
    EXPECT_EQ(TrimmedPort("a b"), "a b");
}

}  // namespace
}  // namespace travdesk::admin::accounts_test
