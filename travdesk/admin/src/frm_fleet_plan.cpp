/*
 * Runs a dialog for keeping a table of fleet plan entries: a list of stored names, fields for one
 * entry, and command buttons. Each typed box (prefix 1343, fleet number, fleet size) derives a
 * read-only box (prefix 1327, base ident, max ident) as it changes, and ShowDerived works the
 * other way when a stored entry is loaded. shownKey_ holds the name of the entry last loaded from
 * the table; Save and Delete act on that name, and RefuseGone handles an entry that no longer
 * exists. The constructor builds the widgets, connects the handlers, opens the table and registers
 * a listener with the radio's Map27 control. Unload, reached from done or the destructor, undoes
 * those last two steps. AskUnits and AskGroups mark a request as pending and query the radio, and
 * the radio's Numbering event then fills a new entry from its values.
 */
#include "admin/frm_fleet_plan.h"

#include "admin/numbering_ports.h"
#include "agent/map27_control.h"
#include "core/format.h"
#include "core/objects.h"
#include "forms/center.h"
#include "forms/guarded.h"
#include "admin_texts.h"
#include "numbering_forms.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

// Indexes into cmbDigits_, matching the order in which BuildControls adds the two items.
constexpr int kTwoDigits = 0;
constexpr int kThreeDigits = 1;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// Checks LC_ALL, LC_NUMERIC and LANG in that order, and the first one that is set and not empty
// names the QLocale whose decimal point is used. For example, LANG=de_DE with the other two unset
// gives ",". With none of them set, the result is ".".
std::string UserDecimalPoint() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name != nullptr && *name != '\0') return QLocale(QString::fromLocal8Bit(name)).decimalPoint().toStdString();
    }
    return ".";
}

// The dialog's own reference to the radio control's Numbering event.
class frmFleetPlan::NumberingListener : public Map27EventSink {
public:
    // The form must outlive the listener; Unload removes and destroys the listener before the form
    // goes away.
    explicit NumberingListener(frmFleetPlan& form) : form_(form) {}
    // Called by the radio control. The form's Numbering runs through trv::attempt, whose second
    // callable shows a failure's description as a critical error.
    void Numbering() override {
        trv::attempt([this] { form_.Numbering(); },
                     [this](const std::string& d) { form_.prompt_.ShowCriticalError(d); });
    }

private:
    frmFleetPlan& form_;
};

// decimalPoint_ is read once, so every derivation in one dialog uses the same separator. The
// widgets must exist before Connect wires them and before LoadForm fills the list.
frmFleetPlan::frmFleetPlan(IDbSession& session, IPrompt& prompt, INumberingRadio& radio, QWidget* parent)
    : trv::forms::dialog(parent),
      prompt_(prompt),
      radio_(radio),
      decimalPoint_(UserDecimalPoint()) {
    BuildControls();
    Connect();
    LoadForm(session);
}

// Unload checks listener_ and table_ before acting, so calling it here after done has already run
// does nothing more.
frmFleetPlan::~frmFleetPlan() { Unload(); }

