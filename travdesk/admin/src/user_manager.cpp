/*
 * Runs a modal dialog for managing console user accounts, with a list panel that searches and
 * shows users and a details panel that adds a user or edits the selected one; SwitchPanel keeps
 * one panel visible at a time. Every button click and header click is wired through a guarded
 * connection that shares one failure report. Each change goes through a free function taking the
 * UserAccounts object and returning an Outcome; on success the list is refilled or the row is
 * patched, and a status message is shown. Each tree row keeps a profile key in its first column,
 * which later commands turn back into a profile id.
 */
#include "admin/user_manager.h"

#include "admin/admin_rights.h"
#include "admin_texts.h"
#include "core/format.h"
#include "core/gui_goodies.h"
#include "core/texts.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "password_box.h"
#include "forms/guarded.h"
#include "forms/password_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

// Column indices of lvUsers, in the same order as the five header labels set in BuildListPanel, so
// they serve directly as indices for setText and text.
enum Column : int { colUserName, colCallsign, colLogged, colMemberOf, colRegrouping };

constexpr int kMaxUserName = 40;
constexpr int kMaxCallsign = 14;
constexpr int kMaxPassword = 14;
// Role under which column 0 of each row stores the key made by UserItemKey; ApplyClicked,
// DeleteClicked and UnlogClicked read it back through ProfileIdFromKey.
constexpr int kKeyRole = Qt::UserRole;

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }
std::string Std(const QString& s) { return s.toStdString(); }

// An empty optional gives a blank cell rather than the no text. ShowModifyUserPanel and
// UnlogClicked compare cell texts with the yes and no strings, so a blank regrouping cell leaves
// the box unchecked, while a blank logged-on cell does not stop Unlog.
QString YesNo(const std::optional<bool>& flag) {
    if (!flag) return {};
    return Text(*flag ? txt::yes : txt::no);
}

