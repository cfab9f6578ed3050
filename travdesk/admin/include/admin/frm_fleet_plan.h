#pragma once
// The MPT1343 fleet plan: the administrator types fleets in MPT1343 terms,
// the dialog stores their MPT1327 terms, and can fill an entry from the
// numbering the connected radio reports.

#include "admin/fleet_plan_rules.h"
#include "admin/fleet_plan_table.h"
#include "forms/dialog.h"

#include <memory>
#include <optional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace travdesk {
class IDbSession;
class IPrompt;
}

namespace travdesk::admin {

class INumberingRadio;

class frmFleetPlan : public trv::forms::dialog {
    Q_OBJECT
public:
    // The session's database stays open while the dialog is loaded.
    frmFleetPlan(IDbSession& session, IPrompt& prompt, INumberingRadio& radio, QWidget* parent = nullptr);
    ~frmFleetPlan() override;

    // The user's decimal separator the numeric boxes are read with.
    const std::string& DecimalPoint() const noexcept { return decimalPoint_; }

    void done(int result) override;

private:
    class NumberingListener;

    void BuildControls();
    void Connect();
    void LoadForm(IDbSession& session);
    void Unload();

    // Derivations while typing.
    void Prefix1343Changed();
    void FleetNumChanged();
    void FleetSizeChanged();

    void ShowSelected();
    void ShowDerived();
    void Save();
    void ReloadPlanList();
    void New();
    void Undo();
    void Delete();
    void Close();
    void AskUnits();
    void AskGroups();
    void AskRadio(bool units);
    void Numbering();
    void ClearPlanFields();
    void RefuseGone();

    FleetKind Kind() const;
    void SetKind(FleetKind kind);
    PlanEntryTexts Entry() const;
    bool HasSelection() const;
    void Focus(PlanFocus focus);
    void ReportFailure(const std::exception& e);
    // The table opened at load; "object not set" when it could not be opened.
    FleetPlanTable& Table();

    IPrompt& prompt_;
    INumberingRadio& radio_;
    std::string decimalPoint_;
    std::unique_ptr<FleetPlanTable> table_;
    std::unique_ptr<NumberingListener> listener_;
    std::optional<std::string> shownKey_;  // the name of the row the boxes came from
    bool fAskUnits_ = false;
    bool fAskGroups_ = false;

    QListWidget* lstPlan_ = nullptr;
    QLineEdit* txtFleetName_ = nullptr;
    QRadioButton* optInd_ = nullptr;
    QRadioButton* optGrp_ = nullptr;
    QButtonGroup* kindGroup_ = nullptr;
    QLineEdit* txtPrefix1327_ = nullptr;
    QLineEdit* txtPrefix1343_ = nullptr;
    QLineEdit* txtBaseIdent_ = nullptr;
    QLineEdit* txtFleetNum_ = nullptr;
    QLineEdit* txtMaxIdent_ = nullptr;
    QLineEdit* txtFleetSize_ = nullptr;
    QComboBox* cmbDigits_ = nullptr;
    QLineEdit* txtNotes_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdNew_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdUndo_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdAskUnitNumbering_ = nullptr;
    QPushButton* cmdAskGrpNumbering_ = nullptr;
};

// The user's decimal separator: of the first non-empty of LC_ALL, LC_NUMERIC and LANG.
std::string UserDecimalPoint();

}  // namespace travdesk::admin