void frmFleetPlan::BuildControls() {
    setObjectName("frmFleetPlan");
    setWindowTitle(QText(txt::plan_caption));
    // Locked boxes are read-only and painted with the window colour as their base, because they
    // are only filled by derivation from the typed boxes.
    const auto box = [this](const char* name, bool locked) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        if (locked) {
            b->setReadOnly(true);
            auto greyed = b->palette();
            greyed.setColor(QPalette::Base, greyed.color(QPalette::Window));
            b->setPalette(greyed);
        }
        return b;
    };
    const auto button = [this](const char* name, std::int32_t caption) {
        auto* b = new QPushButton(QText(caption), this);
        b->setObjectName(name);
        return b;
    };
    const auto label = [this](std::int32_t caption, QWidget* buddy) {
        auto* l = new QLabel(QText(caption), this);
        l->setBuddy(buddy);
        return l;
    };

    lstPlan_ = new QListWidget(this);
    lstPlan_->setObjectName("lstPlan");
    txtFleetName_ = box("txtFleetName", false);
    optInd_ = new QRadioButton(QText(txt::plan_units), this);
    optInd_->setObjectName("optInd");
    optGrp_ = new QRadioButton(QText(txt::plan_groups), this);
    optGrp_->setObjectName("optGrp");
    // The group makes the two kind buttons exclusive; ClearPlanFields lifts this for a moment so
    // that both can be unchecked.
    kindGroup_ = new QButtonGroup(this);
    kindGroup_->addButton(optInd_);
    kindGroup_->addButton(optGrp_);
    txtPrefix1327_ = box("txtPrefix1327", true);
    txtPrefix1343_ = box("txtPrefix1343", false);
    txtBaseIdent_ = box("txtBaseIdent", true);
    txtFleetNum_ = box("txtFleetNum", false);
    txtMaxIdent_ = box("txtMaxIdent", true);
    txtFleetSize_ = box("txtFleetSize", false);
    for (auto* numeric : {txtPrefix1327_, txtPrefix1343_, txtBaseIdent_, txtFleetNum_, txtMaxIdent_, txtFleetSize_})
        numeric->setAlignment(Qt::AlignCenter);
    cmbDigits_ = new QComboBox(this);
    cmbDigits_->setObjectName("cmbDigits");
    cmbDigits_->addItem(QText(txt::plan_two_digits));
    cmbDigits_->addItem(QText(txt::plan_three_digits));
    // Index -1 means no choice, and Entry then leaves digitsIndex unset.
    cmbDigits_->setCurrentIndex(-1);
    txtNotes_ = box("txtNotes", false);
    cmdClose_ = button("cmdClose", txt::plan_close);
    cmdNew_ = button("cmdNew", txt::plan_new);
    cmdSave_ = button("cmdSave", txt::plan_save);
    cmdUndo_ = button("cmdUndo", txt::plan_undo);
    cmdDelete_ = button("cmdDelete", txt::plan_delete);
    cmdAskUnitNumbering_ = button("cmdAskUnitNumbering", txt::plan_ask_units);
    cmdAskGrpNumbering_ = button("cmdAskGrpNumbering", txt::plan_ask_groups);

    auto* fields = new QGridLayout;
    fields->addWidget(label(txt::plan_fleet_name, txtFleetName_), 0, 0);
    fields->addWidget(txtFleetName_, 0, 1, 1, 3);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(optInd_);
    kinds->addWidget(optGrp_);
    kinds->addStretch();
    fields->addWidget(label(txt::plan_fleet_type, optInd_), 1, 0);
    fields->addLayout(kinds, 1, 1, 1, 3);
    // Each locked box is paired with the typed box that derives it. The loop places pair r on grid
    // row r+2, locked in columns 0–1 and typed in columns 2–3. For example, r=0 puts prefix 1327
    // and prefix 1343 side by side on row 2.
    const std::pair<QLineEdit*, std::int32_t> locked[] = {
        {txtPrefix1327_, txt::plan_prefix1327}, {txtBaseIdent_, txt::plan_base_ident}, {txtMaxIdent_, txt::plan_max_ident}};
    const std::pair<QLineEdit*, std::int32_t> typed[] = {
        {txtPrefix1343_, txt::plan_prefix1343}, {txtFleetNum_, txt::plan_fleet_number}, {txtFleetSize_, txt::plan_fleet_size}};
    for (int row = 0; row < 3; ++row) {
        fields->addWidget(label(locked[row].second, locked[row].first), row + 2, 0);
        fields->addWidget(locked[row].first, row + 2, 1);
        fields->addWidget(label(typed[row].second, typed[row].first), row + 2, 2);
        fields->addWidget(typed[row].first, row + 2, 3);
    }
    fields->addWidget(label(txt::plan_digits, cmbDigits_), 5, 0);
    fields->addWidget(cmbDigits_, 5, 1);
    fields->addWidget(label(txt::plan_comments, txtNotes_), 6, 0);
    fields->addWidget(txtNotes_, 6, 1, 1, 3);
    // The stretch on the empty row 7 keeps rows 0–6 packed at the top.
    fields->setRowStretch(7, 1);

    auto* commands = new QVBoxLayout;
    for (auto* b : {cmdClose_, cmdNew_, cmdSave_, cmdUndo_, cmdDelete_}) commands->addWidget(b);
    commands->addStretch();
    auto* asks = new QHBoxLayout;
    asks->addWidget(cmdAskUnitNumbering_);
    asks->addWidget(cmdAskGrpNumbering_);
    asks->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(lstPlan_);
    top->addLayout(fields, 1);
    top->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(asks);
    // Widths are given in average character widths: 24 for the list and 9 for each numeric box.
    lstPlan_->setFixedWidth(fontMetrics().averageCharWidth() * 24);
    for (auto* numeric : {txtPrefix1327_, txtPrefix1343_, txtBaseIdent_, txtFleetNum_, txtMaxIdent_, txtFleetSize_})
        numeric->setFixedWidth(fontMetrics().averageCharWidth() * 9);

    SetTabOrder({lstPlan_, txtFleetName_, optInd_, optGrp_, txtPrefix1327_, txtPrefix1343_, txtBaseIdent_,
                 txtFleetNum_, txtMaxIdent_, txtFleetSize_, cmbDigits_, txtNotes_, cmdClose_, cmdNew_, cmdSave_,
                 cmdUndo_, cmdDelete_, cmdAskUnitNumbering_, cmdAskGrpNumbering_});
    set_cancel_button(cmdClose_);
}