// Auto-default is off, so a focused button does not become the Return target; only the button
// given to set_default_button is.
QPushButton* Button(QWidget* parent, const char* name, std::int32_t text) {
    auto* b = new QPushButton(Text(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The buddy takes focus when the label's shortcut is used, and plain text shows the resource
// string literally.
QLabel* Label(QWidget* parent, const char* name, std::int32_t text, QWidget* buddy) {
    auto* l = new QLabel(Text(text), parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setBuddy(buddy);
    return l;
}

QLineEdit* Box(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

}  // namespace

// accounts_ is bound to *owned_, so owned_ must already be initialised, which means it must be
// declared before accounts_. All later calls go through the accounts_ reference.
frmUserManager::frmUserManager(std::unique_ptr<UserAccounts> accounts, IPrompt& prompt, QWidget* parent)
    : trv::forms::dialog(parent), owned_(std::move(accounts)), accounts_(*owned_), prompt_(prompt) {
    setObjectName("frmUserManager");
    setWindowTitle(Text(txt::users_caption));
    BuildListPanel();
    BuildDetailsPanel();
    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName("sbStatus");
    sbStatus->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picUserList, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(picUserDetails, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(sbStatus);
    ConnectCommands();

    // Opens on the list panel with Find as default button, filled by a search with empty text.
    picUserDetails->hide();
    set_default_button(cmdFind);
    FindUsers({});
}

void frmUserManager::BuildListPanel() {
    picUserList = new QWidget(this);
    picUserList->setObjectName("picUserList");
    lvUsers = new QTreeWidget(picUserList);
    lvUsers->setObjectName("lvUsers");
    lvUsers->setRootIsDecorated(false);
    lvUsers->setColumnCount(5);
    lvUsers->setHeaderLabels({Text(txt::column_user_name), Text(txt::column_callsign), Text(txt::column_logged_on),
                              Text(txt::column_member_of), Text(txt::column_regrouping)});
    lvUsers->header()->setSectionsClickable(true);
    lvUsers->setMinimumSize(520, 260);
    SetFullRowSelect(*lvUsers, true);
    txtLookFor = Box(picUserList, "txtLookFor", 32767);
    lblLookFor = Label(picUserList, "lblLookFor", txt::look_for_label, txtLookFor);
    cmdFind = Button(picUserList, "cmdFind", txt::find);
    cmdModify = Button(picUserList, "cmdModify", txt::modify);
    cmdNew = Button(picUserList, "cmdNew", txt::new_user);
    cmdUnlog = Button(picUserList, "cmdUnlog", txt::unlog);
    cmdDel = Button(picUserList, "cmdDel", txt::delete_user);

    auto* grid = new QGridLayout(picUserList);
    grid->setContentsMargins(0, 0, 0, 0);
    // The tree spans rows 0 to 5 in columns 0 and 1, with the search label and box under it in row
    // 6. The five buttons stack in column 2, rows 0 to 4, and the stretch on row 5 keeps them at
    // the top.
    grid->addWidget(lvUsers, 0, 0, 6, 2);
    grid->addWidget(lblLookFor, 6, 0);
    grid->addWidget(txtLookFor, 6, 1);
    int row = 0;
    for (auto* b : {cmdFind, cmdModify, cmdNew, cmdUnlog, cmdDel}) grid->addWidget(b, row++, 2, Qt::AlignTop);
    grid->setRowStretch(5, 1);
}

void frmUserManager::BuildDetailsPanel() {
    picUserDetails = new QWidget(this);
    picUserDetails->setObjectName("picUserDetails");
    txtUserName = Box(picUserDetails, "txtUserName", kMaxUserName);
    lblUserName = Label(picUserDetails, "lblUserName", txt::user_name_label, txtUserName);
    txtCallSign = Box(picUserDetails, "txtCallSign", kMaxCallsign);
    lblCallSign = Label(picUserDetails, "lblCallSign", txt::callsign_label, txtCallSign);
    cmbGroup = new QComboBox(picUserDetails);
    cmbGroup->setObjectName("cmbGroup");
    lblGroup = Label(picUserDetails, "lblGroup", txt::member_of_label, cmbGroup);
    cmdResetPassword = Button(picUserDetails, "cmdResetPassword", txt::reset_password);
    // Index 0 holds the new password and index 1 its verification; PasswordsAgree compares the
    // two.
    const std::array<std::int32_t, 2> passLabels{txt::password_label, txt::verify_password_label};
    for (std::size_t i = 0; i < txtPass.size(); ++i) {
        txtPass[i] = Box(picUserDetails, i == 0 ? "txtPass_0" : "txtPass_1", kMaxPassword);
        trv::forms::show_as_password(*txtPass[i]);
        lblPass[i] = Label(picUserDetails, i == 0 ? "lblPass_0" : "lblPass_1", passLabels[i], txtPass[i]);
    }
    chkAllowDR = new QCheckBox(Text(txt::allow_dr), picUserDetails);
    chkAllowDR->setObjectName("chkAllowDR");
    cmdAddUser = Button(picUserDetails, "cmdAddUser", txt::add_user);
    cmdApply = Button(picUserDetails, "cmdApply", txt::apply);
    cmdCancelUser = Button(picUserDetails, "cmdCancelUser", txt::close_details);
    cmdClearUserFields = Button(picUserDetails, "cmdClearUserFields", txt::clear_fields);

    auto* grid = new QGridLayout(picUserDetails);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lblUserName, 0, 0);
    grid->addWidget(txtUserName, 0, 1, 1, 2);
    grid->addWidget(lblCallSign, 1, 0);
    grid->addWidget(txtCallSign, 1, 1, 1, 2);
    grid->addWidget(lblGroup, 2, 0);
    grid->addWidget(cmbGroup, 2, 1);
    grid->addWidget(cmdResetPassword, 2, 2);
    grid->addWidget(lblPass[0], 3, 0);
    grid->addWidget(txtPass[0], 3, 1, 1, 2);
    grid->addWidget(lblPass[1], 4, 0);
    grid->addWidget(txtPass[1], 4, 1, 1, 2);
    grid->addWidget(chkAllowDR, 5, 1, 1, 2);
    // Apply takes Add's place: only one of them is ever shown.
    grid->addWidget(cmdAddUser, 0, 3);
    grid->addWidget(cmdApply, 0, 3);
    grid->addWidget(cmdCancelUser, 1, 3);
    grid->addWidget(cmdClearUserFields, 2, 3);
    grid->setColumnMinimumWidth(1, 200);
}

void frmUserManager::ConnectCommands() {
    // Every failure of this dialog is the prompt's critical error.
    const trv::failure_report report = [this](const std::string& d) { prompt_.ShowCriticalError(d); };
    // Each pair binds a button to its handler; the loop below connects all of them with the same
    // report.
    const std::pair<QPushButton*, std::function<void()>> commands[] = {
        {cmdFind, [this] { FindUsers(txtLookFor->text()); }},
        {cmdNew, [this] { ShowNewUserPanel(); }},
        {cmdModify,
         [this] {
             // Modify does nothing without a selection; ShowModifyUserPanel checks again itself.
             if (GetSelectedItem(*lvUsers)) ShowModifyUserPanel();
         }},
        {cmdAddUser, [this] { AddUserClicked(); }},
        {cmdApply, [this] { ApplyClicked(); }},
        {cmdDel, [this] { DeleteClicked(); }},
        {cmdResetPassword, [this] { ResetPasswordClicked(); }},
        {cmdUnlog, [this] { UnlogClicked(); }},
        {cmdClearUserFields, [this] { ClearUserFields(); }},
        {cmdCancelUser,
         [this] {
             // Leaving the details panel drops any typed password before the list returns.
             EmptyPasswordBoxes();
             SwitchPanel(picUserDetails, picUserList);
         }},
    };
    for (const auto& [button, run] : commands)
        trv::forms::connect_guarded(button, &QPushButton::clicked, this, run, report);
    // Header clicks reorder the list; ChooseOrder ignores every column except user name and
    // callsign.
    trv::forms::connect_guarded(lvUsers->header(), &QHeaderView::sectionClicked, this,
                                [this](int column) { ChooseOrder(column); }, report);
}

// Escape closes the whole dialog only while the list panel shows and no Shift, Control or Alt is
// held. On the details panel the key goes to the base dialog, where SwitchPanel has made Close
// details the cancel button.
void frmUserManager::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && picUserList->isVisible() &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        reject();
        return;
    }
    trv::forms::dialog::keyPressEvent(event);
}

// Default and cancel buttons follow the panel being shown. The list gets Find as default and no
// cancel button; the details panel gets no default and Close details as cancel. adjustSize refits
// the dialog to the visible panel.
void frmUserManager::SwitchPanel(QWidget* hide, QWidget* show) {
    hide->hide();
    show->show();
    const bool details = show == picUserDetails;
    set_default_button(details ? nullptr : cmdFind);
    set_cancel_button(details ? cmdCancelUser : nullptr);
    adjustSize();
}

void frmUserManager::FindUsers(const QString& lookFor) {
    // The tree is cleared before the query, so a failing query leaves it empty and the status bar
    // unchanged.
    lvUsers->clear();
    std::vector<UserRow> rows;
    try {
        // listQuery_ carries the order last chosen in ChooseOrder.
        rows = accounts_.FindUsers(listQuery_, Std(lookFor));
    } catch (const std::exception& e) {
        prompt_.ShowCriticalError(FailureDescription(e));
        return;
    }
    const auto icon = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    for (const auto& row : rows) {
        auto* item = new QTreeWidgetItem(lvUsers);
        item->setData(colUserName, kKeyRole, QString::fromStdString(UserItemKey(row.profileId)));
        item->setText(colUserName, QString::fromStdString(row.userName));
        item->setIcon(colUserName, icon);
        // A user without a callsign shows an empty cell.
        item->setText(colCallsign, QString::fromStdString(row.callsign.value_or("")));
        item->setText(colLogged, YesNo(row.loggedOn));
        item->setText(colMemberOf, QString::fromStdString(row.memberOf));
        item->setText(colRegrouping, YesNo(row.allowDr));
    }
    // The status text is the users_found string formatted with the number of rows returned.
    sbStatus->showMessage(QString::fromStdString(FormatMsg(LoadResString(txt::users_found), {rows.size()})));
    AutoSizeColumns(*lvUsers, true);
}

// Unknown columns return before refetching, so they change neither the order nor the list. A known
// column requeries with the current search text.
void frmUserManager::ChooseOrder(int column) {
    if (column == colUserName)
        listQuery_ = kOrderByUser;
    else if (column == colCallsign)
        listQuery_ = kOrderByCallsign;
    else
        return;
    FindUsers(txtLookFor->text());
}

// Returns false after reporting a failure, and both panel openers then stay on the list. The combo
// is cleared first, so it stays empty after a failure.
bool frmUserManager::RefillGroups() {
    cmbGroup->clear();
    try {
        for (const auto& group : accounts_.Groups()) cmbGroup->addItem(QString::fromStdString(group));
        return true;
    } catch (const std::exception& e) {
        prompt_.ShowCriticalError(FailureDescription(e));
        return false;
    }
}

void frmUserManager::ClearUserFields() {
    txtUserName->clear();
    txtCallSign->clear();
    EmptyPasswordBoxes();
    // Index -1 leaves no group selected, so currentText is empty until one is chosen.
    cmbGroup->setCurrentIndex(-1);
    chkAllowDR->setChecked(false);
}

void frmUserManager::ShowPasswordBoxes(bool visible) {
    for (std::size_t i = 0; i < txtPass.size(); ++i) {
        lblPass[i]->setVisible(visible);
        txtPass[i]->setVisible(visible);
    }
}

void frmUserManager::EmptyPasswordBoxes() {
    for (auto* box : txtPass) box->clear();
}

// New-user mode shows Add, Clear fields and the password boxes, hides Apply and Reset password,
// and makes the name editable.
void frmUserManager::ShowNewUserPanel() {
    if (!RefillGroups()) return;
    ClearUserFields();
    cmdAddUser->show();
    cmdClearUserFields->show();
    cmdApply->hide();
    cmdResetPassword->hide();
    ShowPasswordBoxes(true);
    txtUserName->setReadOnly(false);
    SwitchPanel(picUserList, picUserDetails);
    txtUserName->setFocus();
}

// Fields come from the selected row's cell texts, not from the account store. If the row's group
// is missing from the refreshed list, findText gives -1 and no group is selected.
void frmUserManager::ShowModifyUserPanel() {
    auto* item = GetSelectedItem(*lvUsers);
    if (!item || !RefillGroups()) return;
    txtUserName->setText(item->text(colUserName));
    txtCallSign->setText(item->text(colCallsign));
    cmbGroup->setCurrentIndex(cmbGroup->findText(item->text(colMemberOf), Qt::MatchExactly | Qt::MatchCaseSensitive));
    chkAllowDR->setChecked(item->text(colRegrouping) == Text(txt::yes));
    EmptyPasswordBoxes();
    cmdApply->show();
    cmdResetPassword->show();
    cmdClearUserFields->hide();
    cmdAddUser->hide();
    // Reset shows the boxes when the administrator asks for a new password.
    ShowPasswordBoxes(false);
    // The name is read-only because ApplyClicked takes the name from the row, not from this box.
    txtUserName->setReadOnly(true);
    SwitchPanel(picUserList, picUserDetails);
    txtCallSign->setFocus();
}

// On a mismatch both boxes are emptied, so both must be typed again.
bool frmUserManager::PasswordsAgree() {
    if (txtPass[0]->text() == txtPass[1]->text()) return true;
    EmptyPasswordBoxes();
    prompt_.ShowError(LoadResString(txt::passwords_differ));
    txtPass[0]->setFocus();
    return false;
}

// Only a failed outcome shows a message; a not-done outcome of any other kind returns silently.
void frmUserManager::Report(const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::failed) prompt_.ShowCriticalError(outcome.error);
}

void frmUserManager::Status(std::int32_t textId) { sbStatus->showMessage(Text(textId)); }

void frmUserManager::AddUserClicked() {
    if (!PasswordsAgree()) return;
    Outcome outcome;
    {
        // The password is read in this inner scope, so PasswordText lives only while AddUser runs.
        const PasswordText password(*txtPass[0]);
        outcome = AddUser(accounts_, {Std(txtUserName->text()), Std(txtCallSign->text()), Std(cmbGroup->currentText()),
                                      chkAllowDR->isChecked(), password.view()});
    }
    // On failure the details panel stays open with the entered fields, ready for another try.
    if (!outcome.done()) return Report(outcome);
    // The list is refilled with an empty search, whatever txtLookFor holds.
    FindUsers({});
    Status(txt::user_added);
    ClearUserFields();
    SwitchPanel(picUserDetails, picUserList);
}

void frmUserManager::ApplyClicked() {
    auto* item = GetSelectedItem(*lvUsers);
    if (!item) return;
    // UserChange carries the profile id, the name and group as the row shows them, then the chosen
    // group, the callsign and the regrouping flag, so the old and new groups are both passed.
    const UserChange change{ProfileIdFromKey(Std(item->data(colUserName, kKeyRole).toString())),
                            Std(item->text(colUserName)),
                            Std(item->text(colMemberOf)),
                            Std(cmbGroup->currentText()),
                            Std(txtCallSign->text()),
                            chkAllowDR->isChecked()};
    const auto outcome = ApplyUser(accounts_, change);
    if (!outcome.done()) return Report(outcome);
    FindUsers({});
    Status(txt::user_updated);
    EmptyPasswordBoxes();
    SwitchPanel(picUserDetails, picUserList);
}

void frmUserManager::DeleteClicked() {
    auto* item = GetSelectedItem(*lvUsers);
    if (!item) return;
    if (!prompt_.CriticalConfirm(LoadResString(txt::confirm_delete_user))) return;
    const auto outcome =
        DeleteUser(accounts_, ProfileIdFromKey(Std(item->data(colUserName, kKeyRole).toString())), Std(item->text(colUserName)));
    if (!outcome.done()) return Report(outcome);
    // Only the tree item is removed; the list is not requeried.
    delete item;
    Status(txt::user_deleted);
}

// Works in two steps. The first click, while the boxes are hidden, only reveals them. The next
// click checks that the entries match, asks for confirmation, then resets. The boxes are emptied
// whatever the outcome; on success they hide again, so the following click starts over.
void frmUserManager::ResetPasswordClicked() {
    auto* item = GetSelectedItem(*lvUsers);
    if (!item) return;
    if (txtPass[0]->isHidden()) {  // first the new password, typed twice
        EmptyPasswordBoxes();
        ShowPasswordBoxes(true);
        txtPass[0]->setFocus();
        return;
    }
    if (!PasswordsAgree()) return;
    if (!prompt_.CriticalConfirm(LoadResString(txt::confirm_reset_password))) return;
    Outcome outcome;
    {
        const PasswordText password(*txtPass[0]);
        // The reset is keyed by the row's user name, not by its profile id.
        outcome = ResetPassword(accounts_, Std(item->text(colUserName)), password.view());
    }
    EmptyPasswordBoxes();
    if (!outcome.done()) {
        Report(outcome);
        txtPass[0]->setFocus();
        return;
    }
    ShowPasswordBoxes(false);
    prompt_.Inform(LoadResString(txt::password_reset));
    Status(txt::password_reset);
}

// Does nothing for a row already shown as not logged on. On success only that cell is patched,
// with no requery.
void frmUserManager::UnlogClicked() {
    auto* item = GetSelectedItem(*lvUsers);
    if (!item || item->text(colLogged) == Text(txt::no)) return;
    if (!prompt_.CriticalConfirm(LoadResString(txt::confirm_unlog))) return;
    const auto outcome = UnlogUser(accounts_, ProfileIdFromKey(Std(item->data(colUserName, kKeyRole).toString())));
    if (!outcome.done()) return Report(outcome);
    item->setText(colLogged, Text(txt::no));
    Status(txt::user_unlogged);
}

void ShowUserManager(IDbSession& session, IPrompt& prompt, GuidMaker makeGuid, QWidget* parent) {
    // Returns without a dialog unless admin rights are confirmed and the session has both a
    // workspace and a database.
    if (!ConfirmAdminRights(session, prompt)) return;
    if (!session.Ws() || !session.Db()) return;
    // Owned by Qt from here: shut-down's unload of the form deletes it, else its close does.
    auto* dialog = new frmUserManager(std::make_unique<UserAccounts>(session, std::move(makeGuid)), prompt, parent);
    // With WA_DeleteOnClose the dialog deletes itself once exec returns and it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

}  // namespace travdesk::admin
