/*
 * Runs an editor for status codes and their incoming and outgoing texts, together with a frame for
 * choosing the on-duty and off-duty codes. The status texts come from a status table held in the
 * optional table_. While table_ is absent, the list, save and delete commands do nothing, but the
 * duty frame still works through the registry. Open checks admin rights, loads the texts, table
 * and duty codes, and then runs the dialog modally. Each successful save or delete rebuilds the
 * list and asks the main window to reload its statuses. Enter, Delete and Insert keys on the list
 * are handled in eventFilter.
 */
#include "admin/frm_status_editor.h"

#include "admin_texts.h"
#include "admin/admin_rights.h"
#include "core/gui_goodies.h"
#include "core/registry.h"
#include "dialog_support.h"
#include "forms/center.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {


// Plain text format keeps label texts from being read as rich text.
QLabel* PlainLabel(QWidget* parent, const char* name, QWidget* buddy) {
    auto* label = Named(new QLabel(parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

// Adds codes 0 to kStatusCodes−1 in order, so an item's index equals its code; for example, index
// 5 shows "5".
void FillCodes(QComboBox& list) {
    for (int code = 0; code < kStatusCodes; ++code) list.addItem(QString::number(code));
    list.setCurrentIndex(-1);  // nothing chosen until the editor chooses
}

// The index stands for the code, as FillCodes makes it; nullopt means no code is chosen.
std::optional<int> Chosen(const QComboBox& list) {
    if (list.currentIndex() < 0) return std::nullopt;
    return list.currentIndex();
}

}  // namespace

frmStatusEditor::frmStatusEditor(const StartupState& state, IMainWindowCalls& mainWindow, std::function<void()> beep,
                                 QWidget* parent)
    : trv::forms::dialog(parent),
      state_(state),
      session_(SessionOf(state)),
      prompt_(PromptOf(state)),
      mainWindow_(mainWindow),
      beep_(beep ? std::move(beep) : std::function<void()>([] { QApplication::beep(); })) {
    setObjectName("frmStatusEditor");
    BuildControls();
}

frmStatusEditor::~frmStatusEditor() = default;

void frmStatusEditor::BuildControls() {
    lvStati = Named(new QTreeWidget(this), "lvStati");
    lvStati->setRootIsDecorated(false);
    lvStati->setUniformRowHeights(true);
    lvStati->setColumnCount(3);
    lvStati->setMinimumSize(380, 240);
    lblList = PlainLabel(this, "lblList", lvStati);
    cmbEditStatus = Named(new QComboBox(this), "cmbEditStatus");
    lblCode = PlainLabel(this, "lblCode", cmbEditStatus);
    txtEditInDesc = Named(new QLineEdit(this), "txtEditInDesc");
    lblInDesc = PlainLabel(this, "lblInDesc", txtEditInDesc);
    txtEditOutDesc = Named(new QLineEdit(this), "txtEditOutDesc");
    lblOutDesc = PlainLabel(this, "lblOutDesc", txtEditOutDesc);
    cmdEdit = Named(new QPushButton(this), "cmdEdit");
    cmdDelete = Named(new QPushButton(this), "cmdDelete");
    cmdSet = Named(new QPushButton(this), "cmdSet");
    cmdClose = Named(new QPushButton(this), "cmdClose");
    frmDutyOptions = Named(new QGroupBox(this), "frmDutyOptions");
    chkOnOffDuty = Named(new QCheckBox(frmDutyOptions), "chkOnOffDuty");
    cmbOnDuty = Named(new QComboBox(frmDutyOptions), "cmbOnDuty");
    lblOnDuty = PlainLabel(frmDutyOptions, "lblOnDuty", cmbOnDuty);
    cmbOffDuty = Named(new QComboBox(frmDutyOptions), "cmbOffDuty");
    lblOffDuty = PlainLabel(frmDutyOptions, "lblOffDuty", cmbOffDuty);
    cmdApplyDuty = Named(new QPushButton(frmDutyOptions), "cmdApplyDuty");

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdEdit);
    listButtons->addWidget(cmdDelete);
    listButtons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(lblList);
    left->addWidget(lvStati, 1);
    left->addLayout(listButtons);

    auto* editor = new QGridLayout;
    editor->addWidget(lblCode, 0, 0);
    editor->addWidget(cmbEditStatus, 0, 1, Qt::AlignLeft);
    editor->addWidget(lblInDesc, 1, 0);
    editor->addWidget(txtEditInDesc, 1, 1);
    editor->addWidget(lblOutDesc, 2, 0);
    editor->addWidget(txtEditOutDesc, 2, 1);
    editor->addWidget(cmdSet, 3, 1, Qt::AlignRight);
    editor->setColumnStretch(1, 1);

    auto* duty = new QGridLayout(frmDutyOptions);
    duty->addWidget(chkOnOffDuty, 0, 0, 1, 2);
    duty->addWidget(lblOnDuty, 1, 0);
    duty->addWidget(cmbOnDuty, 1, 1, Qt::AlignLeft);
    duty->addWidget(lblOffDuty, 2, 0);
    duty->addWidget(cmbOffDuty, 2, 1, Qt::AlignLeft);
    duty->addWidget(cmdApplyDuty, 3, 1, Qt::AlignRight);

    auto* right = new QVBoxLayout;
    right->addLayout(editor);
    right->addWidget(frmDutyOptions);
    right->addStretch();
    right->addWidget(cmdClose, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    txtEditInDesc->setMinimumWidth(txtEditInDesc->fontMetrics().averageCharWidth() * 28);

    set_cancel_button(cmdClose);
    // Key presses on the list reach eventFilter before the list itself sees them.
    lvStati->installEventFilter(this);

    using trv::forms::connect_guarded;
    const auto report = ShownWith(prompt_);
    connect_guarded(lvStati, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // Each row stores its code in kTagRole, and that code selects the same index in the combo.
        cmbEditStatus->setCurrentIndex(item->data(0, kTagRole).toInt());
        LoadChosenCode();
    }, report);
    // activated fires only on a user's choice, not on setCurrentIndex from code.
    connect_guarded(cmbEditStatus, &QComboBox::activated, this, [this] { LoadChosenCode(); }, report);
    connect_guarded(lvStati, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelectedStatus(); }, report);
    connect_guarded(cmdEdit, &QPushButton::clicked, this, [this] { EditSelectedStatus(); }, report);
    connect_guarded(cmdDelete, &QPushButton::clicked, this, [this] { DeleteSelectedStatus(); }, report);
    connect_guarded(cmdSet, &QPushButton::clicked, this, [this] { SaveStatus(); }, report);
    connect_guarded(cmdApplyDuty, &QPushButton::clicked, this, [this] { ApplyDutyCodes(); }, report);
    connect_guarded(cmdClose, &QPushButton::clicked, this, [this] { reject(); }, report);
}