void frmFleetPlan::Connect() {
    // Every failure of a handler is shown with its own description.
    const trv::failure_report report = [this](const std::string& d) { prompt_.ShowCriticalError(d); };
    // Wraps a member-function pointer in a guarded connection, so each handler below shares the
    // same failure report.
    const auto on = [this, &report](auto* sender, auto signal, void (frmFleetPlan::*handler)()) {
        trv::forms::connect_guarded(sender, signal, this, [this, handler] { (this->*handler)(); }, report);
    };
    // textChanged also fires on setText, so filling a typed box from code runs its derivation just
    // as typing does.
    on(txtPrefix1343_, &QLineEdit::textChanged, &frmFleetPlan::Prefix1343Changed);
    on(txtFleetNum_, &QLineEdit::textChanged, &frmFleetPlan::FleetNumChanged);
    on(txtFleetSize_, &QLineEdit::textChanged, &frmFleetPlan::FleetSizeChanged);
    on(lstPlan_, &QListWidget::itemSelectionChanged, &frmFleetPlan::ShowSelected);
    on(cmdSave_, &QPushButton::clicked, &frmFleetPlan::Save);
    on(cmdNew_, &QPushButton::clicked, &frmFleetPlan::New);
    on(cmdUndo_, &QPushButton::clicked, &frmFleetPlan::Undo);
    on(cmdDelete_, &QPushButton::clicked, &frmFleetPlan::Delete);
    on(cmdClose_, &QPushButton::clicked, &frmFleetPlan::Close);
    on(cmdAskUnitNumbering_, &QPushButton::clicked, &frmFleetPlan::AskUnits);
    on(cmdAskGrpNumbering_, &QPushButton::clicked, &frmFleetPlan::AskGroups);
}

// The listener is registered before the table is opened, so radio answers still reach the form
// when the table fails to open.
void frmFleetPlan::LoadForm(IDbSession& session) {
    fAskUnits_ = fAskGroups_ = false;
    listener_ = std::make_unique<NumberingListener>(*this);
    radio_.Map27Control().AddListener(listener_.get());
    trv::forms::center_on_screen(*this);
    cmdDelete_->setEnabled(false);  // until an entry is shown
    try {
        // If this throws, table_ stays null and every later Table() call raises kErrObjectNotSet.
        table_ = std::make_unique<FleetPlanTable>(session);
    } catch (const std::exception& e) {
        ReportFailure(e);  // the list stays empty, and each command that needs the table says so
        return;
    }
    ReloadPlanList();
}

void frmFleetPlan::Unload() {
    fAskUnits_ = fAskGroups_ = false;  // a pending request is forgotten
    if (listener_) {
        // The listener is removed before it is destroyed, so the radio control keeps no pointer to
        // a deleted sink.
        radio_.Map27Control().RemoveListener(listener_.get());
        listener_.reset();
    }
    if (!table_) return;
    try {
        // A failure to close is reported, but table_ is released all the same.
        table_->Close();
    } catch (const std::exception& e) {
        ReportFailure(e);
    }
    table_.reset();
}

