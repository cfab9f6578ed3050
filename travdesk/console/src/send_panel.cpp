/*
 * Builds the send panel below the panes: an address line with search, a selector for status, text
 * or call, and the fields each type needs, of which only the selected type's are shown and
 * enabled. Every option button sits in options_ under its object name, which is how the
 * constructor, LoadTexts and the Is* queries reach it, so keys must differ across the three option
 * bars. Send parses the address line, checks the field for the chosen type and hands one address
 * to the radio port; Enter in any of the three fields triggers it through eventFilter. LoadStati
 * fills the status list and the shared in and out status texts from the store.
 */
#include "console/send_panel.h"

#include "agent/map27_executive.h"
#include "console/main_layout.h"
#include "console/panel_rules.h"
#include "console_texts.h"
#include "core/gui_goodies.h"
#include "core/modmain.h"
#include "core/texts.h"
#include "forms/guarded.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace travdesk::console {

namespace {

namespace txt = console_text;

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Editable so the user can type freely; the width is a lower bound for the layout.
QComboBox* EditableCombo(QWidget* parent, const char* name, int width) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setMinimumWidth(width);
    return combo;
}

}  // namespace

SendPanel::SendPanel(SendPanelDeps deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
    setObjectName("picSendPanel");
    cmbAddress_ = EditableCombo(this, "cmbAddress", 160);
    cmdSearchAddress_ = new QPushButton(this);
    cmdSearchAddress_->setObjectName("cmdSearchAddress");
    tbMessageSelector_ = OptionBar("tbMessageSelector",
                                   {{"status", QStyle::SP_MessageBoxInformation},
                                    {"text", QStyle::SP_FileIcon},
                                    {"call", QStyle::SP_MediaVolume}},
                                   true);
    cmbStatusMessage_ = EditableCombo(this, "cmbStatusMessage", 200);
    cmbTextMessage_ = EditableCombo(this, "cmbTextMessage", 200);
    tbSdmOptions_ = OptionBar("tbSdmOptions", {{"seven", QStyle::SP_ArrowDown}, {"eight", QStyle::SP_ArrowUp}}, true);
    tbCallOptions_ = OptionBar("tbCallOptions",
                               {{"emergency", QStyle::SP_MessageBoxWarning},
                                {"priority", QStyle::SP_MessageBoxCritical},
                                {"dialog", QStyle::SP_DialogYesButton}},
                               false);
    cmdSend_ = new QPushButton(this);
    cmdSend_->setObjectName("cmdSend");
    auto bold = cmdSend_->font();
    bold.setBold(true);
    cmdSend_->setFont(bold);

    // Status, 7-bit coding and dialog are the defaults; SelectMessageType runs last because it
    // shows, hides and focuses the fields made above.
    Option("status")->setChecked(true);
    Option("seven")->setChecked(true);
    Option("dialog")->setChecked(true);
    SelectMessageType("status");

    using trv::forms::connect_guarded;
    for (QWidget* field : {static_cast<QWidget*>(cmbAddress_), static_cast<QWidget*>(cmbStatusMessage_),
                           static_cast<QWidget*>(cmbTextMessage_)}) {
        field->installEventFilter(this);
        // Both the combo and its line edit are watched: the Ctrl+C rule applies to either, while
        // Enter sends only when the combo itself receives the key.
        static_cast<QComboBox*>(field)->lineEdit()->installEventFilter(this);
    }
    connect_guarded(cmdSend_, &QPushButton::clicked, this, [this] { Send(); }, deps_.report);
    connect_guarded(cmdSearchAddress_, &QPushButton::clicked, this, [this] { Search(); }, deps_.report);
    // The selector's group is exclusive, so the triggered key is the one left checked.
    for (const char* key : {"status", "text", "call"})
        connect_guarded(Option(key), &QAction::triggered, this, [this, key] { SelectMessageType(key); }, deps_.report);
    // Emergency and priority exclude each other on user clicks; setChecked emits no triggered, so
    // Preset can still set both.
    connect_guarded(Option("emergency"), &QAction::triggered, this, [this](bool on) {
        if (on) Option("priority")->setChecked(false);
    }, deps_.report);
    connect_guarded(Option("priority"), &QAction::triggered, this, [this](bool on) {
        if (on) Option("emergency")->setChecked(false);
    }, deps_.report);
    // The coding keys work in every message type, before any control sees them.
    for (const auto& keyAndOption : {std::pair{"Alt+7", "seven"}, std::pair{"Alt+8", "eight"}}) {
        const char* option = keyAndOption.second;
        // Alt+7 and Alt+8 check seven or eight, and the exclusive group unchecks the other.
        auto* shortcut = new QShortcut(QKeySequence(keyAndOption.first), this);
        connect_guarded(shortcut, &QShortcut::activated, this, [this, option] { Option(option)->setChecked(true); },
                        deps_.report);
    }
}

