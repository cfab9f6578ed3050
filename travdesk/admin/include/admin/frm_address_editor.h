#pragma once
// The modal editor of one entry of the address directory: an individual or
// a talkgroup. Loaded afresh for each use; Save and Cancel close it.

#include "admin/address_record.h"
#include "core/modmain.h"
#include "forms/dialog.h"

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

namespace travdesk::admin {

class AddressSet;

class frmAddressEditor : public trv::forms::dialog {
    Q_OBJECT
public:
    // afterSave: what the directory does once an entry is stored (its
    // reload and its change mark).
    frmAddressEditor(const StartupState& state, FullAddressMaker makeFullAddress, std::function<void()> afterSave,
                     QWidget* parent = nullptr);
    ~frmAddressEditor() override;

    // Each shows the editor modally.
    void AddIndividual();
    void AddTalkgroup();
    // li: a directory item (tag = address id, small icon key = its kind).
    void EditAddress(const QTreeWidgetItem& li);

    std::int16_t EditMode() const noexcept { return editMode_; }

private:
    void BuildControls();
    void LoadFormTexts();
    void Add(AddressKind kind);
    void OpenAddressSet(AddressKind kind);
    void EnableKeyFields(bool flag);
    void DynamicClicked(bool ticked);
    void Save();
    AddressEntry Entry() const;

    const StartupState& state_;
    IDbSession& session_;
    IPrompt& prompt_;
    FullAddressMaker makeFullAddress_;
    std::function<void()> afterSave_;
    std::unique_ptr<AddressSet> AddressSet_;
    std::int16_t editMode_ = 0;

    QLabel* lblCallsign = nullptr;
    QLineEdit* txtCallsign = nullptr;
    QLabel* lblIdent = nullptr;
    QLineEdit* txtIdent = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QCheckBox* chkDynamic = nullptr;
    QLabel* lblPos = nullptr;
    QComboBox* lsPos = nullptr;
    QLabel* lblNote = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* Command2 = nullptr;
};

}  // namespace travdesk::admin
