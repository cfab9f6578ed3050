#pragma once
// The address directory: the individuals and talkgroups the console knows
// by callsign. Loaded on first use and hidden by Close and by its close box,
// so it keeps its order and search text; the console's shut-down unloads it
// (trv::forms::unload_form).

#include "admin/main_window_calls.h"
#include "core/modmain.h"
#include "forms/dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace travdesk::admin {

class frmAddressManager : public trv::forms::dialog {
    Q_OBJECT
public:
    frmAddressManager(const StartupState& state, IMainWindowCalls& mainWindow, FullAddressMaker makeFullAddress,
                      QWidget* parent = nullptr);

    // The main window's command: refused without administrator rights,
    // otherwise the list is reloaded and the dialog shown modally.
    void Open();

    void ReloadDir();
    bool Changed() const noexcept { return changed_; }
    void SetChanged(bool changed) noexcept { changed_ = changed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void on_activate() override;

private:
    void BuildControls();
    void LoadFormTexts();
    bool DialogKey(const QKeyEvent& key);
    void ColumnClicked(int column);
    void AddIndividual();
    void AddTalkgroup();
    void EditSelected();
    void DeleteSelectedAddresses();
    void CloseDirectory();
    template <class Use>
    void UseEditor(Use&& use);

    const StartupState& state_;
    IDbSession& session_;
    IPrompt& prompt_;
    IMainWindowCalls& mainWindow_;
    FullAddressMaker makeFullAddress_;
    bool changed_ = false;
    bool fSortByCallsign = true;

    QTreeWidget* lvDir = nullptr;
    QLabel* lblLookFor = nullptr;
    QLineEdit* txtLookFor = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace travdesk::admin
