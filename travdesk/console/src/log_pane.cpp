/*
 * Shows the log model in a one-column tree view. Below it sit a label, a period field, a unit list
 * and a toolbar for refresh, clear and font size. Each live event goes to LogShowNewLine, which
 * updates the model and copies the returned LogChange into the view through MirrorLog, so the
 * view's items stay in the model's order. ReloadLog instead queries the store and rebuilds the
 * whole view. Each item keeps its party tag and icon key in its data roles. PartyLineSelected
 * reads the tag and decides whether Enter, a double click or a right click runs the line command
 * or opens the line menu.
 */
#include "console/log_pane.h"

#include "console/main_layout.h"
#include "console/panel_rules.h"
#include "console_texts.h"
#include "core/gui_goodies.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "core/texts.h"
#include "forms/guarded.h"
#include "settings/settings.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

namespace travdesk::console {

namespace {

namespace txt = console_text;

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr double kLogFontBase = 6.75;
constexpr int kLogFontSteps = 5;

int StoredLogFont() {
    // Reads the stored "logfont" step, bounded by 0 and kLogFontSteps - 1.
    return static_cast<int>(setting_text::ReadInteger(
        trv::settings::get_setting(modMain::AppTitle, "prefs", "logfont", "0"), 0, 0, kLogFontSteps - 1));
}

// The log's small icons by key (the image list of the log).
QIcon LogIcon(const QStyle& style, const QString& key) {
    // The icon is chosen by the key's type prefix and its "in" suffix; any other key, including a
    // bare direction, gets a null icon.
    if (key == "newday") return style.standardIcon(QStyle::SP_FileDialogInfoView);
    if (key.startsWith("status")) return style.standardIcon(key.endsWith("in") ? QStyle::SP_MessageBoxInformation
                                                                               : QStyle::SP_ArrowRight);
    if (key.startsWith("text")) return style.standardIcon(key.endsWith("in") ? QStyle::SP_FileIcon
                                                                             : QStyle::SP_FileLinkIcon);
    if (key.startsWith("call")) return style.standardIcon(key.endsWith("in") ? QStyle::SP_MediaVolume
                                                                             : QStyle::SP_MediaPlay);
    return {};
}

QDateTime LocalDateTime(EventTime t) {
    // fromMSecsSinceEpoch yields a local-time QDateTime, so the locale texts below show local
    // time.
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

}  // namespace

// The bottom row keeps its designed left edges, moved right only where a
// control needs more room than designed, so every text shows whole.
void LogPane::ArrangeInside(const Arrangement& a) {
    // A log that showed its newest line still shows it after the resize.
    const auto* scroll = lvLog_->verticalScrollBar();
    // Read before the resize, because placing the list changes the scroll bar's maximum.
    const bool newestShown = scroll->value() == scroll->maximum();
    Place(lvLog_, a.logList);
    if (newestShown) lvLog_->scrollToBottom();
    // Each control starts at its designed left edge or at the previous control's right edge,
    // whichever is further right, and is never smaller than its size hint.
    const auto after = [](const Box& designed, int previousRight, QWidget* w) {
        return Box{std::max(designed.left, previousRight), designed.top,
                   std::max(designed.width, w->sizeHint().width()), std::max(designed.height, w->sizeHint().height())};
    };
    const Box seeLast = after(a.seeLast, 0, lblSeeLast_);
    // The period field keeps its designed width, with a gap of 3 after the label. Only its height
    // grows to the size hint.
    const Box period{std::max(a.period.left, seeLast.Right() + 3), a.period.top, a.period.width,
                     std::max(a.period.height, txtLogPeriod_->sizeHint().height())};
    // For example, with a designed left edge of 100 and a period field whose right edge is 110,
    // the unit list starts at 109.
    const Box unit = after(a.unit, period.Right() - 1, cmbLogTimeUnit_);
    const Box bar = after(a.refreshBar, unit.Right() + 1, tbRefreshLog_);
    Place(lblSeeLast_, seeLast);
    Place(txtLogPeriod_, period);
    Place(cmbLogTimeUnit_, unit);
    Place(tbRefreshLog_, bar);
}

LogCalendar LocaleCalendar() {
    return {
        [](EventTime t) {
            return QLocale::system().toString(LocalDateTime(t).time(), QLocale::LongFormat).toStdString();
        },
        [](EventTime t) {
            return QLocale::system().toString(LocalDateTime(t).date(), QLocale::LongFormat).toStdString();
        },
        LocalCalendar().dayNumber,
    };
}

LogPane::LogPane(LogPaneDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), log_(*deps_.state, deps_.calendar), icons_(LogIcon) {
    lvLog_ = new QTreeWidget(this);
    lvLog_->setObjectName("lvLog");
    lvLog_->setColumnCount(1);
    lvLog_->setRootIsDecorated(false);
    // Every line is one line of text with a small icon: the view need not
    // measure each line's height to place the new one.
    lvLog_->setUniformRowHeights(true);
    lvLog_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Key presses arrive at the tree, while mouse releases arrive at its viewport, so both are
    // filtered.
    lvLog_->installEventFilter(this);
    lvLog_->viewport()->installEventFilter(this);
    tbRefreshLog_ = new QToolBar(this);
    tbRefreshLog_->setObjectName("tbRefreshLog");
    tbRefreshLog_->setIconSize(QSize(16, 16));
    for (const auto& [key, icon] : {std::pair{"refresh", QStyle::SP_BrowserReload},
                                    std::pair{"clearlog", QStyle::SP_DialogResetButton},
                                    std::pair{"logfont", QStyle::SP_FileDialogContentsView}}) {
        QAction* a = tbRefreshLog_->addAction(style()->standardIcon(icon), QString());
        a->setObjectName(key);
        // Stored under "log" plus the key, for example "logrefresh". LoadTexts and the connections
        // below look the actions up by these names.
        options_[QString("log") + key] = a;
    }
    lblSeeLast_ = new QLabel(this);
    lblSeeLast_->setObjectName("lblSeeLast");
    txtLogPeriod_ = new QLineEdit(this);
    txtLogPeriod_->setObjectName("txtLogPeriod");
    txtLogPeriod_->setMaximumWidth(60);
    lblSeeLast_->setBuddy(txtLogPeriod_);
    cmbLogTimeUnit_ = new QComboBox(this);
    cmbLogTimeUnit_->setObjectName("cmbLogTimeUnit");

    using trv::forms::connect_guarded;
    connect_guarded(Option("logrefresh"), &QAction::triggered, this, [this] { ReloadLog(); }, deps_.report);
    connect_guarded(Option("logclearlog"), &QAction::triggered, this, [this] { ClearLog(); }, deps_.report);
    connect_guarded(Option("loglogfont"), &QAction::triggered, this, [this] { NextLogFont(); }, deps_.report);
    // Any click is passed on, including clicks on day lines; only the double click below checks
    // for a party line.
    connect_guarded(lvLog_, &QTreeWidget::itemClicked, this, [this] { deps_.lineClicked(*lvLog_); }, deps_.report);
    connect_guarded(lvLog_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (PartyLineSelected()) deps_.lineCommand();
    }, deps_.report);
}

QAction* LogPane::Option(const QString& key) const {
    const auto it = options_.find(key);
    // Returns nullptr for a key the constructor did not create. Callers in this file use only the
    // three created keys and dereference the result directly.
    return it == options_.end() ? nullptr : it->second;
}

void LogPane::LoadTexts() {
    Option("logrefresh")->setToolTip(Text(txt::tip_log_refresh));
    Option("logclearlog")->setToolTip(Text(txt::tip_log_clear));
    Option("loglogfont")->setToolTip(Text(txt::tip_log_font));
    lvLog_->setHeaderLabels({Text(txt::column_message_log)});
    txtLogPeriod_->setText(Text(txt::default_log_period));
    lblSeeLast_->setText(Text(txt::see_last));
    cmbLogTimeUnit_->clear();
    // The order minutes, hours, days must match the "n", "h", "d" codes in ReloadLog and the 0 to
    // 2 clamp in LoadLogPrefs.
    for (std::int32_t id : {txt::unit_minutes, txt::unit_hours, txt::unit_days}) cmbLogTimeUnit_->addItem(Text(id));
}

void LogPane::SetLoggedOn(bool loggedOn) { Option("logrefresh")->setEnabled(loggedOn); }

OwnRadio LogPane::Own() const {
    OwnRadio own;
    // Any failure reading the radio is absorbed by trv::attempt, so what was read so far is used.
    trv::attempt([&] {
        own.address = deps_.radio->MyAddress();
        own.callsign = deps_.radio->MyCallsign();
    });
    return own;
}

QTreeWidgetItem* LogPane::AddLogItem(const LogLine& line) {
    auto* item = new QTreeWidgetItem(lvLog_, {Q(line.text)});
    // UserRole holds the party tag tested by PartyLineSelected, and UserRole + 1 holds the icon
    // key.
    item->setData(0, Qt::UserRole, Q(line.tag));
    item->setData(0, Qt::UserRole + 1, Q(line.icon));
    item->setIcon(0, icons_.Icon(*style(), Q(line.icon)));
    return item;
}

void LogPane::MirrorLog(const LogChange& change) {
    // The model drops at most its first line per change, so the view drops its top item to stay in
    // step. takeTopLevelItem only detaches the item, so it is deleted here.
    if (change.removedFirst && lvLog_->topLevelItemCount() > 0) delete lvLog_->takeTopLevelItem(0);
    QTreeWidgetItem* last = nullptr;
    for (const auto& line : change.added) {
        last = AddLogItem(line);
        // So the new line shows whole; measuring the whole log at every line
        // would cost the more the fuller it is.
        WidenColumnsToItem(*lvLog_, *last);
    }
    if (last) {
        // One change of the selection, not three: each makes the view place its lines.
        lvLog_->setCurrentItem(last, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        lvLog_->scrollToItem(last);
    }
}

void LogPane::RebuildLogView() {
    // Each column is sized once after the whole rebuild rather than per item as in MirrorLog.
    lvLog_->clear();
    for (const auto& line : log_.Lines()) AddLogItem(line);
    if (lvLog_->topLevelItemCount() > 0)
        lvLog_->scrollToItem(lvLog_->topLevelItem(lvLog_->topLevelItemCount() - 1));
    AutoSizeColumns(*lvLog_, true);
}

void LogPane::LogShowNewLine(EventTime time, std::int32_t eventType, const std::string& text,
                             const std::string& from, const std::string& to) {
    // While logged off, the event reaches neither the model nor the view.
    if (!deps_.loggedOn()) return;
    MirrorLog(log_.LogShowNewLine(time, eventType, text, from, to, Own(), GetLogView(), GetMaxLogSize()));
}

void LogPane::CheckDayChange(EventTime d) { MirrorLog(log_.CheckDayChange(d)); }

void LogPane::ReloadLog() {
    if (!deps_.loggedOn()) return;
    // A period typed as a whole number is saved first, so the GetLogTimePeriod call below queries
    // with it. Otherwise the stored period is used.
    if (const auto typed = WholeNumberOf(txtLogPeriod_->text().toStdString()))
        trv::attempt([&] { SaveLogTimePeriod(*typed); });
    EventQuery q;
    const auto own = Own();
    q.MyAdr = own.address;
    q.MyCallsign = own.callsign;
    static const char* const units[] = {"n", "h", "d"};
    const int unit = cmbLogTimeUnit_->currentIndex();
    // A unit index outside 0 to 2, such as -1 for an empty list, falls back to minutes.
    q.TimeUnit = units[unit >= 0 && unit < 3 ? unit : 0];
    q.TimeVal = GetLogTimePeriod();
    log_.Reload(*deps_.store, q, own, GetLogView(), GetMaxLogSize());
    RebuildLogView();
}

void LogPane::LoadLogPrefs() {
    txtLogPeriod_->setText(QString::number(GetLogTimePeriod()));
    // A stored unit outside the three entries is clamped to the nearest one.
    cmbLogTimeUnit_->setCurrentIndex(std::clamp<int>(GetLogTimeUnit(), 0, 2));
    SetFullRowSelect(*lvLog_, true);
    auto font = lvLog_->font();
    font.setPointSizeF(kLogFontBase + StoredLogFont());
    lvLog_->setFont(font);
}

void LogPane::SaveLogPrefs() {
    // Text that is not a whole number is saved as 30.
    SaveLogTimePeriod(WholeNumberOf(txtLogPeriod_->text().toStdString()).value_or(30));
    SaveLogTimeUnit(static_cast<std::int16_t>(cmbLogTimeUnit_->currentIndex()));
}

void LogPane::ClearLog() {
    // Clearing the model also forgets the current date, so the next line brings a new day line.
    log_.Clear();
    lvLog_->clear();
}

void LogPane::NextLogFont() {
    int step = StoredLogFont() + 1;
    // Cycles through the steps: after step 4 comes 0 again, which is 6.75 points.
    if (step >= kLogFontSteps) step = 0;
    auto font = lvLog_->font();
    font.setPointSizeF(kLogFontBase + step);
    lvLog_->setFont(font);
    // The lines shown were measured in the old font.
    AutoSizeColumns(*lvLog_, true);
    trv::attempt([&] { trv::settings::save_setting(modMain::AppTitle, "prefs", "logfont", std::to_string(step)); });
}

bool LogPane::PartyLineSelected() const {
    if (!deps_.loggedOn()) return false;
    auto* item = GetSelectedItem(*lvLog_);
    // Day lines, and lines whose party is neither our own address nor the other party, carry an
    // empty or blank tag, so they are not party lines.
    return item && !item->data(0, Qt::UserRole).toString().trimmed().isEmpty();
}

bool LogPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvLog_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries the keypad modifier, so it counts as plain.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (plain && enter) {
            trv::attempt([this] { if (PartyLineSelected()) deps_.lineCommand(); }, deps_.report);
            // Enter and F5 are consumed so the tree does not act on them as well.
            return true;
        }
        if (plain && key->key() == Qt::Key_F5) {
            trv::attempt([this] { ReloadLog(); }, deps_.report);
            return true;
        }
    }
    if (watched == lvLog_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const auto at = mouse->globalPosition().toPoint();
            // The release is not consumed, so the view still handles the click normally.
            trv::attempt([&] { if (PartyLineSelected()) deps_.lineMenu(at); }, deps_.report);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace travdesk::console
