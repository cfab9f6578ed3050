/*
 * Runs the address directory dialog: a two-column list of callsigns and addresses, filtered by the
 * look-for text and sorted by one column. Open checks admin rights, loads the list and runs the
 * dialog. Buttons, double-clicks and keys add, edit or delete addresses, each through a fresh
 * frmAddressEditor whose save callback reloads the list and sets changed_. changed_ stays set
 * until CloseDirectory, which asks the main window once to reload groups and individuals and then
 * hides the dialog. The dialog filters key presses for all its children, so its shortcuts work
 * whichever control has focus.
 */
#include "admin/frm_address_manager.h"

#include "admin_texts.h"
#include "admin/address_directory.h"
#include "admin/admin_rights.h"
#include "admin/frm_address_editor.h"
#include "core/gui_goodies.h"
#include "dialog_support.h"
#include "forms/center.h"
#include "forms/unload.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {


// Header clicks on these two columns choose the sort order.
constexpr int kCallsignColumn = 0;  // key "callsign"
constexpr int kIdentColumn = 1;     // key "ident"

// The image list ilAddressTypes, by key.
QIcon AddressTypeIcon(const QStyle& style, const QString& key) {
    // An unknown key yields an empty icon.
    if (key == "individual") return style.standardIcon(QStyle::SP_ComputerIcon);
    if (key == "individual_dynamic") return style.standardIcon(QStyle::SP_DriveNetIcon);
    if (key == "talkgroup") return style.standardIcon(QStyle::SP_DirIcon);
    if (key == "talkgroup_dynamic") return style.standardIcon(QStyle::SP_DirLinkIcon);
    return {};
}

// The keypad modifier is ignored, so keypad keys count, but Shift or Alt held with Control do not.
bool Ctrl(const QKeyEvent& e) { return (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier; }

}  // namespace

frmAddressManager::frmAddressManager(const StartupState& state, IMainWindowCalls& mainWindow,
                                     FullAddressMaker makeFullAddress, QWidget* parent)
    // Fixed border, no minimise or maximise box.
    : trv::forms::dialog(parent),
      state_(state),
      session_(SessionOf(state)),
      prompt_(PromptOf(state)),
      mainWindow_(mainWindow),
      makeFullAddress_(std::move(makeFullAddress)) {
    setObjectName("frmAddressManager");
    BuildControls();
    LoadFormTexts();
    changed_ = false;
    SetFullRowSelect(*lvDir, true);
    // The list starts sorted by callsign.
    fSortByCallsign = true;
}

void frmAddressManager::BuildControls() {
    lvDir = new QTreeWidget(this);
    lvDir->setObjectName("lvDir");
    lvDir->setRootIsDecorated(false);
    lvDir->setUniformRowHeights(true);
    // Extended selection lets Delete act on several rows at once.
    lvDir->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDir->setColumnCount(2);
    lvDir->header()->setSectionsClickable(true);
    // No sort indicator is shown because the order comes from reloading the store, not from the
    // view.
    lvDir->header()->setSortIndicatorShown(false);
    lvDir->setMinimumSize(360, 260);
    lblLookFor = new QLabel(this);
    lblLookFor->setObjectName("lblLookFor");
    lblLookFor->setTextFormat(Qt::PlainText);
    txtLookFor = new QLineEdit(this);
    txtLookFor->setObjectName("txtLookFor");
    lblLookFor->setBuddy(txtLookFor);
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton(this);
    Command2->setObjectName("Command2");
    cmdEdit = new QPushButton(this);
    cmdEdit->setObjectName("cmdEdit");
    Command4 = new QPushButton(this);
    Command4->setObjectName("Command4");
    cmdClose = new QPushButton(this);
    cmdClose->setObjectName("cmdClose");

    auto* buttons = new QVBoxLayout;
    for (auto* button : {Command1, Command2, cmdEdit, Command4}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* list = new QVBoxLayout;
    list->addWidget(lvDir);
    list->addWidget(lblLookFor);
    list->addWidget(txtLookFor);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);

    set_cancel_button(cmdClose);
    // The dialog sees every key before its controls do.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    using trv::forms::connect_guarded;
    const auto report = ShownWith(prompt_);
    connect_guarded(lvDir->header(), &QHeaderView::sectionClicked, this, [this](int column) { ColumnClicked(column); },
                    report);
    connect_guarded(lvDir, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); }, report);
    connect_guarded(Command1, &QPushButton::clicked, this, [this] { AddIndividual(); }, report);
    connect_guarded(Command2, &QPushButton::clicked, this, [this] { AddTalkgroup(); }, report);
    connect_guarded(cmdEdit, &QPushButton::clicked, this, [this] { EditSelected(); }, report);
    connect_guarded(Command4, &QPushButton::clicked, this, [this] { DeleteSelectedAddresses(); }, report);
    connect_guarded(cmdClose, &QPushButton::clicked, this, [this] { CloseDirectory(); }, report);
}

