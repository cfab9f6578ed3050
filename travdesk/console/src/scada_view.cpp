/*
 * Builds the SCADA pane: a unit box, two icon grids of eight items each for sensors and controls,
 * and buttons that send all-on, all-off and query codes to the unit through the radio port. Each
 * item keeps its icon key and dim flag in item data roles, and Render draws both. Changes the view
 * makes itself run under signal blockers, so itemChanged fires only for the user's label edits,
 * which are saved as settings under the item's row. A control double-click sends a switch code,
 * marks the item as waiting and remembers it in pending_, which ReflectScadaControl or
 * CancelScadaControl later resolve; status texts from the unit set icons and dimming through
 * Update.
 */
#include "console/scada_view.h"

#include "console/main_layout.h"
#include "console/scada_rules.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "console_texts.h"
#include "core/texts.h"
#include "forms/guarded.h"
#include "settings/settings.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <exception>
#include <tuple>

namespace travdesk::console {

namespace {

namespace txt = console_text;

// Item data roles for the icon key and the dim flag, placed above UserRole so they stay apart from
// the roles Qt draws from.
constexpr int kIconRole = Qt::UserRole + 2;
constexpr int kDimRole = Qt::UserRole + 3;

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

QIcon ScadaIcon(const QStyle& style, const std::string& key) {
    if (key == "son" || key == "con") return style.standardIcon(QStyle::SP_DialogYesButton);
    if (key == "soff" || key == "coff") return style.standardIcon(QStyle::SP_DialogNoButton);
    if (key == "cwait") return style.standardIcon(QStyle::SP_BrowserReload);
    // Any other key, including an empty one, gives a null icon.
    return {};
}

QListWidget* ItemList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    // Labels are edited with the edit key or a click on an already selected item, not by
    // double-click, which on controls sends a command.
    list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    return list;
}

}  // namespace

ScadaView::ScadaView(IRadioPort& radio, trv::failure_report report, QWidget* parent)
    : QWidget(parent), radio_(radio) {
    setObjectName("picScada");
    lblScada_ = new QLabel(this);
    lblScada_->setObjectName("lblScada");
    cmbScadaUnit = new QComboBox(this);
    cmbScadaUnit->setObjectName("cmbScadaUnit");
    cmbScadaUnit->setEditable(true);
    cmdQrySensors = new QPushButton(this);
    cmdQrySensors->setObjectName("cmdQrySensors");
    cmdQryControls = new QPushButton(this);
    cmdQryControls->setObjectName("cmdQryControls");
    lvSensors = ItemList(this, "lvSensors");
    lvControls = ItemList(this, "lvControls");
    picScadaControlPanel_ = new QWidget(this);
    picScadaControlPanel_->setObjectName("picScadaControlPanel");
    cmdALLON = new QPushButton(picScadaControlPanel_);
    cmdALLON->setObjectName("cmdALLON");
    cmdALLOFF = new QPushButton(picScadaControlPanel_);
    cmdALLOFF->setObjectName("cmdALLOFF");

    using trv::forms::connect_guarded;
    const std::pair<QPushButton*, std::int16_t> commands[] = {{cmdALLOFF, kScadaAllOff},
                                                             {cmdALLON, kScadaAllOn},
                                                             {cmdQrySensors, kScadaQuerySensors},
                                                             {cmdQryControls, kScadaQueryControls}};
    // Each button sends its own fixed code to the unit named in the box.
    for (const auto& [button, code] : commands)
        connect_guarded(button, &QPushButton::clicked, this, [this, code = code] { Send(code); }, report);
    connect_guarded(lvControls, &QListWidget::itemDoubleClicked, this, [this] { ControlDoubleClicked(); }, report);
    // itemChanged fires for any data change, not only the label text, hence the blockers in
    // SetIcon, SetDimmed and LoadScadaNames.
    connect_guarded(lvSensors, &QListWidget::itemChanged, this,
                    [this](QListWidgetItem* item) { LabelEdited(item, "sensor"); }, report);
    connect_guarded(lvControls, &QListWidget::itemChanged, this,
                    [this](QListWidgetItem* item) { LabelEdited(item, "control"); }, report);
}

void ScadaView::LoadFormTexts() {
    cmdALLOFF->setText(Text(txt::scada_all_off));
    cmdALLON->setText(Text(txt::scada_all_on));
    cmdQryControls->setText(Text(txt::scada_query_controls));
    cmdQrySensors->setText(Text(txt::scada_query_sensors));
    lblScada_->setText(Text(txt::scada_select));
}

std::string ScadaView::IconOf(const QListWidgetItem* item) {
    return item ? item->data(kIconRole).toString().toStdString() : std::string();
}

bool ScadaView::IsDimmed(const QListWidgetItem* item) { return item && item->data(kDimRole).toBool(); }

// A dimmed item shows its icon and label greyed.
void ScadaView::Render(QListWidgetItem* item) const {
    const bool dimmed = IsDimmed(item);
    const QIcon icon = ScadaIcon(*style(), IconOf(item));
    // The disabled pixmap uses lvSensors' icon size, the same 32 by 32 both lists use.
    item->setIcon(dimmed ? QIcon(icon.pixmap(lvSensors->iconSize(), QIcon::Disabled)) : icon);
    item->setForeground(dimmed ? item->listWidget()->palette().brush(QPalette::Disabled, QPalette::Text) : QBrush());
}

// The view's own changes of an item are no edits of its label: they store nothing.
void ScadaView::SetIcon(QListWidgetItem* item, const std::string& icon) {
    if (!item) return;
    // Blocks the list's itemChanged while the role is written, so LabelEdited doesn't store the
    // name again.
    const QSignalBlocker noEdit(item->listWidget());
    item->setData(kIconRole, QString::fromStdString(icon));
    Render(item);
}

