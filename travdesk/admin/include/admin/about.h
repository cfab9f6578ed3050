#pragma once
// The About box: title, version, description and legal notices, and the
// system information tool of the machine.

#include "forms/dialog.h"

#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace travdesk::admin {

// The program's version record, set when it is built.
struct VersionRecord {
    std::string title;
    std::string legalNotice;
    std::string companyName;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The record of this program: its name and "major.minor.revision" as the
// application object carries them, its legal notice in the user's language.
VersionRecord ProgramVersion();

// "Version 1.02.0034" for 1.2.34.
std::string VersionLabel(const VersionRecord& version);

// The system information tool named by the machine-wide values only (the
// tool's own path, else its folder holding the tool); none when neither names one.
std::optional<std::filesystem::path> SystemInfoTool();

// What the About box asks of the desktop; tests answer it themselves.
struct AboutDesktop {
    std::function<bool(const std::filesystem::path& program)> startProgram;  // false: could not start
    std::function<void(const std::string& text)> showMessage;                // plain, OK only
};
AboutDesktop Desktop();

class frmAbout : public trv::forms::dialog {
    Q_OBJECT
public:
    explicit frmAbout(const VersionRecord& version, AboutDesktop desktop = Desktop(), QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    void StartSysInfo();

private:
    AboutDesktop desktop_;
};

// Shows the About box modally; it is unloaded when closed.
void ShowAbout(QWidget* parent);

}  // namespace travdesk::admin
