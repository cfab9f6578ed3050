/*
 * Fills the window's status bar with eight framed text panels kept in a map by key; the main one
 * stretches and elides long messages. A one-second timer keeps the date and time panels current.
 * The bar watches its own panels' mouse events: a double-click passes the panel's key to an
 * optional action, and a right-button release over the radio panels or the version panel opens the
 * matching popup menu. A failure in the double-click action becomes the main panel's message
 * through SbrMessage, which also puts the time of the last update in that panel's tip.
 */
#include "console/main_status_bar.h"

#include "console/panel_rules.h"
#include "console_texts.h"
#include "core/format.h"
#include "core/texts.h"
#include "forms/eliding_label.h"
#include "forms/guarded.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

namespace travdesk::console {

namespace {

namespace txt = console_text;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MainStatusBar::MainStatusBar(QMainWindow& window, StatusBarActions actions)
    : QObject(&window), actions_(std::move(actions)), sbrStatus_(window.statusBar()) {
    sbrStatus_->setObjectName("sbrStatus");
    sbrStatus_->setSizeGripEnabled(false);
    for (const char* key : {"version", "main", "opcon", "field", "callsign", "ident", "date", "time"}) {
        const bool main = QString(key) == "main";
        // The main panel's messages may be longer than the room the others leave.
        auto* label = main ? new trv::forms::eliding_label(sbrStatus_) : new QLabel(sbrStatus_);
        label->setObjectName(key);
        // Radio texts and error descriptions are never markup.
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // This is how clicks on the panels reach eventFilter below.
        label->installEventFilter(this);
        panels_[key] = label;
        // Only the main panel gets stretch 1, so it takes all the width the others leave.
        sbrStatus_->addWidget(label, main ? 1 : 0);
    }
    // Filled once now, so date and time don't stay blank for the first second.
    Tick();
    auto* clock = new QTimer(this);
    trv::forms::connect_guarded(clock, &QTimer::timeout, this, [this] { Tick(); }, {});
    clock->start(1000);
}

void MainStatusBar::Tick() {
    const auto now = QDateTime::currentDateTime();
    // Both panels use the system locale's short formats.
    Panel("date")->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
    Panel("time")->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
}

QLabel* MainStatusBar::Panel(const QString& key) const {
    const auto it = panels_.find(key);
    return it == panels_.end() ? nullptr : it->second;
}

// Callsign and ident show "---" until SetCallsignPanel or SetIdentPanel gives them text.
void MainStatusBar::LoadTexts(int versionMajor, int versionMinor, int versionRevision) {
    Panel("version")->setText(Q(VersionText(versionMajor, versionMinor, versionRevision)));
    Panel("callsign")->setText("---");
    Panel("ident")->setText("---");
    // Seven tips; the main panel's tip comes only from SbrMessage.
    const std::pair<const char*, std::int32_t> tips[] = {
        {"version", txt::tip_version},   {"opcon", txt::tip_opcon}, {"field", txt::tip_field},
        {"callsign", txt::tip_callsign}, {"ident", txt::tip_ident}, {"date", txt::tip_date},
        {"time", txt::tip_time}};
    for (const auto& [key, id] : tips) Panel(key)->setToolTip(Q(LoadResString(id)));
}

void MainStatusBar::SbrMessage(const std::string& s) {
    const auto now = QDateTime::currentDateTime();
    Panel("main")->setText(Q(s));
    const auto date = QLocale::system().toString(now.date(), QLocale::LongFormat).toStdString();
    const auto time = QLocale::system().toString(now.time(), QLocale::ShortFormat).toStdString();
    // The tip is the last-updated text filled with the long date and short time at which the
    // message was set.
    Panel("main")->setToolTip(Q(FormatMsg(LoadResString(txt::last_updated), {date, time})));
}

void MainStatusBar::ShowOperatingConditions(bool fPresent, std::int16_t wFS) {
    Panel("opcon")->setText(Q(ContactSymbol(fPresent)));
    Panel("field")->setText(Q(FieldStrengthText(wFS)));
}

void MainStatusBar::SetCallsignPanel(const std::string& text) { Panel("callsign")->setText(Q(text)); }
void MainStatusBar::SetIdentPanel(const std::string& text) { Panel("ident")->setText(Q(text)); }

// x is in status-bar coordinates. The span from the left edge of opcon to the right edge of ident
// opens the radio menu; e.g. with opcon at 300 and ident at 600 and 80 wide, any x from 300 to 679
// does.
void MainStatusBar::RightReleased(int x, const QPoint& global) {
    const auto right = [this](const char* key) {
        const auto* p = Panel(key);
        return p->x() + p->width() - 1;
    };
    if (x >= Panel("opcon")->x() && x <= right("ident")) {
        if (actions_.radioMenu) actions_.radioMenu(global);
    } else if (x >= Panel("version")->x() && x <= right("version")) {
        if (actions_.helpMenu) actions_.helpMenu(global);
    }
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    // Only labels sitting directly on this status bar are handled; anything else takes the default
    // path.
    if (!label || label->parent() != sbrStatus_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto key = label->objectName();
        // The key is the panel's object name, e.g. "callsign"; a failure in the action is shown in
        // the main panel.
        trv::attempt([&] { if (actions_.panelDoubleClicked) actions_.panelDoubleClicked(key); },
                     [this](const std::string& d) { SbrMessage(d); });
        // Consumed, so the label does nothing more with it.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The label-local point is moved into status-bar coordinates so RightReleased can
            // compare it with the panels' positions.
            const auto x = label->mapTo(sbrStatus_, mouse->position().toPoint()).x();
            const auto global = mouse->globalPosition().toPoint();
            trv::attempt([&] { RightReleased(x, global); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace travdesk::console
