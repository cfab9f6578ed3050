/*
 * Builds and runs the About box. ProgramVersion reads the application's name and dotted version
 * into a VersionRecord, and VersionLabel formats that record. The frmAbout constructor first gives
 * each control its text from the console's table, then overwrites the caption and several labels
 * with formatted texts. The System Info button works through an AboutDesktop, a pair of callbacks
 * that start a program and show a message. Desktop supplies real ones through QProcess and
 * QMessageBox, so another pair can be passed in. ShowAbout puts these together and shows the
 * dialog modally.
 */
#include "admin/about.h"

#include "admin_texts.h"
#include "automation/error.h"
#include "core/format.h"
#include "forms/guarded.h"
#include "core/texts.h"
#include "settings/settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>
#include <system_error>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

// The machine-wide values where the tool is registered.
constexpr const char* kVendor = "Microsoft";
// The first section and key name the tool's full path. The folder section and key are only a
// fallback, and the folder they give is joined with kToolFile.
constexpr const char* kToolSection = "Shared Tools\\MSINFO";
constexpr const char* kToolKey = "PATH";
constexpr const char* kFolderSection = "Shared Tools Location";
constexpr const char* kFolderKey = "MSINFO";
constexpr const char* kToolFile = "MSINFO32.EXE";

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

// Zero-pads the number to at least `digits` places. For example, Padded(7, 2) gives "07" and
// Padded(42, 4) gives "0042", while a number already wider than `digits` is kept whole.
std::string Padded(int number, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", digits, number);
    return text;
}

// Plain text makes any markup-like characters in a loaded text show literally. Word wrap lets long
// texts break within the grid's column.
QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Missing or non-numeric parts of the version become 0, so "3.1" gives 3, 1 and 0. The application
// name fills two of the record's text fields. The legal notice is text 2107 formatted with that
// name.
VersionRecord ProgramVersion() {
    const auto numbers = QCoreApplication::applicationVersion().split('.');
    const auto title = QCoreApplication::applicationName().toStdString();
    return {title, FormatMsg(LoadResString(txt::about_legal_notice), {title}), title, numbers.value(0).toInt(),
            numbers.value(1).toInt(), numbers.value(2).toInt()};
}

// For version 3.7.42 the arguments are 3, "07" and "0042". Text 2103 decides where they appear.
std::string VersionLabel(const VersionRecord& version) {
    return FormatMsg(LoadResString(txt::about_version),
                     {version.major, Padded(version.minor, 2), Padded(version.revision, 4)});
}

// A registered full path is returned as it stands. Only the folder fallback is checked to be a
// regular file. The error_code overload turns a filesystem error into "absent" instead of
// throwing.
std::optional<std::filesystem::path> SystemInfoTool() {
    const auto tool = trv::settings::get_machine_setting(kVendor, kToolSection, kToolKey);
    if (!tool.empty()) return std::filesystem::path(tool);
    const auto folder = trv::settings::get_machine_setting(kVendor, kFolderSection, kFolderKey);
    if (folder.empty()) return std::nullopt;
    auto inFolder = std::filesystem::path(folder) / kToolFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(inFolder, ec)) return std::nullopt;
    return inFolder;
}

// The first callback reports whether the detached process launched. The second shows plain text
// with only an OK button, titled with the application name.
AboutDesktop Desktop() {
    return {[](const std::filesystem::path& program) {
                return QProcess::startDetached(QString::fromStdString(program.string()), {});
            },
            [](const std::string& text) {
                QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromStdString(text),
                                QMessageBox::Ok);
                box.setTextFormat(Qt::PlainText);
                box.exec();
            }};
}

frmAbout::frmAbout(const VersionRecord& version, AboutDesktop desktop, QWidget* parent)
    : trv::forms::dialog(parent), desktop_(std::move(desktop)) {
    setObjectName("frmAbout");
    // ShowAbout keeps the dialog on its stack, so Qt must not delete it on close as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(Text(txt::about_form));
    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    lblTitle = Label(this, "lblTitle", Text(txt::about_title_label));
    lblVersion = Label(this, "lblVersion", Text(txt::about_version_label));
    lblDescription = Label(this, "lblDescription", Text(txt::about_description_label));
    lblDisclaimer = Label(this, "lblDisclaimer", Text(txt::about_disclaimer_label));
    cmdOK = new QPushButton(Text(txt::about_ok), this);
    cmdOK->setObjectName("cmdOK");
    cmdSysInfo = new QPushButton(Text(txt::about_sysinfo), this);
    cmdSysInfo->setObjectName("cmdSysInfo");

    setWindowTitle(QString::fromStdString(FormatMsg(LoadResString(txt::about_caption), {version.title})));
    // The formatter's line breaks are the platform's CR LF; a label wants LF.
    lblTitle->setText(QString::fromStdString(FormatMsg(LoadResString(txt::about_title), {version.title, version.legalNotice,
                                                                                   LoadResString(txt::about_credit),
                                                                                   version.companyName}))
                          .replace("\r\n", "\n"));
    lblVersion->setText(QString::fromStdString(VersionLabel(version)));
    lblDescription->setText(Text(txt::about_description));
    lblDisclaimer->setText(Text(txt::about_disclaimer));
    // The disclaimer is drawn at 85% of the label's font size, so 9 pt becomes 7.65 pt.
    auto small = lblDisclaimer->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblDisclaimer->setFont(small);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The icon spans rows 0 to 2 on the left. A sunken rule on row 3 separates the disclaimer,
    // which shares rows 4 and 5 with the two buttons stacked in column 2.
    auto* grid = new QGridLayout(this);
    grid->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1, 1, 2);
    grid->addWidget(lblVersion, 1, 1, 1, 2);
    grid->addWidget(lblDescription, 2, 1, 1, 2);
    grid->addWidget(line, 3, 0, 1, 3);
    grid->addWidget(lblDisclaimer, 4, 0, 2, 2);
    grid->addWidget(cmdOK, 4, 2);
    grid->addWidget(cmdSysInfo, 5, 2, Qt::AlignTop);
    // The minimum width keeps the wrapped labels in column 1 from squeezing into many short lines.
    grid->setColumnMinimumWidth(1, 380);

    // OK answers both Enter and Escape.
    set_default_button(cmdOK);
    set_cancel_button(cmdOK);
    // Nothing here fails towards the operator: an unavailable tool is the 2106 message.
    trv::forms::connect_guarded(cmdOK, &QPushButton::clicked, this, [this] { accept(); }, {});
    trv::forms::connect_guarded(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); }, {});
}

void ShowAbout(QWidget* parent) {
    frmAbout about(ProgramVersion(), Desktop(), parent);
    about.exec();
}

void frmAbout::StartSysInfo() {
    bool started = false;
    // Any failure on the way is the same "unavailable".
    trv::attempt([&] {
        // `started` is only set when a tool was found and its launch returned true. A missing
        // tool, a failed launch or a failure caught by attempt all leave it false.
        if (const auto tool = SystemInfoTool()) started = desktop_.startProgram(*tool);
    });
    if (!started) desktop_.showMessage(LoadResString(txt::about_no_sysinfo));
}

}  // namespace travdesk::admin