void frmStatusEditor::LoadFormTexts() {
    setWindowTitle(Text(txt::status_caption));
    cmdDelete->setText(Text(txt::status_delete));
    cmdEdit->setText(Text(txt::status_edit));
    cmdSet->setText(Text(txt::status_set));
    cmdClose->setText(Text(txt::status_close));
    frmDutyOptions->setTitle(Text(txt::status_duty_frame));
    chkOnOffDuty->setText(Text(txt::status_enabled));
    cmdApplyDuty->setText(Text(txt::status_apply));
    lblOffDuty->setText(Text(txt::status_off_duty));
    lblOnDuty->setText(Text(txt::status_on_duty));
    lvStati->setHeaderLabels({Text(txt::status_code_header), Text(txt::status_incoming_header), Text(txt::status_outgoing_header)});
    lblOutDesc->setText(Text(txt::status_out_text));
    lblInDesc->setText(Text(txt::status_in_text));
    lblCode->setText(Text(txt::status_code_label));
    lblList->setText(Text(txt::status_list_label));
}

void frmStatusEditor::Open() {
    // Without admin rights the dialog is never loaded or shown.
    if (!ConfirmAdminRights(session_, prompt_)) return;
    Load();
    adjustSize();
    trv::forms::center_on_screen(*this);
    exec();
}

void frmStatusEditor::Load() {
    LoadFormTexts();
    SetFullRowSelect(*lvStati, true);
    // The combos are cleared before they are filled, so opening the editor again adds no duplicate
    // codes.
    for (auto* list : {cmbEditStatus, cmbOnDuty, cmbOffDuty}) {
        list->clear();
        FillCodes(*list);
    }
    table_.reset();
    try {
        // If this throws, table_ stays empty, and the list and its commands do nothing for this
        // opening.
        table_.emplace(session_);
    } catch (const std::exception& e) {
        prompt_.ShowError(FailureDescription(e));  // the duty frame still works
    }
    const auto duty = ReadDutyCodes([this](const std::string& key, const std::string& defaultValue) {
        return GetRegistryValue(state_, key, defaultValue);
    });
    chkOnOffDuty->setChecked(duty.codes.enabled);
    // A missing stored code becomes index -1, so that combo shows no choice.
    cmbOnDuty->setCurrentIndex(duty.codes.onDuty.value_or(-1));
    cmbOffDuty->setCurrentIndex(duty.codes.offDuty.value_or(-1));
    if (duty.failure) {
        // The duty frame still works, so the stored value can be mended.
        table_.reset();
        prompt_.ShowError(*duty.failure);
        return;
    }
    FillStatusList();
}

