/*
 * Fills the individuals tab from the directory store. Rows are filtered by the stored duty
 * setting, capped at the maximum address list size, and offered for retry when reading fails. Each
 * item stores its icon key, callsign and address key in data roles, which IconOf and
 * SelectedDynamicIndividual read back. Clicks and keyboard selection enable regrouping only for a
 * dynamic icon and fill the host's address line. A double-click or Enter starts a call, and a
 * right-click opens the messaging popup.
 */
#include "console/individuals_list.h"

#include "console/regroup_rules.h"
#include "console/talkgroup_tree.h"
#include "core/gui_goodies.h"
#include "core/keys.h"
#include "core/settings.h"
#include "console_texts.h"
#include "core/texts.h"
#include "core/unreadable_rows.h"
#include "forms/guarded.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cstddef>
#include <exception>

namespace travdesk::console {

namespace {

namespace txt = console_text;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

IndividualsList::IndividualsList(IPaneHost& host, IPrompt& prompt, IDirectoryStore& store, IRegroupCommands& commands,
                                 QWidget* parent)
    : QTreeWidget(parent), host_(host), prompt_(prompt), store_(store), commands_(commands), icons_(UnitsGroupsIcon) {
    setObjectName("lvIndividuals");
    setColumnCount(3);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Exceptions from the click slots go to the host's ReportFailure instead of escaping into Qt's
    // event loop.
    const trv::failure_report report = [this](const std::string& d) { host_.ReportFailure(d); };
    trv::forms::connect_guarded(this, &QTreeWidget::itemClicked, this,
                                [this](QTreeWidgetItem* item, int) { ItemClick(item); }, report);
    trv::forms::connect_guarded(this, &QTreeWidget::itemDoubleClicked, this, [this] { CallSelected(); }, report);
}

void IndividualsList::InitIndividualsView() { SetFullRowSelect(*this, true); }

// A null item gives an empty key, which HasDynamicIcon then receives like any other key.
std::string IndividualsList::IconOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toString().toStdString() : std::string();
}

void IndividualsList::ReloadInds(const std::optional<std::string>& strSearch) {
    // Nothing happens before logon. Regrouping is disabled first because clearing the list loses
    // the selection it depended on.
    if (!host_.LoggedOn()) return;
    commands_.AllowCommand("regroup", false);
    // The limit counts only rows that are shown; rows the duty filter drops do not use it up.
    const auto limit = GetMaxAddressListSize();
    UnreadableRows unreadable;
    // Each pass clears the list and reads it again from the start. The loop ends after a clean
    // pass or when the user declines the retry.
    for (;;) {
        clear();
        std::int32_t count = 0;
        bool failed = false;
        try {
            // The duty setting is read from the database too: its failure asks as a row's does.
            const auto filter = DutyFilter(store_.RegistryValue("on_off_duty", "0"));
            auto rows = store_.IndividualsByCallsign(strSearch.value_or(""));
            for (std::size_t place = 0; !rows->AtEnd() && count < limit; ++place) {
                // An empty result means this place's row is left out, but MoveNext still runs, so
                // the cursor keeps advancing.
                const auto row = unreadable.ReadAt(place, [&] { return rows->Read(); });
                if (row && ShownByDutyFilter(filter, row->on_duty)) {
                    const auto icon = IndividualIconKey(row->iconkey, row->dynamic);
                    auto* item =
                        new QTreeWidgetItem(this, {Q(row->callsign), Q(row->ident), Q(row->name.value_or(""))});
                    item->setIcon(0, icons_.Icon(*style(), Q(icon)));
                    item->setData(0, kImageRole, Q(icon));
                    // The callsign kept in UserRole and the address key kept in kKeyRole are what
                    // SelectedDynamicIndividual turns into a RegroupRecipient.
                    item->setData(0, Qt::UserRole, Q(row->callsign));
                    item->setData(0, kKeyRole, Q(AddressNodeKey(row->address_id)));
                    ++count;
                }
                rows->MoveNext();
            }
        } catch (const std::exception&) {
            failed = true;
        }
        // Columns are resized even after a failed pass, so the rows read before the failure fit
        // their columns.
        AutoSizeColumns(*this, true);
        if (!failed) return;
        if (!AskRetry(prompt_, txt::cant_read_individuals)) return;
    }
}

void IndividualsList::ShowAsSelectedTab() {
    auto* item = GetSelectedItem(*this);
    // On this tab, ungroup and sendname are always off, and regroup is on only for a selected item
    // with a dynamic icon.
    commands_.AllowCommand("regroup", item && HasDynamicIcon(IconOf(item)));
    commands_.AllowCommand("ungroup", false);
    commands_.AllowCommand("sendname", false);
    if (!item) return;
    setFocus();
    scrollToItem(item);
    item->setSelected(true);
}

std::optional<RegroupRecipient> IndividualsList::SelectedDynamicIndividual() const {
    const auto* item = GetSelectedItem(*this);
    // The result is nullopt when nothing is selected or the selection is not dynamic, so callers
    // never regroup a static individual.
    if (!item || !HasDynamicIcon(IconOf(item))) return std::nullopt;
    return RegroupRecipient{item->data(0, Qt::UserRole).toString().toStdString(),
                            AddressIdFromKey(item->data(0, kKeyRole).toString().toStdString())};
}

void IndividualsList::ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    commands_.AllowCommand("regroup", HasDynamicIcon(IconOf(item)));
    host_.AddressFromSelection(*this);
}

void IndividualsList::CallSelected() {
    if (host_.LoggedOn() && IsItemSelected(*this)) host_.CallAddressLine();
}

void IndividualsList::keyPressEvent(QKeyEvent* event) {
    // A key counts as plain only without Shift, Ctrl or Alt, so for example Ctrl+F5 falls through
    // to the base handling.
    const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (plain && event->key() == Qt::Key_F5) {
        ReloadInds(std::nullopt);
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        CallSelected();
        return;
    }
    // A selection moved by the keyboard updates the address line and the
    // regroup command as a click does.
    auto* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() != before && IsItemSelected(*this)) ItemClick(currentItem());
}

void IndividualsList::mouseReleaseEvent(QMouseEvent* event) {
    // The base runs first so that the right-click has updated the selection before it is checked.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton && host_.LoggedOn() && IsItemSelected(*this))
        host_.ShowMessagingPopup(event->globalPosition().toPoint());
}

}  // namespace travdesk::console
