#pragma once
// The status-message code editor: the texts of codes 0 to 31 (table status)
// and the on/off-duty codes of the key/value table. Modal; each opening
// loads it afresh and Close unloads it.

#include "admin/main_window_calls.h"
#include "admin/status_codes.h"
#include "core/modmain.h"
#include "forms/dialog.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace travdesk::admin {

class frmStatusEditor : public trv::forms::dialog {
    Q_OBJECT
public:
    // beep: the desktop's beep when none is given.
    frmStatusEditor(const StartupState& state, IMainWindowCalls& mainWindow, std::function<void()> beep = {},
                    QWidget* parent = nullptr);
    ~frmStatusEditor() override;

    // The main window's command: refused without administrator rights,
    // otherwise loaded and shown modally.
    void Open();
    void Load();

    void FillStatusList();
    void EditSelectedStatus();
    void SaveStatus();
    void DeleteSelectedStatus();
    void ApplyDutyCodes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LoadFormTexts();
    void LoadChosenCode();
    void NewCode();
    void ClearEditor();

    const StartupState& state_;
    IDbSession& session_;
    IPrompt& prompt_;
    IMainWindowCalls& mainWindow_;
    std::function<void()> beep_;
    std::optional<StatusTable> table_;

    QLabel* lblList = nullptr;
    QTreeWidget* lvStati = nullptr;
    QLabel* lblCode = nullptr;
    QComboBox* cmbEditStatus = nullptr;
    QLabel* lblInDesc = nullptr;
    QLineEdit* txtEditInDesc = nullptr;
    QLabel* lblOutDesc = nullptr;
    QLineEdit* txtEditOutDesc = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* frmDutyOptions = nullptr;
    QCheckBox* chkOnOffDuty = nullptr;
    QLabel* lblOnDuty = nullptr;
    QComboBox* cmbOnDuty = nullptr;
    QLabel* lblOffDuty = nullptr;
    QComboBox* cmbOffDuty = nullptr;
    QPushButton* cmdApplyDuty = nullptr;
};

}  // namespace travdesk::admin
