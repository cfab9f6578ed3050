#pragma once
// The main window's numbering commands: each dialog opens modally, only
// while the operator is still an administrator.

#include "core/main_window.h"

#include <QPointer>

#include <string>

class QWidget;


namespace travdesk {
class IDbSession;
class IPrompt;
}  // namespace travdesk

namespace travdesk::admin {

class INumberingRadio;
class ISiteSettings;
class frmNumInfoDiagnostics;

struct NumberingDialogDeps {
    IDbSession& session;
    IPrompt& prompt;
    ISiteSettings& settings;
    INumberingRadio& radio;
};

void OpenSelectNumbering(const NumberingDialogDeps& deps, QWidget* parent);

// The configuration of the numbering in use: "MPT1343" the fleet plan,
// "CORVANE" the CVN parameters; any other class opens nothing.
void OpenNumberingConfiguration(const std::string& numberingClass, const NumberingDialogDeps& deps, QWidget* parent);

// The numbering commands of one main window, and the diagnostics window it
// shows without blocking. The dependencies outlive the object.
class NumberingCommands : public IDiagnosticsView {
public:
    NumberingCommands(NumberingDialogDeps deps, QWidget* window);
    ~NumberingCommands() override;

    // The window the dialogs open over, once it exists.
    void SetWindow(QWidget* window) noexcept { window_ = window; }

    void SelectNumbering();
    void ConfigureNumbering(const std::string& numberingClass);

    // Every report of the radio's own numbering: loads the diagnostics
    // window when needed, without showing it.
    void DisplayDiags(const travnum::TOwnFleetNumbers& tDiags) override;
    void ShowDiagnostics();
    bool DiagnosticsLoaded() const noexcept { return !diagnostics_.isNull(); }
    void UnloadDiagnostics();

private:
    frmNumInfoDiagnostics& Diagnostics();

    NumberingDialogDeps deps_;
    QPointer<QWidget> window_;
    QPointer<frmNumInfoDiagnostics> diagnostics_;
};

}  // namespace travdesk::admin