void frmFleetPlan::done(int result) {
    // Unload runs first, so the closed dialog no longer receives Numbering events or holds the
    // table.
    Unload();
    trv::forms::dialog::done(result);
}

void frmFleetPlan::ReportFailure(const std::exception& e) { prompt_.ShowCriticalError(FailureDescription(e)); }

FleetPlanTable& frmFleetPlan::Table() {
    // Handlers reach this through connect_guarded, so the raised error is shown by their report.
    if (!table_) RaisePlatformError(kErrObjectNotSet);
    return *table_;
}

// --- derivations ---

void frmFleetPlan::Prefix1343Changed() { txtPrefix1327_->setText(Q(DerivedPrefix1327(S(txtPrefix1343_), decimalPoint_))); }

// Derives the read-only base ident from the typed fleet number.
void frmFleetPlan::FleetNumChanged() { txtBaseIdent_->setText(Q(DerivedBaseIdent(S(txtFleetNum_), decimalPoint_))); }

void frmFleetPlan::FleetSizeChanged() {
    // Reads txtBaseIdent_, so it depends on FleetNumChanged having run first. Only the results
    // that are present are written. threeDigits can switch the combo to three digits, but never
    // back to two.
    const auto d = DeriveFromSize(S(txtFleetSize_), S(txtBaseIdent_), Kind(), decimalPoint_);
    if (d.maxIdent) txtMaxIdent_->setText(Q(*d.maxIdent));
    if (d.threeDigits) cmbDigits_->setCurrentIndex(kThreeDigits);
}

// Filling a typed box derives its locked box even when the text stays the
// same, as typing it would.
void frmFleetPlan::ShowDerived() {
    // If the text is empty, the box is left alone. If the box already holds the text, setText
    // would emit no textChanged, so the derivation is called directly.
    const auto fill = [this](QLineEdit* box, const std::optional<std::string>& text, void (frmFleetPlan::*derive)()) {
        if (!text) return;
        if (box->text() == Q(*text))
            (this->*derive)();
        else
            box->setText(Q(*text));
    };
    // The order matters: ShownFleetSize reads the base ident only after the fleet number fill has
    // derived it again.
    fill(txtPrefix1343_, ShownPrefix1343(S(txtPrefix1327_), decimalPoint_), &frmFleetPlan::Prefix1343Changed);
    fill(txtFleetNum_, ShownFleetNumber(S(txtBaseIdent_), decimalPoint_), &frmFleetPlan::FleetNumChanged);
    fill(txtFleetSize_, ShownFleetSize(S(txtMaxIdent_), S(txtBaseIdent_), decimalPoint_),
         &frmFleetPlan::FleetSizeChanged);
}

// --- the entry shown ---

bool frmFleetPlan::HasSelection() const { return !lstPlan_->selectedItems().isEmpty(); }

// Returns none while neither button is checked, as after ClearPlanFields.
FleetKind frmFleetPlan::Kind() const {
    if (optInd_->isChecked()) return FleetKind::units;
    if (optGrp_->isChecked()) return FleetKind::groups;
    return FleetKind::none;
}

// A kind of none leaves both buttons as they are.
void frmFleetPlan::SetKind(FleetKind kind) {
    if (kind == FleetKind::units) optInd_->setChecked(true);
    if (kind == FleetKind::groups) optGrp_->setChecked(true);
}

// Uses the first selected name. Only the stored read-only fields are filled directly; ShowDerived
// then fills the typed boxes from them.
void frmFleetPlan::ShowSelected() {
    if (!HasSelection()) return;
    const auto name = lstPlan_->selectedItems().front()->text().toStdString();
    // When the entry is missing, the fields keep whatever they showed and shownKey_ is cleared, so
    // a later Save or Delete gives RefuseGone.
    const auto entry = Table().Find(name);
    if (!entry) {
        shownKey_.reset();  // removed meanwhile: nothing here may be changed in its name
        return;
    }
    shownKey_ = entry->name;
    SetKind(entry->kind);
    txtFleetName_->setText(Q(entry->name));
    txtPrefix1327_->setText(Q(entry->prefix));
    txtBaseIdent_->setText(Q(entry->baseIdent));
    txtMaxIdent_->setText(Q(entry->maxIdent));
    cmbDigits_->setCurrentIndex(entry->digitsIndex);
    txtNotes_->setText(Q(entry->notes));
    ShowDerived();
    cmdDelete_->setEnabled(true);
}

