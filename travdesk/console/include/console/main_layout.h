#pragma once
// The main window's arrangement on every resize (snapping back to the last
// good bounds when it is made too small), the splitter, the tabs and their
// keys, full screen, and the window's placement in the per-user settings.

#include "automation/error.h"
#include "console/window_layout.h"
#include "forms/twips.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QTabBar;
class QWidget;

namespace travdesk::console {

// Puts a control where an arrangement says.
void Place(QWidget* w, const Box& b);

struct MainLayoutPieces {
    QMainWindow* window = nullptr;
    QWidget* client = nullptr;  // the central widget: the tab strip and what it holds
    QTabBar* tsMain = nullptr;
    std::vector<std::pair<std::string, QWidget*>> panes;  // by tab key
    QWidget* picHPaneResize = nullptr;
    QWidget* picLog = nullptr;
    QWidget* picSend = nullptr;
    QAction* miFullscreen = nullptr;
    QAction* fullscreenButton = nullptr;
    // The insides of the panes, placed from the arrangement.
    std::function<void(const Arrangement&)> arrangeInsides;
    // After a tab is selected: the command update of that tab.
    std::function<void(const std::string& key)> tabSelected;
    // Twips per pixel as the window's screen gives them; tests fix them.
    std::function<trv::forms::twips_scale()> scale;
    PaneSizes sizes;
    trv::failure_report report;  // a failed command
};

class MainLayout : public QObject {
    Q_OBJECT
public:
    explicit MainLayout(MainLayoutPieces pieces);

    void Arrange();
    void SelectTab(const std::string& key);
    void NextTab();
    void PrevTab();
    std::string SelectedTabKey() const;
    void RemoveTab(const std::string& key);

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void EnableFullscreen(bool on);

    void SaveWindowPlacement();
    void RestoreWindowPlacement();

    bool SplitterDragging() const noexcept { return splitterDragging_; }
    std::optional<trv::forms::twips_rect> LastGoodBounds() const { return lastGood_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Box TabClient() const;
    trv::forms::twips_rect Bounds() const;  // left and top of the frame, size of the window
    void SetBounds(const trv::forms::twips_rect& r);
    void ShowPaneOf(int index);
    bool SplitterEvent(QEvent* event);
    bool TabKey(int step);
    void StateChanged(Qt::WindowStates old);
    void Placed();
    void FillScreen();
    void FitOnScreen();

    MainLayoutPieces p_;
    std::optional<trv::forms::twips_rect> lastGood_;
    std::optional<trv::forms::twips_rect> fullscreenBounds_;
    // The bounds the window returns to from the maximized or minimized state.
    std::optional<trv::forms::twips_rect> normalBounds_;
    std::optional<trv::forms::twips_rect> restoreTo_;  // just restored from maximized
    bool inFullscreen_ = false;
    // Placed before the window manager framed it: placed again once it did.
    bool awaitingFrame_ = false;
    bool splitterDragging_ = false;
    bool snapping_ = false;
    int shownTab_ = -1;
};

}  // namespace travdesk::console
