/*
 * Runs a modal dialog that adds or edits one address, either an individual or a talkgroup. The
 * caller runs Add or EditAddress. Each opens an AddressSet of that kind, shows only the fields
 * that kind uses, sets editMode_ and runs exec. Save reads the controls into an AddressEntry and
 * has MakeAddressFields check and complete it. It writes the trimmed or completed values back to
 * the controls, stores them through AddressSet_, closes the dialog and then calls afterSave_. If
 * the AddressSet can't be opened, the Update button is disabled, so nothing can be stored.
 */
#include "admin/frm_address_editor.h"

#include "admin_texts.h"
#include "address_set.h"
#include "core/event_store.h"
#include "dialog_support.h"
#include "forms/center.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

// This is the number of talkgroup positions in lsPos. Item i shows text editor_first_position + i,
// and a stored default_pos of 1 to 16 selects index 0 to 15.
constexpr int kPositions = 16;

// These are the most characters the callsign, address and name boxes accept.
constexpr int kMaxCallsign = 14;
constexpr int kMaxIdent = 50;
constexpr int kMaxName = 50;

}  // namespace

frmAddressEditor::frmAddressEditor(const StartupState& state, FullAddressMaker makeFullAddress,
                                   std::function<void()> afterSave, QWidget* parent)
    // Fixed border, no minimise or maximise box.
    : trv::forms::dialog(parent),
      state_(state),
      session_(SessionOf(state)),
      prompt_(PromptOf(state)),
      makeFullAddress_(std::move(makeFullAddress)),
      afterSave_(std::move(afterSave)) {
    setObjectName("frmAddressEditor");
    BuildControls();
    LoadFormTexts();
    // Selecting the first position gives Entry a current text to parse until a talkgroup's stored
    // position replaces it.
    lsPos->setCurrentIndex(0);
}

frmAddressEditor::~frmAddressEditor() = default;

void frmAddressEditor::BuildControls() {
    lblCallsign = Named(new QLabel(this), "lblCallsign");
    txtCallsign = Named(new QLineEdit(this), "txtCallsign");
    lblIdent = Named(new QLabel(this), "lblIdent");
    txtIdent = Named(new QLineEdit(this), "txtIdent");
    lblName = Named(new QLabel(this), "lblName");
    txtName = Named(new QLineEdit(this), "txtName");
    chkDynamic = Named(new QCheckBox(this), "chkDynamic");
    lblPos = Named(new QLabel(this), "lblPos");
    lsPos = Named(new QComboBox(this), "lsPos");
    lblNote = Named(new QLabel(this), "lblNote");
    txtNote = Named(new QPlainTextEdit(this), "txtNote");
    cmdUpdate = Named(new QPushButton(this), "cmdUpdate");
    Command2 = Named(new QPushButton(this), "Command2");

    txtCallsign->setMaxLength(kMaxCallsign);
    txtIdent->setMaxLength(kMaxIdent);
    txtName->setMaxLength(kMaxName);
    // Tab leaves the note box instead of inserting a tab character.
    txtNote->setTabChangesFocus(true);
    // Each label's mnemonic moves focus to its buddy field.
    for (auto [label, buddy] : {std::pair<QLabel*, QWidget*>{lblCallsign, txtCallsign}, {lblIdent, txtIdent},
                                {lblName, txtName}, {lblPos, lsPos}, {lblNote, txtNote}}) {
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(buddy);
    }

    auto* fields = new QGridLayout;
    int row = 0;
    for (auto [label, field] : {std::pair<QLabel*, QWidget*>{lblCallsign, txtCallsign}, {lblIdent, txtIdent},
                                {lblName, txtName}}) {
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row++, 1);
    }
    // The Dynamic box sits in the field column with no label beside it.
    fields->addWidget(chkDynamic, row++, 1);
    fields->addWidget(lblPos, row, 0);
    fields->addWidget(lsPos, row++, 1, Qt::AlignLeft);
    fields->addWidget(lblNote, row, 0, Qt::AlignTop);
    fields->addWidget(txtNote, row++, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The note box is about 40 average characters wide and 4 lines tall, plus 12 pixels.
    txtNote->setFixedSize(txtNote->fontMetrics().averageCharWidth() * 40, txtNote->fontMetrics().lineSpacing() * 4 + 12);

    set_default_button(cmdUpdate);
    set_cancel_button(Command2);
    using trv::forms::connect_guarded;
    // Failures thrown by the handlers connected below go to report, which is built from prompt_.
    const auto report = ShownWith(prompt_);
    connect_guarded(chkDynamic, &QCheckBox::toggled, this, [this](bool ticked) { DynamicClicked(ticked); }, report);
    connect_guarded(cmdUpdate, &QPushButton::clicked, this, [this] { Save(); }, report);
    connect_guarded(Command2, &QPushButton::clicked, this, [this] { reject(); }, report);
}