// Gathers the raw texts of every field without checking them; CheckPlanEntry does the checking in
// Save.
PlanEntryTexts frmFleetPlan::Entry() const {
    PlanEntryTexts e;
    e.name = S(txtFleetName_);
    e.kind = Kind();
    e.prefix1327 = S(txtPrefix1327_);
    e.baseIdent = S(txtBaseIdent_);
    e.maxIdent = S(txtMaxIdent_);
    e.prefix1343 = S(txtPrefix1343_);
    e.fleetNumber = S(txtFleetNum_);
    e.fleetSize = S(txtFleetSize_);
    if (cmbDigits_->currentIndex() >= 0) e.digitsIndex = cmbDigits_->currentIndex();
    e.notes = S(txtNotes_);
    return e;
}

void frmFleetPlan::Focus(PlanFocus focus) {
    switch (focus) {
        case PlanFocus::name: txtFleetName_->setFocus(); break;
        case PlanFocus::prefix1343: txtPrefix1343_->setFocus(); break;
        case PlanFocus::fleetNumber: txtFleetNum_->setFocus(); break;
        case PlanFocus::fleetSize: txtFleetSize_->setFocus(); break;
        case PlanFocus::digits: cmbDigits_->setFocus(); break;
        case PlanFocus::unchanged: break;
    }
}

// --- commands ---

void frmFleetPlan::Save() {
    // A refusal names both a message and the field to focus. Nothing is stored in that case.
    const auto entry = Entry();
    if (const auto refusal = CheckPlanEntry(entry, decimalPoint_)) {
        prompt_.ShowError(LoadResString(refusal->text));
        Focus(refusal->focus);
        return;
    }
    auto& table = Table();
    const auto values = PlanValues(entry, decimalPoint_);
    // With no selection the entry is new and is added. With a selection, the stored entry named by
    // shownKey_ is updated, and a missing key or a failed Update counts as gone.
    if (!HasSelection()) {
        table.Add(values);
    } else if (!shownKey_ || !table.Update(*shownKey_, values)) {
        RefuseGone();
        return;
    }
    // Reloading clears the selection and shownKey_, so the cleared fields then stand for a new
    // entry.
    ReloadPlanList();
    ClearPlanFields();
    lstPlan_->setFocus();
}

// The entry selected was removed by another console: what is typed stays,
// and saving it again adds it anew.
void frmFleetPlan::RefuseGone() {
    // ReloadPlanList clears both the selection and shownKey_, which sends the next Save to the Add
    // branch.
    prompt_.ShowError(LoadResString(txt::fleet_entry_gone));
    ReloadPlanList();
}

void frmFleetPlan::ReloadPlanList() {
    // The list is about to lose its selection, so Delete is disabled and the shown key forgotten
    // first.
    cmdDelete_->setEnabled(false);
    shownKey_.reset();
    lstPlan_->clear();
    try {
        // Names are added one by one, so a failure partway leaves only those read before it.
        for (const auto& name : Table().Names()) lstPlan_->addItem(Q(name));
    } catch (const std::exception& e) {
        ReportFailure(e);
    }
}

void frmFleetPlan::ClearPlanFields() {
    // Clearing a typed box that held text emits textChanged, so derivation handlers run during
    // this loop.
    for (auto* b : {txtFleetName_, txtPrefix1327_, txtPrefix1343_, txtBaseIdent_, txtFleetNum_, txtMaxIdent_,
                    txtFleetSize_, txtNotes_})
        b->clear();
    cmbDigits_->setCurrentIndex(-1);
    kindGroup_->setExclusive(false);  // an exclusive group keeps one button checked
    optInd_->setChecked(false);
    optGrp_->setChecked(false);
    kindGroup_->setExclusive(true);
}

