/*
 * A QDialog whose frame flags, default button and cancel button are chosen by code, with its own
 * Enter and Escape handling in place of Qt's. Before each show, setVisible strips auto-default and
 * default marks from every push button except the chosen default and, for a fixed border, freezes
 * the size. showEvent then runs on_activate for shows made by code, and changeEvent undoes a
 * minimise on frames without min/max buttons.
 */
#include "forms/dialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>

namespace trv::forms {

bool can_press(const QPushButton* button) noexcept
{
    return button != nullptr && button->isVisible() && button->isEnabled();
}

// CustomizeWindowHint drops the system's default title-bar buttons, so only the hints each frame
// flag adds appear.
Qt::WindowFlags window_flags(const frame& f) noexcept
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (f.fixed_border)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (f.control_box)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (f.min_max_buttons)
        flags |= Qt::WindowMinMaxButtonsHint;
    return flags;
}

int caption_width(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    constexpr int icon_and_buttons = 8;  // in line heights: an icon, three buttons and their gaps
    return title.horizontalAdvance(window.windowTitle()) + icon_and_buttons * title.height();
}

dialog::dialog(QWidget* parent, frame f) : QDialog(parent, window_flags(f)), frame_(f) {}

void dialog::fix_size()
{
    if (auto* top = layout())
        top->setSizeConstraint(QLayout::SetFixedSize);
    else
        setFixedSize(size());
}

void dialog::set_default_button(QPushButton* button)
{
    if (default_ && default_ != button)
        default_->setDefault(false);
    default_ = button;
    if (default_)
        default_->setDefault(true);
}

void dialog::set_cancel_button(QPushButton* button) { cancel_ = button; }

// Runs on every show, so buttons added after set_default_button also lose auto-default; otherwise
// Qt would make a focused button the default and press it on Enter.
void dialog::take_over_default_handling()
{
    for (auto* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        if (button != default_)
            button->setDefault(false);
    }
    if (default_)
        default_->setDefault(true);
}

void dialog::setVisible(bool visible)
{
    if (visible) {
        take_over_default_handling();
        if (frame_.fixed_border)
            fix_size();
    }
    QDialog::setVisible(visible);
}

void dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, so only shows made by code count as
    // activation.
    if (!event->spontaneous())
        on_activate();
}

void dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Queued so the state change in progress finishes before it is undone.
    if (event->type() == QEvent::WindowStateChange && !frame_.min_max_buttons && (windowState() & Qt::WindowMinimized))
        QMetaObject::invokeMethod(this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
                                  Qt::QueuedConnection);
}

void dialog::keyPressEvent(QKeyEvent* event)
{
    // Keypad Enter carries KeypadModifier, so that modifier alone still counts as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!plain)
            break;
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused != nullptr && focused->window() == this && can_press(focused))
            focused->click();
        else if (can_press(default_))
            default_->click();
        event->accept();
        return;
    }
    case Qt::Key_Escape:
        if (!plain)
            break;
        if (can_press(cancel_))
            cancel_->click();
        // Accepted even without a usable cancel button, so QDialog's own Escape handling never
        // rejects the dialog.
        event->accept();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace trv::forms
