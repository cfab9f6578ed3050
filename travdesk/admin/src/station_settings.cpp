#include "admin/station_settings.h"

#include "automation/error.h"
#include "core/settings.h"
#include "core/texts.h"
#include "settings/ini_document.h"
#include "slots.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <exception>

namespace travdesk::admin {

namespace {

constexpr std::int32_t kTextSelectPort = 2240;
constexpr std::int32_t kTextSelectFile = 2241;
// The session's error for a file that was not chosen.
constexpr std::uint32_t kErrFileNotSelected = 0x80040001;

// Where the session and the executive keep what Save stores.
constexpr const char* kSessionSection = "DB";
constexpr const char* kSerialSection = "serial_comm";

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

bool IsFileNotSelected(const std::exception& e) {
    const auto* a = dynamic_cast<const trv::automation_error*>(&e);
    return a && a->number() == kErrFileNotSelected;
}

}  // namespace

std::string TrimmedPort(const std::string& port) {
    const auto first = port.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return port.substr(first, port.find_last_not_of(' ') - first + 1);
}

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
    setWindowTitle(Text(4162));

    txtSysFile = new QLineEdit(this);
    txtSysFile->setObjectName("txtSysFile");
    lblSystemFile = new QLabel(Text(4178), this);
    lblSystemFile->setObjectName("lblSystemFile");
    cmdSelSysFile = new QPushButton(Text(4171), this);
    cmdSelSysFile->setObjectName("cmdSelSysFile");
    txtDbFile = new QLineEdit(this);
    txtDbFile->setObjectName("txtDbFile");
    lblDatabaseFile = new QLabel(Text(4177), this);
    lblDatabaseFile->setObjectName("lblDatabaseFile");
    cmdSelDbFile = new QPushButton(Text(4172), this);
    cmdSelDbFile->setObjectName("cmdSelDbFile");
    for (auto* box : {txtSysFile, txtDbFile}) {
        box->setReadOnly(true);
        box->setMinimumWidth(360);
    }

    cmbPort = new QComboBox(this);
    cmbPort->setObjectName("cmbPort");
    cmbPort->setEditable(true);
    cmbPort->setInsertPolicy(QComboBox::NoInsert);
    for (std::int32_t id = 4167; id <= 4170; ++id) cmbPort->addItem(Text(id));
    lblPort = new QLabel(Text(4176), this);
    lblPort->setObjectName("lblPort");
    cmbBaudRate = new QComboBox(this);
    cmbBaudRate->setObjectName("cmbBaudRate");
    cmbBaudRate->addItem(Text(4165), 1200);
    cmbBaudRate->addItem(Text(4166), 9600);
    lblBaudRate = new QLabel(Text(4175), this);
    lblBaudRate->setObjectName("lblBaudRate");
    chkNotifyWithBeep = new QCheckBox(Text(4164), this);
    chkNotifyWithBeep->setObjectName("chkNotifyWithBeep");
    chkPrintfEscapes = new QCheckBox(Text(4163), this);
    chkPrintfEscapes->setObjectName("chkPrintfEscapes");
    cmdSave = new QPushButton(Text(4174), this);
    cmdSave->setObjectName("cmdSave");
    cmdCancel = new QPushButton(Text(4173), this);
    cmdCancel->setObjectName("cmdCancel");
    for (auto* label : {lblSystemFile, lblDatabaseFile, lblPort, lblBaudRate}) label->setTextFormat(Qt::PlainText);
    lblSystemFile->setBuddy(cmdSelSysFile);
    lblDatabaseFile->setBuddy(cmdSelDbFile);
    lblPort->setBuddy(cmbPort);
    lblBaudRate->setBuddy(cmbBaudRate);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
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
    OnClick(prompt_, cmdSelSysFile, [this] { Choose(txtSysFile, &ISessionFiles::SelectSystemFile); });
    OnClick(prompt_, cmdSelDbFile, [this] { Choose(txtDbFile, &ISessionFiles::SelectDatabaseFile); });
    OnClick(prompt_, cmdSave, [this] { Save(); });
    OnClick(prompt_, cmdCancel, [this] { hide(); });
}

void frmSettings::Unload() { hide(); }

void frmSettings::on_activate() {
    try {
        Fill();
    } catch (const std::exception& e) {
        if (IsFileNotSelected(e)) {
            prompt_.ShowCriticalError(LoadResString(kTextSelectFile));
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
    cmbBaudRate->setCurrentIndex(cmbBaudRate->findData(serial_.DefaultBaud()));
    chkNotifyWithBeep->setChecked(GetBeepNotify());
    chkPrintfEscapes->setChecked(GetPrintfEscapes());
}

void frmSettings::Choose(QLineEdit* box, std::string (ISessionFiles::*select)()) {
    try {
        box->setText(QString::fromStdString((files_.*select)()));
    } catch (const std::exception& e) {
        if (!IsFileNotSelected(e)) throw;  // a cancelled choice keeps the box as it was
    }
}

StationSettings frmSettings::Typed() const {
    StationSettings typed;
    typed.systemDb = txtSysFile->text().toStdString();
    typed.jetDb = txtDbFile->text().toStdString();
    typed.port = cmbPort->currentText().toStdString();
    if (cmbBaudRate->currentIndex() >= 0) typed.baud = cmbBaudRate->currentData().toInt();
    typed.beepNotify = chkNotifyWithBeep->isChecked();
    typed.printfEscapes = chkPrintfEscapes->isChecked();
    return typed;
}

void frmSettings::Save() {
    const auto typed = Typed();
    if (TrimmedPort(typed.port).empty()) {
        QApplication::beep();
        prompt_.Inform(LoadResString(kTextSelectPort));
        cmbPort->setFocus();
        return;
    }
    if (const auto problem = UnstorableSetting(typed)) {
        prompt_.ShowCriticalError(*problem);
        return;
    }
    files_.SystemDb(typed.systemDb);
    files_.JetDb(typed.jetDb);
    serial_.SetDefaultPort(TrimmedPort(typed.port));
    if (typed.baud) serial_.SetDefaultBaud(*typed.baud);
    SaveBeepNotify(typed.beepNotify);
    SavePrintfEscapes(typed.printfEscapes);
    hide();
}

}  // namespace travdesk::admin