void frmFleetPlan::New() {
    cmdDelete_->setEnabled(false);
    // clearSelection and setCurrentRow(-1) are both needed: HasSelection must turn false so that
    // the next Save adds a new entry.
    lstPlan_->clearSelection();
    lstPlan_->setCurrentRow(-1);
    shownKey_.reset();
    ClearPlanFields();
    txtFleetName_->setFocus();
}

// With a selection, reloads the stored entry and drops any edits; without one, clears the fields
// as New does.
void frmFleetPlan::Undo() {
    if (!HasSelection()) {
        New();
        return;
    }
    ShowSelected();
    txtFleetName_->setFocus();
}

void frmFleetPlan::Delete() {
    // Table() is called before the key check, so a table that never opened raises an error here
    // rather than giving RefuseGone.
    if (!HasSelection()) return;
    auto& table = Table();
    if (!shownKey_) {
        RefuseGone();
        return;
    }
    // The question is asked only once the shown entry is known to exist; declining leaves
    // everything as it was.
    if (!prompt_.CriticalConfirm(LoadResString(txt::confirm_fleet_delete))) return;
    if (!table.Delete(*shownKey_)) {
        RefuseGone();
        return;
    }
    ReloadPlanList();
    ClearPlanFields();
    lstPlan_->setFocus();
}

void frmFleetPlan::Close() {
    // done runs Unload first, so the table is closed and the listener removed before
    // ReloadNumbering is called.
    done(QDialog::Accepted);
    ReloadNumbering(radio_, prompt_);
}

// --- the radio's own numbering ---

void frmFleetPlan::AskUnits() { AskRadio(true); }
void frmFleetPlan::AskGroups() { AskRadio(false); }

// New clears the fields and the selection first, so the radio's answer lands in a new entry.
// Exactly one of the two flags is set for the pending request.
void frmFleetPlan::AskRadio(bool units) {
    New();
    fAskUnits_ = units;
    fAskGroups_ = !units;
    try {
        radio_.AskNumbering();
    } catch (const std::exception& e) {
        fAskUnits_ = fAskGroups_ = false;  // no answer will come
        // Shown as a plain error, not a critical one.
        prompt_.ShowError(FailureDescription(e));
    }
}

void frmFleetPlan::Numbering() {
    const bool units = fAskUnits_;
    const bool groups = fAskGroups_;
    // Cleared before anything can show a prompt: a second report meanwhile
    // must not fill the entry again.
    fAskUnits_ = fAskGroups_ = false;
    // A Numbering event with no pending request, or a repeated one, changes nothing.
    if (!units && !groups) return;
    // The answer is a new entry: a stored one clicked meanwhile is no longer the one shown.
    if (HasSelection() || shownKey_) New();
    auto& radio = radio_.Map27Control();
    // Only the read-only fields are set from the radio; ShowDerived fills the typed boxes from
    // them afterwards.
    txtPrefix1327_->setText(Q(PlanNumberText(radio.MyPrefix())));
    if (units) {
        txtBaseIdent_->setText(Q(PlanNumberText(radio.BaseIdent())));
        txtMaxIdent_->setText(Q(PlanNumberText(radio.TopIdent())));
        SetKind(FleetKind::units);
        cmbDigits_->setCurrentIndex(radio.ShortInd() ? kTwoDigits : kThreeDigits);
    } else {
        txtBaseIdent_->setText(Q(PlanNumberText(radio.GroupBaseIdent())));
        SetKind(FleetKind::groups);
        cmbDigits_->setCurrentIndex(radio.ShortGrp() ? kTwoDigits : kThreeDigits);
    }
    ShowDerived();
    // The name is built from the prefix 1343 and fleet number that ShowDerived just derived, so
    // this must follow that call.
    const auto nameText = LoadResString(units ? txt::unit_fleet_name : txt::group_fleet_name);
    txtFleetName_->setText(Q(FormatMsg(nameText, {S(txtPrefix1343_), S(txtFleetNum_)})));
    // Only group fleets need the size typed in: the user is told so, and the size box gets the
    // focus.
    if (groups) {
        prompt_.Inform(LoadResString(txt::ask_group_fleet_size));
        txtFleetSize_->setFocus();
    }
}

}  // namespace travdesk::admin
