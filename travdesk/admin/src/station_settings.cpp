/*
 * Station settings dialog covering the system and database file paths, the default serial port and
 * bit rate, and two flags for beep notification and printf escapes. Paths come from and go to
 * ISessionFiles, and the port and rate go through ISerialDefaults. on_activate fills the controls
 * through Fill. Save reads them back through Typed, rejects a blank port, and checks that every
 * stored text can be written before it writes anything. A file choice the user cancels is ignored
 * by Choose, but the same condition during Fill closes the dialog.
 */
#include "admin/station_settings.h"

#include "admin_texts.h"
#include "automation/error.h"
#include "core/settings.h"
#include "core/texts.h"
#include "settings/ini_document.h"
#include "forms/guarded.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <utility>
#include <exception>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

// The session's error for a file that was not chosen.
constexpr std::uint32_t kErrFileNotSelected = 0x80040001;

// Where the session and the executive keep what Save stores.
constexpr const char* kSessionSection = "DB";
// Registry section in which UnstorableSetting checks the serial port.
constexpr const char* kSerialSection = "serial_comm";

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

// Only automation errors carry a number, so every other exception counts as a different failure.
bool IsFileNotSelected(const std::exception& e) {
    const auto* a = dynamic_cast<const trv::automation_error*>(&e);
    return a && a->number() == kErrFileNotSelected;
}

}  // namespace

// Strips only spaces, not tabs. For example, " COM2 " gives "COM2", and "   " gives an empty
// string. Once a non-space character exists, find_last_not_of cannot return npos.
std::string TrimmedPort(const std::string& port) {
    const auto first = port.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return port.substr(first, port.find_last_not_of(' ') - first + 1);
}

// Checks the two paths and the trimmed port before anything is saved, so a bad value stops the
// whole save. Returns the description of the first value that fails. The rate and the two flags
// are not checked here.
std::optional<std::string> UnstorableSetting(const StationSettings& settings) {
    try {
        trv::settings::check_storable(kSessionSection, "systemdb", settings.systemDb);
        trv::settings::check_storable(kSessionSection, "jetdb", settings.jetDb);
        trv::settings::check_storable(kSerialSection, "port", TrimmedPort(settings.port));
    } catch (const std::exception& e) {
        return FailureDescription(e);
    }
    return std::nullopt;
}

frmSettings::frmSettings(ISessionFiles& files, ISerialDefaults& serial, IPrompt& prompt, QWidget* parent)
    : trv::forms::dialog(parent), files_(files), serial_(serial), prompt_(prompt) {
    setObjectName("frmSettings");
    setWindowTitle(Text(txt::settings_caption));

    txtSysFile = new QLineEdit(this);
    txtSysFile->setObjectName("txtSysFile");
    lblSystemFile = new QLabel(Text(txt::system_file_label), this);
    lblSystemFile->setObjectName("lblSystemFile");
    cmdSelSysFile = new QPushButton(Text(txt::select_system_file), this);
    cmdSelSysFile->setObjectName("cmdSelSysFile");
    txtDbFile = new QLineEdit(this);
    txtDbFile->setObjectName("txtDbFile");
    lblDatabaseFile = new QLabel(Text(txt::database_file_label), this);
    lblDatabaseFile->setObjectName("lblDatabaseFile");
    cmdSelDbFile = new QPushButton(Text(txt::select_database_file), this);
    cmdSelDbFile->setObjectName("cmdSelDbFile");
    // Read-only, so paths change only through the selection buttons.
    for (auto* box : {txtSysFile, txtDbFile}) {
        box->setReadOnly(true);
        box->setMinimumWidth(360);
    }

    cmbPort = new QComboBox(this);
    cmbPort->setObjectName("cmbPort");
    // The port can be typed freely. With NoInsert a typed port is not added to the list, yet
    // currentText still returns it.
    cmbPort->setEditable(true);
    cmbPort->setInsertPolicy(QComboBox::NoInsert);
    // Depends on the resource ids from port_com1 to port_com4 being consecutive.
    for (std::int32_t id = txt::port_com1; id <= txt::port_com4; ++id) cmbPort->addItem(Text(id));
    lblPort = new QLabel(Text(txt::port_label), this);
    lblPort->setObjectName("lblPort");
    cmbBaudRate = new QComboBox(this);
    cmbBaudRate->setObjectName("cmbBaudRate");
    // Item data holds the rate itself, which Fill finds with findData and Typed reads back with
    // currentData.
    cmbBaudRate->addItem(Text(txt::rate_1200), 1200);
    cmbBaudRate->addItem(Text(txt::rate_9600), 9600);
    lblBaudRate = new QLabel(Text(txt::bit_rate_label), this);
    lblBaudRate->setObjectName("lblBaudRate");
    chkNotifyWithBeep = new QCheckBox(Text(txt::beep_notify), this);
    chkNotifyWithBeep->setObjectName("chkNotifyWithBeep");
    chkPrintfEscapes = new QCheckBox(Text(txt::printf_escapes), this);
    chkPrintfEscapes->setObjectName("chkPrintfEscapes");
    cmdSave = new QPushButton(Text(txt::settings_save), this);
    cmdSave->setObjectName("cmdSave");
    cmdCancel = new QPushButton(Text(txt::settings_cancel), this);
    cmdCancel->setObjectName("cmdCancel");
    for (auto* label : {lblSystemFile, lblDatabaseFile, lblPort, lblBaudRate}) label->setTextFormat(Qt::PlainText);
    lblSystemFile->setBuddy(cmdSelSysFile);
    lblDatabaseFile->setBuddy(cmdSelDbFile);
    lblPort->setBuddy(cmbPort);
    lblBaudRate->setBuddy(cmbBaudRate);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblSystemFile, 0, 0, 1, 3);
    grid->addWidget(txtSysFile, 1, 0, 1, 2);
    grid->addWidget(cmdSelSysFile, 1, 2);
    grid->addWidget(lblDatabaseFile, 2, 0, 1, 3);
    grid->addWidget(txtDbFile, 3, 0, 1, 2);
    grid->addWidget(cmdSelDbFile, 3, 2);
    grid->addWidget(lblPort, 4, 0);
    grid->addWidget(lblBaudRate, 4, 1);
    grid->addWidget(cmbPort, 5, 0);
    grid->addWidget(cmbBaudRate, 5, 1);
    grid->addWidget(chkNotifyWithBeep, 6, 0, 1, 3);
    grid->addWidget(chkPrintfEscapes, 7, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 8, 0, 1, 3);

    set_default_button(cmdSave);
    set_cancel_button(cmdCancel);
    // Any failure escaping a button handler, such as a file selection error that Choose rethrows,
    // is shown as a critical error.
    const trv::failure_report report = [this](const std::string& d) { prompt_.ShowCriticalError(d); };
    const std::pair<QPushButton*, std::function<void()>> commands[] = {
        {cmdSelSysFile, [this] { Choose(txtSysFile, &ISessionFiles::SelectSystemFile); }},
        {cmdSelDbFile, [this] { Choose(txtDbFile, &ISessionFiles::SelectDatabaseFile); }},
        {cmdSave, [this] { Save(); }},
        {cmdCancel, [this] { hide(); }},
    };
    for (const auto& [button, run] : commands)
        trv::forms::connect_guarded(button, &QPushButton::clicked, this, run, report);
}