void frmAddressEditor::LoadFormTexts() {
    // Entry parses the chosen item's text as a number, so these texts must read as the position
    // numbers.
    for (int i = 0; i < kPositions; ++i) lsPos->addItem(Text(txt::editor_first_position + i));
    lblCallsign->setText(Text(txt::editor_callsign));
    lblIdent->setText(Text(txt::editor_address));
    lblName->setText(Text(txt::editor_name));
    chkDynamic->setText(Text(txt::editor_dynamic));
    lblPos->setText(Text(txt::editor_position));
    lblNote->setText(Text(txt::editor_note));
    Command2->setText(Text(txt::editor_cancel));
}

void frmAddressEditor::OpenAddressSet(AddressKind kind) {
    const bool individual = kind == AddressKind::individual;
    try {
        // If constructing the set throws, the catch resets AddressSet_ and disables Update, so
        // Save can't reach Store without a set.
        AddressSet_ = std::make_unique<AddressSet>(session_, kind);
        // The key fields start enabled. EditAddress disables them again for an address that is in
        // regrouping.
        EnableKeyFields(true);
        // The name row is shown only for individuals, and the position row only for talkgroups.
        lblName->setVisible(individual);
        txtName->setVisible(individual);
        txtName->setEnabled(individual);
        lblPos->setVisible(!individual);
        lsPos->setVisible(!individual);
        lsPos->setEnabled(!individual);
    } catch (const std::exception& e) {
        AddressSet_.reset();
        cmdUpdate->setEnabled(false);
        prompt_.ShowError(FailureDescription(e));
    }
}

void frmAddressEditor::EnableKeyFields(bool flag) {
    for (QWidget* field : std::initializer_list<QWidget*>{txtCallsign, txtIdent, chkDynamic, lsPos})
        field->setEnabled(flag);
}

void frmAddressEditor::DynamicClicked(bool ticked) {
    lblPos->setEnabled(ticked);
    // The position list follows the Dynamic tick but stays disabled while the key fields are
    // locked; txtIdent being disabled is the sign of that.
    lsPos->setEnabled(ticked && txtIdent->isEnabled());
}

void frmAddressEditor::AddIndividual() { Add(AddressKind::individual); }
void frmAddressEditor::AddTalkgroup() { Add(AddressKind::talkgroup); }

void frmAddressEditor::Add(AddressKind kind) {
    const bool individual = kind == AddressKind::individual;
    setWindowTitle(Text(individual ? txt::editor_add_individual_caption : txt::editor_add_talkgroup_caption));
    OpenAddressSet(kind);
    cmdUpdate->setText(Text(txt::editor_add));
    // editMode_ tells Save both the kind and whether to add or update.
    editMode_ = individual ? kAddIndividual : kAddTalkgroup;
    // The dialog is resized because the name or position row may have just been hidden.
    adjustSize();
    trv::forms::center_on_screen(*this);
    exec();
}

