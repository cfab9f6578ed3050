/*
 * Arranges and places the main window. A tab strip sits across the top of the client area, and
 * console::Arrange lays out the log, the splitter, the panes and the send area below it, snapping
 * back to the last bounds that fitted. One application-wide event filter reads Ctrl+Tab keys,
 * client resizes, window moves and state changes, and splitter drags. Window bounds are saved in
 * twips under the "winMain" settings section. RestoreWindowPlacement sets normalBounds_ and
 * awaitingFrame_, which Placed later uses once the window manager has framed the window. Full
 * screen keeps the window's frame and remembers the bounds to return to.
 */
#include "console/main_layout.h"

#include "core/modmain.h"
#include "core/settings.h"
#include "forms/guarded.h"
#include "settings/settings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>

#include <cmath>
#include <limits>
#include <utility>

namespace travdesk::console {

namespace {

constexpr const char* kSection = "winMain";

// Twips are stored as whole numbers, so converting pixels rounds them.
double Whole(double v) { return std::round(v); }

bool Normal(const QWidget& w) {
    return (w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

// The window manager has put its frame around the window.
bool Framed(const QWidget& w) { return w.frameGeometry() != w.geometry(); }

Box BoxOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Ctrl+Tab 1, Ctrl+Shift+Tab -1, any other key 0. Shift+Tab comes as
// Backtab under X and as Tab with Shift from some keyboards.
int TabStep(const QKeyEvent& e) {
    // The keypad modifier is ignored so keypad keys count the same as the main keys.
    const auto mods = e.modifiers() & ~Qt::KeypadModifier;
    if (e.key() == Qt::Key_Tab && mods == Qt::ControlModifier) return 1;
    const bool tab = e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab;
    return tab && mods == (Qt::ControlModifier | Qt::ShiftModifier) ? -1 : 0;
}

void Paint(QWidget* w, QPalette::ColorRole role) {
    auto palette = w->palette();
    // The chosen role's brush becomes the Window brush, and auto-fill makes the widget paint it as
    // its background.
    palette.setBrush(QPalette::Window, w->palette().brush(role));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

std::string Setting(const char* key, const std::string& fallback) {
    return trv::settings::get_setting(modMain::AppTitle, kSection, key, fallback);
}

void Store(const char* key, const std::string& value) {
    trv::settings::save_setting(modMain::AppTitle, kSection, key, value);
}

}  // namespace

void Place(QWidget* w, const Box& b) {
    if (w) w->setGeometry(b.left, b.top, b.width, b.height);
}

MainLayout::MainLayout(MainLayoutPieces pieces) : QObject(pieces.window), p_(std::move(pieces)) {
    // Without a given scale, pixels are converted to twips using the window's own scale.
    if (!p_.scale) p_.scale = [w = p_.window] { return trv::forms::twips_scale::of(*w); };
    // The window sees the tab keys before its controls do; X's Ctrl+Shift+Tab
    // never matches a shortcut, so the keys are read as they arrive.
    QApplication::instance()->installEventFilter(this);
    p_.picHPaneResize->setCursor(Qt::SizeHorCursor);
    Paint(p_.picHPaneResize, QPalette::Button);
    // Only the first listed pane starts visible, matching shownTab_ 0.
    for (auto& [key, pane] : p_.panes) pane->setVisible(key == p_.panes.front().first);
    shownTab_ = 0;
    using trv::forms::connect_guarded;
    connect_guarded(p_.tsMain, &QTabBar::currentChanged, this, [this](int index) {
        ShowPaneOf(index);
        if (p_.tabSelected) p_.tabSelected(SelectedTabKey());
    }, p_.report);
    connect_guarded(p_.tsMain, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click on the tab already selected still updates the commands.
        if (index == p_.tsMain->currentIndex() && p_.tabSelected) p_.tabSelected(SelectedTabKey());
    }, p_.report);
    for (QAction* a : {p_.miFullscreen, p_.fullscreenButton}) {
        if (!a) continue;
        a->setCheckable(true);
        connect_guarded(a, &QAction::triggered, this, [this](bool on) { SetFullscreen(on); }, p_.report);
    }
}

// ---- arrangement

Box MainLayout::TabClient() const {
    // The panes' area is the client area below the tab strip's preferred height.
    const int strip = p_.tsMain->sizeHint().height();
    return {0, strip, p_.client->width(), p_.client->height() - strip};
}

trv::forms::twips_rect MainLayout::Bounds() const {
    const auto scale = p_.scale();
    const auto& w = *p_.window;
    return {Whole(scale.twips_x(w.x())), Whole(scale.twips_y(w.y())), Whole(scale.twips_x(w.width())),
            Whole(scale.twips_y(w.height()))};
}

void MainLayout::SetBounds(const trv::forms::twips_rect& r) {
    const auto scale = p_.scale();
    // Resizes before moving; both sizes are converted from twips to pixels with the current scale.
    p_.window->resize(scale.x(r.width), scale.y(r.height));
    p_.window->move(scale.x(r.left), scale.y(r.top));
}

void MainLayout::Arrange() {
    // Full screen can be switched on only from the normal state, not when minimized, maximized or
    // already full screen.
    EnableFullscreen(Normal(*p_.window));
    p_.tsMain->setGeometry(0, 0, p_.client->width(), p_.tsMain->sizeHint().height());
    const auto client = TabClient();
    const auto* screen = p_.window->screen();
    // Without a screen, no screen width limits the log width.
    const float screenWidth = screen ? static_cast<float>(screen->geometry().width()) : std::numeric_limits<float>::max();
    const auto arrangement =
        console::Arrange(client, UsableLogWidth(GetLogWidth(screenWidth), client.width, p_.sizes), p_.sizes);
    if (!arrangement) {
        // Too small: back to the last size that fitted, which arranges again.
        if (Normal(*p_.window) && lastGood_ && !snapping_) {
            // SetBounds resizes the window, which raises a Resize and calls Arrange again.
            // snapping_ stops a resize that still does not fit from snapping back again.
            snapping_ = true;
            SetBounds(*lastGood_);
            snapping_ = false;
        }
        return;
    }
    Place(p_.picLog, arrangement->log);
    Place(p_.picHPaneResize, arrangement->splitter);
    for (auto& [key, pane] : p_.panes) Place(pane, arrangement->pane);
    Place(p_.picSend, arrangement->send);
    if (p_.arrangeInsides) p_.arrangeInsides(*arrangement);
    // Recorded only after a layout that fitted, so lastGood_ is always a size Arrange accepted.
    lastGood_ = Bounds();
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == p_.window) {
        // Filters key presses for every widget in this window; a Ctrl+Tab step is consumed and
        // never reaches the focused control.
        if (const int step = TabStep(*static_cast<QKeyEvent*>(event))) return TabKey(step);
    }
    if (watched == p_.client && type == QEvent::Resize) {
        Arrange();
    } else if (watched == p_.window) {
        if (type == QEvent::WindowStateChange) StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        else if (type == QEvent::Move || type == QEvent::Resize) Placed();
    } else if (watched == p_.picHPaneResize) {
        // Splitter mouse events are answered here and never reach the base filter.
        return SplitterEvent(event);
    }
    return QObject::eventFilter(watched, event);
}

void MainLayout::StateChanged(Qt::WindowStates old) {
    auto& w = *p_.window;
    EnableFullscreen(Normal(w));
    // A window that started maximized never had its normal bounds on screen:
    // the window manager would restore it to a size of its own. They are set
    // when the manager has placed the window back, so that its normal frame counts.
    restoreTo_.reset();
    // Bounds are restored only when leaving the maximized state for the normal one outside full
    // screen; Placed applies them at the next move or resize.
    if ((old & Qt::WindowMaximized) && Normal(w) && !inFullscreen_) restoreTo_ = normalBounds_;
}

// The first placement after the window manager framed the window takes the
// frame into account; from then on only the normal bounds are followed.
void MainLayout::Placed() {
    auto& w = *p_.window;
    if (!Normal(w)) return;
    // std::exchange clears the pending bounds, so the SetBounds below, which raises more move and
    // resize events, does not apply them again.
    if (const auto restored = std::exchange(restoreTo_, std::nullopt)) {
        SetBounds(*restored);
        FitOnScreen();
    }
    if (awaitingFrame_ && Framed(w)) {
        awaitingFrame_ = false;
        if (inFullscreen_) FillScreen();
        else FitOnScreen();
    }
    // In full screen the normal bounds stay as they were before, so they are not replaced by the
    // screen-filling ones.
    if (!inFullscreen_) normalBounds_ = Bounds();
}

// All of the window on its screen, its title bar included.
void MainLayout::FitOnScreen() {
    auto& w = *p_.window;
    if (!w.screen()) return;
    const Box frame = BoxOf(w.frameGeometry());
    const Box fitted = FittedOnScreen(frame, BoxOf(w.screen()->availableGeometry()));
    if (fitted == frame) return;
    // resize sets the inner size, not the frame, so it shrinks by the amount the frame must
    // shrink. For example, a frame 100 pixels too wide makes the window 100 pixels narrower.
    w.resize(w.width() - (frame.width - fitted.width), w.height() - (frame.height - fitted.height));
    w.move(fitted.left, fitted.top);
}

// ---- splitter

bool MainLayout::SplitterEvent(QEvent* event) {
    auto* splitter = p_.picHPaneResize;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!splitterDragging_) {
            splitterDragging_ = true;
            Paint(splitter, QPalette::Highlight);
        }
        return true;
    case QEvent::MouseMove:
        if (splitterDragging_) {
            // The mouse position is relative to the splitter, so adding its x gives the new left
            // edge in the parent's coordinates.
            const int left = splitter->x() + static_cast<QMouseEvent*>(event)->position().toPoint().x();
            if (SplitterLeftAccepted(left, TabClient(), p_.sizes)) splitter->move(left, splitter->y());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (splitterDragging_) {
            splitterDragging_ = false;
            Paint(splitter, QPalette::Button);
            const auto& log = p_.picLog->geometry();
            // The log width is saved from the log's current geometry and the splitter's left edge,
            // then Arrange lays everything out at that width.
            SaveLogWidth(static_cast<float>(LogWidthAfterRelease({log.x(), log.y(), log.width(), log.height()},
                                                                 splitter->x())));
            Arrange();
        }
        return true;
    default:
        // Other splitter events, paint included, go on to the splitter as usual.
        return false;
    }
}

// ---- tabs

std::string MainLayout::SelectedTabKey() const {
    // With no tab, the index is -1 and the key is empty.
    return p_.tsMain->tabData(p_.tsMain->currentIndex()).toString().toStdString();
}

void MainLayout::ShowPaneOf(int index) {
    const auto key = p_.tsMain->tabData(index).toString().toStdString();
    // Every other pane is hidden before the chosen one is shown; all panes sharing the key are
    // shown.
    for (auto& [paneKey, pane] : p_.panes)
        if (paneKey != key) pane->hide();
    for (auto& [paneKey, pane] : p_.panes)
        if (paneKey == key) pane->show();
    shownTab_ = index;
}

void MainLayout::SelectTab(const std::string& key) {
    for (int i = 0; i < p_.tsMain->count(); ++i)
        if (p_.tsMain->tabData(i).toString().toStdString() == key) p_.tsMain->setCurrentIndex(i);
}

void MainLayout::NextTab() {
    const int n = p_.tsMain->count();
    // Wraps around. With no current tab (-1), the next tab is the first one.
    if (n > 0) p_.tsMain->setCurrentIndex((p_.tsMain->currentIndex() + 1) % n);
}

void MainLayout::PrevTab() {
    const int n = p_.tsMain->count();
    // Adding n keeps the value positive. For example, with 3 tabs and tab 0 current, (0 + 3 - 1) %
    // 3 selects tab 2.
    if (n > 0) p_.tsMain->setCurrentIndex((p_.tsMain->currentIndex() + n - 1) % n);
}

bool MainLayout::TabKey(int step) {
    if (step > 0) NextTab();
    else PrevTab();
    return true;
}

void MainLayout::RemoveTab(const std::string& key) {
    // Walks backward so removing a tab does not shift the indices still to be checked.
    for (int i = p_.tsMain->count() - 1; i >= 0; --i)
        if (p_.tsMain->tabData(i).toString().toStdString() == key) p_.tsMain->removeTab(i);
}

// ---- full screen

void MainLayout::EnableFullscreen(bool on) {
    for (QAction* a : {p_.miFullscreen, p_.fullscreenButton})
        if (a) a->setEnabled(on);
}

// Full screen is read from the menu item's check mark alone.
bool MainLayout::IsFullscreen() const { return p_.miFullscreen && p_.miFullscreen->isChecked(); }

void MainLayout::SetFullscreen(bool on) {
    for (QAction* a : {p_.miFullscreen, p_.fullscreenButton})
        if (a) a->setChecked(on);
    if (on) {
        // Bounds are kept so that leaving full screen, or saving the placement, uses the size from
        // before.
        fullscreenBounds_ = Bounds();
        inFullscreen_ = true;
        FillScreen();
    } else if (inFullscreen_) {
        inFullscreen_ = false;
        // Switching off when not in full screen does nothing.
        if (!fullscreenBounds_) return;
        // Bounds saved at the load were fitted to the screen before the frame was known.
        SetBounds(*fullscreenBounds_);
        FitOnScreen();
    }
}

// The window keeps its frame: the frame fills the screen.
void MainLayout::FillScreen() {
    auto& w = *p_.window;
    // Without a screen, a 1024 by 768 area is filled.
    const QRect screen = w.screen() ? w.screen()->geometry() : QRect(0, 0, 1024, 768);
    // The frame's extra size is taken off, so the outer frame, not the inner area, matches the
    // screen.
    const QSize frame = w.frameGeometry().size() - w.size();
    w.move(screen.topLeft());
    w.resize(screen.size() - frame);
}

// ---- placement

void MainLayout::SaveWindowPlacement() {
    auto& w = *p_.window;
    const auto state = w.windowState();
    // Stored codes: "0" normal, "1" minimized, "2" maximized; RestoreWindowPlacement reads the
    // same codes.
    Store("windowstate", (state & Qt::WindowMinimized) ? "1" : (state & Qt::WindowMaximized) ? "2" : "0");
    Store("fullscreen", setting_text::Boolean(IsFullscreen()));
    trv::forms::twips_rect r;
    // Full screen saves the bounds from before it. A minimized or maximized window saves its last
    // normal bounds, when it has any.
    if (inFullscreen_ && fullscreenBounds_) r = *fullscreenBounds_;
    else if (Normal(w) || !normalBounds_) r = Bounds();
    else r = *normalBounds_;
    Store("x", std::to_string(static_cast<long long>(r.left)));
    Store("y", std::to_string(static_cast<long long>(r.top)));
    Store("wi", std::to_string(static_cast<long long>(r.width)));
    Store("hi", std::to_string(static_cast<long long>(r.height)));
}

void MainLayout::RestoreWindowPlacement() {
    auto& w = *p_.window;
    // Bounds are applied in the normal state; the stored state is set only at the end.
    w.setWindowState(Qt::WindowNoState);
    const auto scale = p_.scale();
    const auto read = [](const char* key, double fallback) {
        return setting_text::ReadFloating(Setting(key, ""), fallback);
    };
    // Without stored values, the window opens at 0, 0 with a size of 600 by 400 pixels, converted
    // to twips.
    SetBounds({read("x", 0), read("y", 0), read("wi", Whole(scale.twips_x(600))), read("hi", Whole(scale.twips_y(400)))});
    // Bounds stored on a larger screen are fitted to this one (the stored
    // values stay until the next close), again once the frame is known.
    FitOnScreen();
    normalBounds_ = Bounds();
    // When the frame is not there yet, Placed fits or fills the screen again once it is.
    awaitingFrame_ = !Framed(w);
    SetFullscreen(setting_text::ReadBoolean(Setting("fullscreen", "False"), false));
    const auto state = setting_text::ReadInteger(Setting("windowstate", "0"), 0, 0, 2);
    // The state is set last, so the normal and full-screen bounds above are already known when the
    // window is minimized or maximized.
    if (state == 1) w.setWindowState(Qt::WindowMinimized);
    else if (state == 2) w.setWindowState(Qt::WindowMaximized);
}

}  // namespace travdesk::console