void frmSettings::Unload() { hide(); }

void frmSettings::on_activate() {
    try {
        Fill();
    } catch (const std::exception& e) {
        // A file that was not chosen while filling means the dialog cannot be used, so it reports
        // this and closes.
        if (IsFileNotSelected(e)) {
            prompt_.ShowCriticalError(LoadResString(txt::select_file));
            // Not from inside the show itself: a modal run must have begun to end.
            QTimer::singleShot(0, this, [this] { hide(); });
        } else {
            prompt_.ShowCriticalError(FailureDescription(e));
        }
    }
}

void frmSettings::Fill() {
    txtSysFile->setText(QString::fromStdString(files_.SystemDb()));
    txtDbFile->setText(QString::fromStdString(files_.JetDb()));
    cmbPort->setEditText(QString::fromStdString(serial_.DefaultPort()));
    // A stored rate other than 1200 or 9600 makes findData return -1, which leaves the combo with
    // no selection. Typed then leaves baud empty and Save keeps the stored rate.
    cmbBaudRate->setCurrentIndex(cmbBaudRate->findData(serial_.DefaultBaud()));
    chkNotifyWithBeep->setChecked(GetBeepNotify());
    chkPrintfEscapes->setChecked(GetPrintfEscapes());
}

void frmSettings::Choose(QLineEdit* box, std::string (ISessionFiles::*select)()) {
    try {
        box->setText(QString::fromStdString((files_.*select)()));
    } catch (const std::exception& e) {
        // Every other failure reaches the guarded connection, which shows it as a critical error.
        if (!IsFileNotSelected(e)) throw;  // a cancelled choice keeps the box as it was
    }
}

StationSettings frmSettings::Typed() const {
    StationSettings typed;
    typed.systemDb = txtSysFile->text().toStdString();
    typed.jetDb = txtDbFile->text().toStdString();
    typed.port = cmbPort->currentText().toStdString();
    // With no selection, baud stays empty rather than reading invalid data as 0.
    if (cmbBaudRate->currentIndex() >= 0) typed.baud = cmbBaudRate->currentData().toInt();
    typed.beepNotify = chkNotifyWithBeep->isChecked();
    typed.printfEscapes = chkPrintfEscapes->isChecked();
    return typed;
}

void frmSettings::Save() {
    const auto typed = Typed();
    // A blank or all-space port beeps, asks for a port and refocuses the combo, with nothing
    // saved.
    if (TrimmedPort(typed.port).empty()) {
        QApplication::beep();
        prompt_.Inform(LoadResString(txt::select_port));
        cmbPort->setFocus();
        return;
    }
    if (const auto problem = UnstorableSetting(typed)) {
        prompt_.ShowCriticalError(*problem);
        return;
    }
    // Reached only after every check passed. The port is stored trimmed, the same form that
    // UnstorableSetting checked.
    files_.SystemDb(typed.systemDb);
    files_.JetDb(typed.jetDb);
    serial_.SetDefaultPort(TrimmedPort(typed.port));
    // An empty rate leaves the stored default as it is.
    if (typed.baud) serial_.SetDefaultBaud(*typed.baud);
    SaveBeepNotify(typed.beepNotify);
    SavePrintfEscapes(typed.printfEscapes);
    hide();
}

}  // namespace travdesk::admin
