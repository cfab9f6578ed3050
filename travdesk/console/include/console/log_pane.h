#pragma once
// The message log pane: the list lvLog over the Qt-free LogModel, its
// toolbar tbRefreshLog and the period it shows.

#include "automation/error.h"
#include "console/log_model.h"
#include "console/ports.h"
#include "console/window_layout.h"
#include "core/gui_goodies.h"
#include "core/main_window.h"
#include "core/objects.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace travdesk::console {

// Local time in the long time and date formats of the user's locale, as the
// status bar shows its date.
LogCalendar LocaleCalendar();

struct LogPaneDeps {
    const StartupState* state = nullptr;  // the start-up state the window shares
    IRadioPort* radio = nullptr;
    IConsoleStore* store = nullptr;
    LogCalendar calendar = LocaleCalendar();
    std::function<bool()> loggedOn;
    std::function<void(QTreeWidget& log)> lineClicked;      // a click selects the address
    std::function<void()> lineCommand;                      // Enter or a double click on a party's line
    std::function<void(const QPoint& at)> lineMenu;          // a right click on a party's line
    trv::failure_report report;                              // where a failed command is told
};

class LogPane : public QWidget, public ILogView {
    Q_OBJECT
public:
    LogPane(LogPaneDeps deps, QWidget* parent);

    void LoadTexts();
    void SetLoggedOn(bool loggedOn);

    void LogShowNewLine(EventTime time, std::int32_t eventType, const std::string& text, const std::string& from,
                        const std::string& to) override;
    void CheckDayChange(EventTime d);
    void ReloadLog();
    void LoadLogPrefs();
    void SaveLogPrefs();
    void ClearLog();
    void NextLogFont();
    const LogModel& Log() const noexcept { return log_; }

    QAction* Option(const QString& key) const;
    // Places the list and the bottom row as the window's arrangement says.
    void ArrangeInside(const Arrangement& a);  // "logrefresh", "logclearlog", "loglogfont"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OwnRadio Own() const;
    bool PartyLineSelected() const;
    QTreeWidgetItem* AddLogItem(const LogLine& line);
    void MirrorLog(const LogChange& change);
    void RebuildLogView();

    LogPaneDeps deps_;
    LogModel log_;
    KeyedIcons icons_;  // shared by the lines
    std::map<QString, QAction*> options_;
    QTreeWidget* lvLog_;
    QToolBar* tbRefreshLog_;
    QLabel* lblSeeLast_;
    QLineEdit* txtLogPeriod_;
    QComboBox* cmbLogTimeUnit_;
};

}  // namespace travdesk::console