QToolBar* SendPanel::OptionBar(const char* name, std::initializer_list<std::pair<const char*, int>> keys,
                               bool exclusive) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(name);
    // The panel places its bars at their full size: no button goes behind an overflow arrow.
    bar->setIconSize(QSize(16, 16));
    bar->setContentsMargins(0, 0, 0, 0);
    // Only exclusive bars get a group, which keeps one button checked; the call options stay
    // independent.
    auto* group = exclusive ? new QActionGroup(bar) : nullptr;
    for (const auto& [key, icon] : keys) {
        // The icon arrives as an int in the initializer list and is cast back to the style's
        // pixmap enum.
        QAction* a = bar->addAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)), QString());
        a->setObjectName(key);
        a->setCheckable(true);
        if (group) group->addAction(a);
        // A key used twice would leave only the later action reachable.
        options_[key] = a;
    }
    return bar;
}

// Null for an unknown key; the callers here pass only keys the constructor made.
QAction* SendPanel::Option(const QString& key) const {
    const auto it = options_.find(key);
    return it == options_.end() ? nullptr : it->second;
}

void SendPanel::LoadTexts() {
    const std::pair<const char*, std::int32_t> tips[] = {
        {"emergency", txt::tip_emergency}, {"priority", txt::tip_priority}, {"dialog", txt::tip_dialog},
        {"seven", txt::tip_seven},         {"eight", txt::tip_eight},       {"status", txt::tip_status},
        {"text", txt::tip_text},           {"call", txt::tip_call}};
    for (const auto& [key, id] : tips) Option(key)->setToolTip(Text(id));
    cmdSearchAddress_->setText(Text(txt::search));
    cmdSend_->setText(Text(txt::send));
}

void SendPanel::SetLoggedOn(bool loggedOn) {
    cmdSend_->setEnabled(loggedOn);
    cmdSearchAddress_->setEnabled(loggedOn);
}

QString SendPanel::MessageType() const {
    for (const char* key : {"status", "text", "call"})
        if (Option(key)->isChecked()) return key;
    // Reached only when no selector button is checked.
    return "status";
}

void SendPanel::SetAddressLine(const std::string& text) { cmbAddress_->setEditText(Q(text)); }