void ScadaView::SetDimmed(QListWidgetItem* item, bool dimmed) {
    // Expects an item that sits in a list.
    const QSignalBlocker noEdit(item->listWidget());
    item->setData(kDimRole, dimmed);
    Render(item);
}

void ScadaView::LoadScadaNames() {
    const QSignalBlocker noSensorEdit(lvSensors);
    const QSignalBlocker noControlEdit(lvControls);
    // Blocked so that clearing and refilling doesn't save every name back.
    lvSensors->clear();
    lvControls->clear();
    for (int i = 0; i < 8; ++i) {
        const auto n = std::to_string(i);
        // Row i of each list reads the setting "sensor" or "control" followed by i, e.g.
        // "control3", and starts off and undimmed.
        for (auto [list, key, icon] : {std::tuple{lvSensors, "sensor", "soff"}, std::tuple{lvControls, "control", "coff"}}) {
            auto* item = new QListWidgetItem(
                QString::fromStdString(trv::settings::get_setting(modMain::AppTitle, "scada", key + n, "")), list);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            SetIcon(item, icon);
            SetDimmed(item, false);
        }
    }
    // The unit box shows the last unit saved by SaveScadaUnit.
    cmbScadaUnit->setEditText(QString::fromStdString(GetLastScada()));
}

void ScadaView::SaveScadaUnit() { SaveLastScada(ScadaUnitText()); }

std::string ScadaView::ScadaUnitText() const { return cmbScadaUnit->currentText().toStdString(); }

void ScadaView::LabelEdited(QListWidgetItem* item, const char* key) {
    if (!item) return;
    // The row picks the setting key, so renaming the fourth sensor saves "sensor3".
    const int row = item->listWidget()->row(item);
    try {
        trv::settings::save_setting(modMain::AppTitle, "scada", key + std::to_string(row), item->text().toStdString());
    } catch (const std::exception&) {
        // A name that can't be stored stays on screen for this run.
    }
}

// Sent to whatever unit text is in the box, typed or picked.
void ScadaView::Send(std::int16_t code) { radio_.SendStatus(ScadaUnitText(), code); }

void ScadaView::ControlDoubleClicked() {
    auto* item = lvControls->currentItem();
    if (!item || !item->isSelected()) return;
    const int row = lvControls->row(item);
    const auto icon = IconOf(item);
    // Keeps the earlier wasOn when the same row is already pending, so a second double-click while
    // it shows "cwait" doesn't lose it.
    PendingControl record{row, pending_ && pending_->row == row && pending_->wasOn};
    std::optional<std::int16_t> code;
    // Trace: row 2 shows "con", so wasOn is true and ScadaSwitchCode(2, true) goes out;
    // ReflectScadaControl then shows "coff", CancelScadaControl "con" again. An item with neither
    // icon sends nothing but still shows waiting.
    if (icon == "coff") {
        record.wasOn = false;
        code = ScadaSwitchCode(row, false);
    } else if (icon == "con") {
        record.wasOn = true;
        code = ScadaSwitchCode(row, true);
    }
    pending_ = record;
    // The executive reports a refusal itself and gives no result.
    if (code) Send(*code);
    SetIcon(item, "cwait");
}

void ScadaView::Update(QListWidget& list, const std::string& strStatus, const char* on, const char* off) {
    const auto states = ScadaStates(strStatus);
    // Channel i+1 of the status sets row i; an unknown state dims the item and leaves its icon, a
    // known one undims it and sets on or off.
    for (int i = 0; i < 8 && i < list.count(); ++i) {
        auto* item = list.item(i);
        SetDimmed(item, !states[static_cast<std::size_t>(i)]);
        if (states[static_cast<std::size_t>(i)]) SetIcon(item, *states[static_cast<std::size_t>(i)] ? on : off);
    }
}

void ScadaView::UpdateScadaSensors(const std::string& strStatus) { Update(*lvSensors, strStatus, "son", "soff"); }
void ScadaView::UpdateScadaControls(const std::string& strStatus) { Update(*lvControls, strStatus, "con", "coff"); }

void ScadaView::ReflectScadaControl() {
    // A confirmed switch shows the opposite of the state the control had when double-clicked.
    if (pending_) SetIcon(lvControls->item(pending_->row), pending_->wasOn ? "coff" : "con");
}

void ScadaView::CancelScadaControl() {
    // pending_ is kept after either call, so a later call acts on the same row again.
    if (pending_) SetIcon(lvControls->item(pending_->row), pending_->wasOn ? "con" : "coff");
}

// The label takes its preferred width, but no less than designed and no more than 2 short of the
// unit box; e.g. designed 70 with the box at 120: a hint of 90 gives 90, 150 gives 118, 50 gives
// 70.
void ScadaView::ArrangeInside(const Arrangement& a) {
    // The label may take what the desktop's font needs, up to the unit box.
    Place(lblScada_, {a.scadaLabel.left, a.scadaLabel.top,
                      std::clamp(lblScada_->sizeHint().width(), a.scadaLabel.width, a.scadaUnit.left - 2),
                      a.scadaLabel.height});
    Place(cmbScadaUnit, a.scadaUnit);
    Place(cmdQrySensors, a.querySensors);
    Place(cmdQryControls, a.queryControls);
    Place(lvSensors, a.sensors);
    Place(lvControls, a.controls);
    Place(picScadaControlPanel_, a.controlPanel);
    Place(cmdALLON, a.allOn);
    Place(cmdALLOFF, a.allOff);
}

}  // namespace travdesk::console