void frmStatusEditor::FillStatusList() {
    // With no table, the list is left as it was rather than cleared.
    if (!table_) return;
    lvStati->clear();
    const auto icon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (const auto& line : table_->Lines()) {
        QStringList texts;
        for (const auto& t : line.texts) texts << Q(t);
        auto* item = new QTreeWidgetItem(lvStati, texts);
        item->setIcon(0, icon);
        // The code is stored on column 0; clicks and Delete read it back from there.
        item->setData(0, kTagRole, line.code);
    }
    AutoSizeColumns(*lvStati, true);
}

void frmStatusEditor::LoadChosenCode() {
    const auto code = Chosen(*cmbEditStatus);
    if (!table_ || !code) return;
    try {
        const auto texts = table_->Texts(*code);
        // An empty result for the code clears both boxes, ready for new texts.
        txtEditInDesc->setText(texts ? Q(texts->first) : QString());
        txtEditOutDesc->setText(texts ? Q(texts->second) : QString());
    } catch (...) {
        // A row that can't be read leaves the boxes as they are.
    }
}

void frmStatusEditor::EditSelectedStatus() {
    if (!IsItemSelected(*lvStati)) return;
    txtEditInDesc->setFocus();
    // Puts the cursor at the end of the incoming text without selecting it.
    txtEditInDesc->end(false);
}

// Used by the Insert key. Unlike ClearEditor, it moves the focus to the code combo so a new code
// can be chosen.
void frmStatusEditor::NewCode() {
    cmbEditStatus->setCurrentIndex(-1);
    cmbEditStatus->setFocus();
    txtEditInDesc->clear();
    txtEditOutDesc->clear();
}

void frmStatusEditor::ClearEditor() {
    cmbEditStatus->setCurrentIndex(-1);
    txtEditInDesc->clear();
    txtEditOutDesc->clear();
}

void frmStatusEditor::SaveStatus() {
    const auto code = Chosen(*cmbEditStatus);
    if (!table_ || !code) return;
    // A failure here propagates to the guarded report, and then neither the list nor the main
    // window is refreshed.
    table_->Save(*code, txtEditInDesc->text().toStdString(), txtEditOutDesc->text().toStdString());
    FillStatusList();
    mainWindow_.LoadStati();
}

void frmStatusEditor::DeleteSelectedStatus() {
    const auto* item = GetSelectedItem(*lvStati);
    if (!table_ || !item) return;
    if (!prompt_.Confirm(LoadResString(txt::status_confirm_delete))) return;
    // When Remove reports nothing removed, the list, main window and editor are left unchanged.
    if (!table_->Remove(item->data(0, kTagRole).toInt())) return;
    FillStatusList();
    mainWindow_.LoadStati();
    ClearEditor();
}

void frmStatusEditor::ApplyDutyCodes() {
    DutyCodes codes;
    codes.enabled = chkOnOffDuty->isChecked();
    codes.onDuty = Chosen(*cmbOnDuty);
    codes.offDuty = Chosen(*cmbOffDuty);
    // Each refusal moves the focus or shows an error and returns before anything is stored; only
    // ok falls through to StoreDutyCodes.
    switch (CheckDutyCodes(codes)) {
        case DutyCheck::noOnDuty:
            cmbOnDuty->setFocus();
            beep_();
            return;  // nothing is stored without both codes
        case DutyCheck::noOffDuty:
            cmbOffDuty->setFocus();
            beep_();
            return;
        // The same code chosen for both duties is refused with a message rather than a beep.
        case DutyCheck::same:
            prompt_.ShowError(LoadResString(txt::status_same_duty_codes));
            return;
        case DutyCheck::ok:
            break;
    }
    // A failure is shown after the transaction has been rolled back.
    StoreDutyCodes(state_, codes);
}

bool frmStatusEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the list are handled here; every other event goes to the base filter.
    if (watched != lvStati || event->type() != QEvent::KeyPress)
        return trv::forms::dialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // A key that Plain does not accept returns false, so the list still handles it itself.
    if (!Plain(key)) return false;
    bool handled = true;
    trv::attempt([&] {
        if (IsEnter(key)) EditSelectedStatus();
        else if (key.key() == Qt::Key_Delete) DeleteSelectedStatus();
        else if (key.key() == Qt::Key_Insert) NewCode();
        else handled = false;
    }, ShownWith(prompt_));
    return handled;
}

}  // namespace travdesk::admin