PaneSizes SendPanel::Sizes() const {
    PaneSizes s;
    s.addressHeight = cmbAddress_->sizeHint().height();
    const auto selector = tbMessageSelector_->sizeHint();
    // Each size starts from PaneSizes' own value and only grows to what the control asks for.
    s.selectorWidth = std::max(s.selectorWidth, selector.width());
    s.selectorHeight = std::max(s.selectorHeight, selector.height());
    s.searchWidth = std::max(s.searchWidth, cmdSearchAddress_->sizeHint().width());
    s.searchHeight = std::max(s.searchHeight, cmdSearchAddress_->sizeHint().height());
    s.sendButtonWidth = std::max(s.sendButtonWidth, cmdSend_->sizeHint().width());
    s.sendButtonHeight = std::max(s.sendButtonHeight, cmdSend_->sizeHint().height());
    s.callOptionsWidth = tbCallOptions_->sizeHint().width();
    s.callOptionsHeight = tbCallOptions_->sizeHint().height();
    s.sdmOptionsWidth = tbSdmOptions_->sizeHint().width();
    s.sdmOptionsHeight = tbSdmOptions_->sizeHint().height();
    // The designed height, or what the desktop's controls need below the address line.
    s.sendPanelHeight = std::max({s.sendPanelHeight, 9 + 2 * (s.addressHeight + 2) + s.sendButtonHeight + 2,
                                  9 + 2 * s.addressHeight + 2 + s.sdmOptionsHeight + 2,
                                  9 + s.addressHeight + s.callOptionsHeight + 2, 8 + s.selectorHeight + 2});
    // e.g. address 22, send button 24, coding bar 22, call bar 22 and selector 24 give 83, 79, 55
    // and 34, so the panel is at least 83 high.
    return s;
}

void SendPanel::ArrangeInside(const Arrangement& a) {
    Place(tbMessageSelector_, a.selector);
    Place(cmdSearchAddress_, a.search);
    Place(cmbAddress_, a.address);
    Place(cmbStatusMessage_, a.message);
    // The status and text boxes share one rectangle; SelectMessageType shows only one of them.
    Place(cmbTextMessage_, a.message);
    Place(tbCallOptions_, a.callOptions);
    Place(cmdSend_, a.sendButton);
    Place(tbSdmOptions_, a.sdmOptions);
}

// Spaces alone don't count as an address.
bool SendPanel::AddressTyped() const { return !cmbAddress_->currentText().trimmed().isEmpty(); }

void SendPanel::SelectMessageType(const QString& key) {
    Option(key)->setChecked(true);
    const bool status = key == "status", text = key == "text", call = key == "call";
    cmbStatusMessage_->setVisible(status);
    cmbStatusMessage_->setEnabled(status);
    cmbTextMessage_->setVisible(text);
    cmbTextMessage_->setEnabled(text);
    tbSdmOptions_->setVisible(text);
    tbSdmOptions_->setEnabled(text);
    tbCallOptions_->setVisible(call);
    tbCallOptions_->setEnabled(call);
    // For status the address must be non-blank, for text merely non-empty; otherwise focus goes to
    // the address line.
    if (status && AddressTyped()) cmbStatusMessage_->setFocus();
    else if (text && !cmbAddress_->currentText().isEmpty()) cmbTextMessage_->setFocus();
    else cmbAddress_->setFocus();
}

void SendPanel::Preset(const QString& type, int emergency, int priority, int dialog) {
    SelectMessageType(type);
    // Flags apply only to calls, and only a 1 checks a flag, so 0 or 2 clear it.
    if (type != "call") return;
    Option("emergency")->setChecked(emergency == 1);
    Option("priority")->setChecked(priority == 1);
    Option("dialog")->setChecked(dialog == 1);
}

bool SendPanel::IsSdm8Bit() const { return Option("eight")->isChecked(); }
bool SendPanel::IsEmergencyCall() const { return Option("emergency")->isChecked(); }
bool SendPanel::IsPriorityCall() const { return Option("priority")->isChecked(); }
bool SendPanel::IsDialogAllowed() const { return Option("dialog")->isChecked(); }

void SendPanel::FocusAndBeep(QWidget* field) {
    field->setFocus();
    // An injected beep takes precedence; the system beep is the fallback.
    if (deps_.beep) deps_.beep();
    else QApplication::beep();
}

