#include "forms/dialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace trv::forms {

bool can_press(const QPushButton* button) noexcept
{
    return button != nullptr && button->isVisible() && button->isEnabled();
}

dialog::dialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void dialog::set_default_button(QPushButton* button)
{
    if (default_ && default_ != button)
        default_->setDefault(false);
    default_ = button;
    if (default_)
        default_->setDefault(true);
}

void dialog::set_cancel_button(QPushButton* button) { cancel_ = button; }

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
    if (visible)
        take_over_default_handling();
    QDialog::setVisible(visible);
}

void dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        on_activate();
}

void dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    const auto flags = windowFlags();
    const bool titleOnly = (flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowMinimizeButtonHint);
    if (event->type() == QEvent::WindowStateChange && titleOnly && (windowState() & Qt::WindowMinimized))
        QMetaObject::invokeMethod(this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
                                  Qt::QueuedConnection);
}

void dialog::keyPressEvent(QKeyEvent* event)
{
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
        event->accept();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace trv::forms