void frmAddressEditor::EditAddress(const QTreeWidgetItem& li) {
    try {
        // The title is cleared first so a failure before the kind is known doesn't leave an old
        // caption.
        setWindowTitle(QString());
        cmdUpdate->setText(Text(txt::editor_update));
        // The kind comes from the icon key stored on the list item, and the address id from its
        // tag role.
        const auto kind = KindOfIconKey(li.data(0, kIconKeyRole).toString().toStdString());
        OpenAddressSet(kind);
        editMode_ = kind == AddressKind::talkgroup ? kEditTalkgroup : kEditIndividual;
        const auto id = static_cast<std::int32_t>(li.data(0, kTagRole).toLongLong());
        if (!AddressSet_) RaisePlatformError(kErrObjectNotSet);
        // If the row has gone from the store since the list was loaded, an error is shown and the
        // dialog never opens.
        if (!AddressSet_->Find(id)) {
            prompt_.ShowError(LoadResString(txt::editor_record_gone));
            return;
        }
        // For an address in regrouping, callsign, address, Dynamic and position are locked; the
        // name and note stay editable.
        if (IsInRegrouping(state_, id)) EnableKeyFields(false);
        const auto shown = AddressSet_->Current();
        txtCallsign->setText(Q(shown.callsign));
        txtIdent->setText(Q(shown.IDENT));
        chkDynamic->setChecked(shown.dynamic);
        txtNote->setPlainText(Q(shown.note));
        if (editMode_ == kEditIndividual) {
            setWindowTitle(Text(txt::editor_edit_individual_caption));
            txtName->setText(Q(shown.Name));
        } else {
            setWindowTitle(Text(txt::editor_edit_talkgroup_caption));
            // A stored position must lie in 1 to 16; for example, 3 selects index 2. A value out
            // of range raises an error, which the catch below shows, and the dialog is not opened.
            if (shown.default_pos < 1 || shown.default_pos > kPositions) RaisePlatformError(kErrInvalidPropertyValue);
            lsPos->setCurrentIndex(shown.default_pos - 1);
        }
    } catch (const std::exception& e) {
        prompt_.ShowError(FailureDescription(e));
        return;
    }
    adjustSize();
    trv::forms::center_on_screen(*this);
    exec();
}

AddressEntry frmAddressEditor::Entry() const {
    AddressEntry entry;
    entry.callsign = txtCallsign->text().toStdString();
    entry.address = txtIdent->text().toStdString();
    entry.name = txtName->text().toStdString();
    entry.note = txtNote->toPlainText().toStdString();
    entry.dynamic = chkDynamic->isChecked();
    bool number = false;
    // The position is parsed even for individuals, where the list is hidden, so a non-numeric item
    // text makes every save fail with a type mismatch.
    entry.position = lsPos->currentText().toInt(&number);
    if (!number) RaisePlatformError(kErrTypeMismatch);
    return entry;
}

void frmAddressEditor::Save() {
    const auto entry = Entry();
    const bool individual = KindOfMode(editMode_) == AddressKind::individual;
    // The callsign box shows the trimmed callsign even when the check then refuses.
    txtCallsign->setText(Q(TrimmedBlanks(entry.callsign)));
    const auto checked = MakeAddressFields(editMode_, entry, makeFullAddress_);
    // On a refusal the dialog stays open, and focus goes to the callsign box unless the refusal
    // names the name field.
    if (const auto* refusal = std::get_if<AddressRefusal>(&checked)) {
        QLineEdit* box = txtCallsign;
        if (refusal->field == AddressRefusal::Field::name) {
            txtName->setText(Q(TrimmedBlanks(entry.name)));
            box = txtName;
        }
        prompt_.ShowError(LoadResString(refusal->text));
        box->setFocus();
        return;
    }
    const auto& fields = std::get<AddressFields>(checked);
    // The user sees the name and address as MakeAddressFields completed them; Name is read only
    // for individuals.
    if (individual) txtName->setText(Q(*fields.Name));
    txtIdent->setText(Q(fields.IDENT));
    if (!AddressSet_) RaisePlatformError(kErrObjectNotSet);
    // Store adds or updates according to editMode_. If it throws, accept and afterSave_ are
    // skipped and the dialog stays open.
    AddressSet_->Store(fields, IsAddMode(editMode_));
    // The dialog closes before afterSave_ runs, so the owner's reload follows a finished save.
    accept();
    if (afterSave_) afterSave_();
}

}  // namespace travdesk::admin