void SendPanel::Send() {
    // Checks run in order: address, then the type's field, then the single-address rule, so the
    // beep points at the first field in error.
    if (!deps_.loggedOn()) return;
    const auto parsed = Map27Executive::ParseAddressLine(cmbAddress_->currentText().toStdString());
    if (!parsed) {
        FocusAndBeep(cmbAddress_);
        return;
    }
    const auto type = MessageType();
    std::optional<std::int16_t> code;
    std::optional<std::string> text;
    if (type == "status") {
        code = StatusCodeFromField(cmbStatusMessage_->currentText().toStdString());
        // Focus and beep when the status field gives no code from 0 to 31, e.g. "40 - x".
        if (!code) return FocusAndBeep(cmbStatusMessage_);
    } else if (type == "text") {
        text = MessageTextFromField(cmbTextMessage_->currentText().toStdString());
        if (!text) return FocusAndBeep(cmbTextMessage_);
    }
    const auto& addresses = *parsed;
    // Several addresses, e.g. "1001;1002", are refused with an error, not sent one by one.
    if (addresses.size() > 1) {
        deps_.prompt->ShowError(LoadResString(txt::multiple_addresses));
        return;
    }
    const auto& address = addresses.front();
    // Calls need no field check; their options come from the call bar.
    if (type == "status") deps_.radio->SendStatus(address, *code);
    else if (type == "text") deps_.radio->SendText(address, *text, IsSdm8Bit());
    else deps_.radio->StartCall(address, IsEmergencyCall(), IsPriorityCall(), IsDialogAllowed());
}

void SendPanel::Search() {
    if (!deps_.loggedOn()) return;
    // The address line is cleared only when the search reports true.
    if (deps_.search && deps_.search(cmbAddress_->currentText().toStdString())) cmbAddress_->setEditText(QString());
}

void SendPanel::AddressFromSelection(QTreeWidget& list) {
    // Nothing changes when no row is selected, so a typed address stays.
    if (!IsItemSelected(list)) return;
    QString line;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const auto* item = list.topLevelItem(i);
        // The tag is read from column 0's UserRole; selected top-level items with a non-blank tag
        // are joined by ";", e.g. "1001;1002".
        const auto tag = item->data(0, Qt::UserRole).toString();
        if (!item->isSelected() || tag.trimmed().isEmpty()) continue;
        if (!line.isEmpty()) line += ";";
        line += tag;
    }
    cmbAddress_->setEditText(line);
}

void SendPanel::LoadStati() {
    if (!deps_.loggedOn()) return;
    // Everything is emptied first, so codes missing from the store leave no old text behind.
    cmbStatusMessage_->clear();
    deps_.state->StatusInTexts.fill({});
    deps_.state->StatusOutTexts.fill({});
    for (const auto& row : deps_.store->StatusRows()) {
        // A code no status message can carry (another program's row) is left
        // out; it must not hide the codes after it.
        if (row.code < 0 || row.code > 31) continue;
        char two[16];
        // Two digits, e.g. 5 gives "05 - " ahead of each description; the combo item carries the
        // code as its data.
        std::snprintf(two, sizeof two, "%02d", row.code);
        cmbStatusMessage_->addItem(Q(std::string(two) + " - " + row.out_desc), row.code);
        // Indexed by code; a code repeated in the store adds two list entries, and the later row's
        // texts win.
        deps_.state->StatusInTexts[static_cast<std::size_t>(row.code)] = std::string(two) + " - " + row.in_desc;
        deps_.state->StatusOutTexts[static_cast<std::size_t>(row.code)] = std::string(two) + " - " + row.out_desc;
    }
}

bool SendPanel::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+C is the window's Make Call, not the fields' Copy (Copy stays on
    // their context menu and Ctrl+Insert): let the shortcut have the key.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_C)) {
        // Ignoring the override hands the key to the shortcut system; returning true keeps the
        // field from treating it as Copy.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries the keypad modifier, so it still counts as plain.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && plain && (watched == cmbAddress_ || watched == cmbStatusMessage_ || watched == cmbTextMessage_)) {
            // Send runs under attempt with deps_.report, as a click on the button does through
            // connect_guarded, and the key is consumed.
            trv::attempt([this] { Send(); }, deps_.report);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace travdesk::console
