#pragma once
// The user manager: the console's operators as workgroup accounts and
// profile rows, listed, added, changed, deleted, given a new password and
// cleared of a logon mark left behind.

#include "admin/user_accounts.h"
#include "core/objects.h"
#include "forms/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <memory>

namespace travdesk::admin {

class frmUserManager : public trv::forms::dialog {
    Q_OBJECT
public:
    // Loads the dialog: every text set and the list filled with all users.
    frmUserManager(std::unique_ptr<UserAccounts> accounts, IPrompt& prompt, QWidget* parent = nullptr);

    // List panel.
    QWidget* picUserList;
    QTreeWidget* lvUsers;
    QLabel* lblLookFor;
    QLineEdit* txtLookFor;
    QPushButton* cmdFind;
    QPushButton* cmdModify;
    QPushButton* cmdNew;
    QPushButton* cmdUnlog;
    QPushButton* cmdDel;

    // Details panel.
    QWidget* picUserDetails;
    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblCallSign;
    QLineEdit* txtCallSign;
    QLabel* lblGroup;
    QComboBox* cmbGroup;
    QPushButton* cmdResetPassword;
    std::array<QLabel*, 2> lblPass;
    std::array<QLineEdit*, 2> txtPass;
    QCheckBox* chkAllowDR;
    QPushButton* cmdAddUser;
    QPushButton* cmdApply;
    QPushButton* cmdCancelUser;
    QPushButton* cmdClearUserFields;

    QStatusBar* sbStatus;

    // The stored query that fills the list (the list's tag).
    const std::string& ListQuery() const noexcept { return listQuery_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildListPanel();
    void BuildDetailsPanel();
    void ConnectCommands();
    void SwitchPanel(QWidget* hide, QWidget* show);

    void FindUsers(const QString& lookFor);
    void ChooseOrder(int column);
    bool RefillGroups();
    void ShowNewUserPanel();
    void ShowModifyUserPanel();
    void ClearUserFields();
    void ShowPasswordBoxes(bool visible);
    void EmptyPasswordBoxes();
    // The two boxes hold the same text; otherwise both are emptied and the
    // operator is told (text 2230).
    bool PasswordsAgree();

    void AddUserClicked();
    void ApplyClicked();
    void DeleteClicked();
    void ResetPasswordClicked();
    void UnlogClicked();

    void Report(const Outcome& outcome);
    void Status(std::int32_t textId);

    std::unique_ptr<UserAccounts> owned_;
    UserAccounts& accounts_;
    IPrompt& prompt_;
    std::string listQuery_ = kOrderByUser;
};

// Opens the user manager modally, when the session's user still belongs to
// "Admins" and a database is open. Shut-down may unload it while it is open.
void ShowUserManager(IDbSession& session, IPrompt& prompt, GuidMaker makeGuid, QWidget* parent);

}  // namespace travdesk::admin