void frmAddressManager::LoadFormTexts() {
    setWindowTitle(Text(txt::directory_caption));
    Command1->setText(Text(txt::directory_add_individual));
    Command2->setText(Text(txt::directory_add_talkgroup));
    cmdEdit->setText(Text(txt::directory_edit));
    Command4->setText(Text(txt::directory_delete));
    cmdClose->setText(Text(txt::directory_close));
    lvDir->setHeaderLabels({Text(txt::directory_callsign_header), Text(txt::directory_address_header)});
    lblLookFor->setText(Text(txt::directory_look_for));
}

void frmAddressManager::Open() {
    // Without admin rights nothing is loaded or shown.
    if (!ConfirmAdminRights(session_, prompt_)) return;
    ReloadDir();
    // If the dialog is already showing, Open only refreshes the list and doesn't run it again.
    if (isVisible()) return;
    adjustSize();
    trv::forms::center_on_screen(*this);
    exec();
}

// Activation only repaints; it doesn't reload the list.
void frmAddressManager::on_activate() { update(); }

void frmAddressManager::ReloadDir() {
    // The filter text is read once, so every retry uses the same text.
    const auto lookfor = txtLookFor->text().toStdString();
    // unreadable is declared outside the loop, so all retries share it.
    UnreadableRows unreadable;
    for (;;) {
        // The list is cleared on each attempt, so a retry starts empty instead of adding to the
        // rows of the failed attempt.
        lvDir->clear();
        try {
            const auto addItem = [this](const DirectoryRow& row) {
                const auto icon = Q(SmallIconKey(row));
                auto* item = new QTreeWidgetItem(lvDir, {Q(row.callsign), Q(row.IDENT)});
                item->setIcon(0, AddressTypeIcon(*style(), icon));
                // The icon key and address id stored here are read back by the editor and by the
                // delete.
                item->setData(0, kIconKeyRole, icon);
                item->setData(0, kTagRole, row.address_id);
            };
            ReadDirectory(DbOf(session_), fSortByCallsign, lookfor, addItem, unreadable);
            AutoSizeColumns(*lvDir, true);
            return;
        } catch (...) {
            // After a failure the partial rows stay, sized to fit, and the user is asked whether
            // to retry. Declining leaves that partial list.
            AutoSizeColumns(*lvDir, true);
        }
        if (!prompt_.Confirm(LoadResString(txt::directory_retry))) return;
    }
}

void frmAddressManager::ColumnClicked(int column) {
    const bool byCallsign = column == kCallsignColumn;
    // Other column indexes are ignored, as is a click on the column already sorted. For example,
    // while sorted by callsign, a click on column 1 makes byCallsign false and reloads the list
    // sorted by address.
    if (column != kCallsignColumn && column != kIdentColumn) return;
    if (byCallsign == fSortByCallsign) return;
    fSortByCallsign = byCallsign;
    ReloadDir();
}

template <class Use>
void frmAddressManager::UseEditor(Use&& use) {
    // Loaded afresh for each use; the shut-down may unload the directory, and
    // with it the editor, while the editor is open.
    QPointer<frmAddressEditor> editor = new frmAddressEditor(state_, makeFullAddress_, [this] {
        // This runs only after the editor has stored an address.
        ReloadDir();
        changed_ = true;
    }, this);
    use(*editor);
    if (editor) delete editor.data();
}

