#pragma once
// The main window's status bar sbrStatus: its panels by key, the clock, and
// what the core and the agent show there.

#include "core/main_window.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <map>

class QLabel;
class QMainWindow;
class QStatusBar;

namespace travdesk::console {

struct StatusBarActions {
    std::function<void(const QString& key)> panelDoubleClicked;
    std::function<void(const QPoint& at)> radioMenu;  // right click on the radio's panels
    std::function<void(const QPoint& at)> helpMenu;   // right click on the version
};

class MainStatusBar : public QObject, public IStatusBar {
    Q_OBJECT
public:
    MainStatusBar(QMainWindow& window, StatusBarActions actions);

    QLabel* Panel(const QString& key) const;
    void LoadTexts(int versionMajor, int versionMinor, int versionRevision);

    void ShowOperatingConditions(bool fPresent, std::int16_t wFS) override;
    void SetCallsignPanel(const std::string& text) override;
    void SetIdentPanel(const std::string& text) override;
    void SbrMessage(const std::string& s) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tick();
    void RightReleased(int x, const QPoint& global);

    StatusBarActions actions_;
    QStatusBar* sbrStatus_;
    std::map<QString, QLabel*> panels_;
};

}  // namespace travdesk::console
