/*
 * Collects the mnemonic texts of what a user can reach in a window or menu, groups them by letter
 * in an ordered map, and reports each letter held by two or more texts. Window controls are taken
 * from child widgets that belong to that window and are visible to it; a menu counts only its own
 * visible, non-separator actions.
 */
#include "forms_testing/accelerators.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include <map>

namespace trv::forms::testing {
namespace {

// Texts by the letter of their mnemonic, as Qt reads it ("&&" is no mnemonic,
// the letter's case does not count); texts without one are left out.
using by_letter = std::map<char16_t, QStringList>;

void add(by_letter& letters, const QString& text) {
    const auto mnemonic = QKeySequence::mnemonic(text);
    if (mnemonic.isEmpty()) return;
    // QKeySequence::mnemonic gives Alt plus the upper-cased letter, so "&s" and "&S" land under
    // one key.
    letters[static_cast<char16_t>(mnemonic[0].key())].append(text);
}

void add_shown(by_letter& letters, const QList<QAction*>& actions) {
    for (const auto* action : actions)
        if (action->isVisible() && !action->isSeparator()) add(letters, action->text());
}

std::vector<std::string> clashes_of(const by_letter& letters) {
    std::vector<std::string> clashes;
    // The map keeps letters in code order, so "Í", above ASCII, comes after "T".
    for (const auto& [letter, texts] : letters)
        if (texts.size() > 1) clashes.push_back((QString(QChar(letter)) + ": " + texts.join(" | ")).toStdString());
    return clashes;
}

}  // namespace

std::vector<std::string> accelerator_clashes(const QWidget& window) {
    by_letter letters;
    for (const auto* w : window.findChildren<QWidget*>()) {
        // Widgets that are windows of their own, such as a menu bar's popup menus, are skipped,
        // and so is a widget hidden itself or through a hidden parent.
        if (w->window() != &window || !w->isVisibleTo(&window)) continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            add(letters, button->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // Without a buddy a label's letter leads nowhere.
            if (label->buddy()) add(letters, label->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            add(letters, group->title());
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) add(letters, tabs->tabText(i));
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            add_shown(letters, bar->actions());
        }
    }
    return clashes_of(letters);
}

std::vector<std::string> accelerator_clashes(const QMenu& menu) {
    by_letter letters;
    add_shown(letters, menu.actions());
    return clashes_of(letters);
}

}  // namespace trv::forms::testing