void frmAddressManager::AddIndividual() {
    UseEditor([](frmAddressEditor& editor) { editor.AddIndividual(); });
}

void frmAddressManager::AddTalkgroup() {
    UseEditor([](frmAddressEditor& editor) { editor.AddTalkgroup(); });
}

void frmAddressManager::EditSelected() {
    const auto* item = GetSelectedItem(*lvDir);
    if (!item) return;
    UseEditor([item](frmAddressEditor& editor) { editor.EditAddress(*item); });
}

void frmAddressManager::DeleteSelectedAddresses() {
    if (!IsItemSelected(*lvDir)) return;
    std::vector<DirectoryItem> collected;
    // This collects the id and callsign of every selected row, in list order.
    for (int i = 0; i < lvDir->topLevelItemCount(); ++i) {
        const auto* item = lvDir->topLevelItem(i);
        if (!item->isSelected()) continue;
        collected.push_back({static_cast<std::int32_t>(item->data(0, kTagRole).toLongLong()),
                             item->text(0).toStdString()});
    }
    // DeleteAddresses may report a change and a failure together, for example when a later
    // deletion fails after earlier ones succeed.
    const auto result = DeleteAddresses(state_, collected);
    if (result.changed) changed_ = true;
    if (result.failure) prompt_.ShowError(*result.failure);
    // The list is reloaded after any change or failure so it matches the store.
    if (result.changed || result.failure) ReloadDir();
}

void frmAddressManager::CloseDirectory() {
    if (changed_) {
        // The main window reloads once per close, however many edits were made.
        mainWindow_.ReloadGrps("");
        mainWindow_.ReloadInds(std::nullopt);
        changed_ = false;
    }
    // The dialog is hidden, not destroyed, so the same object serves the next Open.
    hide();
}

void frmAddressManager::closeEvent(QCloseEvent* event) {
    // While unloading, the close goes through; otherwise the close box only hides the dialog.
    if (trv::forms::is_unloading(*this)) {
        event->accept();
        return;
    }
    // The close box hides the dialog like Close.
    event->ignore();
    trv::attempt([this] { CloseDirectory(); }, ShownWith(prompt_));
}

bool frmAddressManager::DialogKey(const QKeyEvent& key) {
    if (Ctrl(key) && key.key() == Qt::Key_I) {
        AddIndividual();
    } else if (Ctrl(key) && key.key() == Qt::Key_G) {
        AddTalkgroup();
    } else if (Plain(key) && key.key() == Qt::Key_F5) {
        ReloadDir();
    } else {
        return false;
    }
    return true;
}

bool frmAddressManager::eventFilter(QObject* watched, QEvent* event) {
    // Every event other than a key press goes to the base filter.
    if (event->type() != QEvent::KeyPress) return trv::forms::dialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    bool handled = false;
    // If a handler throws, the failure is shown and handled stays false, so the key passes on to
    // the base filter.
    trv::attempt([&] {
        if (DialogKey(key)) {
            handled = true;
        } else if (watched == lvDir && Plain(key) && IsEnter(key)) {
            EditSelected();
            handled = true;
        } else if (watched == lvDir && Plain(key) && key.key() == Qt::Key_Delete) {
            DeleteSelectedAddresses();
            handled = true;
        } else if (watched == txtLookFor && Plain(key) && IsEnter(key)) {
            ReloadDir();
            handled = true;
        }
    }, ShownWith(prompt_));
    return handled || trv::forms::dialog::eventFilter(watched, event);
}

void frmAddressManager::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    // Keys that reach the dialog itself get the same shortcuts as keys filtered from its children.
    trv::attempt([&] { handled = DialogKey(*event); }, ShownWith(prompt_));
    if (handled) event->accept();
    else trv::forms::dialog::keyPressEvent(event);
}

}  // namespace travdesk::admin
