#pragma once
// A dialog with the keys of the forms runtime: Enter presses the push button
// that has the focus, else the default button; Escape presses the cancel button
// and does nothing where the dialog has none (it never just rejects).

#include <QDialog>
#include <QPointer>
#include <QPushButton>


namespace trv::forms {

// The frame a form's border style gave it. A window manager may draw buttons
// that the flags leave out; the dialog then keeps to its frame all the same
// (a window without minimise button is never minimised, a fixed one never resized).
struct frame {
    bool fixed_border = true;  // the operator cannot resize the window
    bool min_max_buttons = false;
    bool control_box = true;  // close box and system menu
};

// A fixed dialog border with a close box, no minimise or maximise button.
inline constexpr frame fixed_dialog{};
// A fixed dialog border with only a title: no control box at all.
inline constexpr frame fixed_title_only{.fixed_border = true, .min_max_buttons = false, .control_box = false};

// The Qt window flags that ask the window manager for the frame.
Qt::WindowFlags window_flags(const frame& f) noexcept;

// About the width a title bar needs for the window's caption whole beside its
// icon and buttons (the window manager's font is not known; the application's
// bold font stands in for it). A window whose border is fixed must be this
// wide, since nobody can widen it to read its caption.
int caption_width(const QWidget& window);

class dialog : public QDialog {
    Q_OBJECT
public:
    explicit dialog(QWidget* parent = nullptr, frame f = fixed_dialog);

    // nullptr: no default button (Enter then presses only a focused button).
    void set_default_button(QPushButton* button);
    QPushButton* default_button() const noexcept { return default_; }

    // nullptr: Escape does nothing.
    void set_cancel_button(QPushButton* button);
    QPushButton* cancel_button() const noexcept { return cancel_; }

    void setVisible(bool visible) override;

protected:
    // Runs each time the dialog is shown ("activated").
    virtual void on_activate() {}

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A frame without minimise button is never minimised, whatever buttons a
    // window manager adds to it: a minimised modal dialog would leave nothing to use.
    void changeEvent(QEvent* event) override;

private:
    // A fixed border keeps the size the dialog's layout (or, without one, its
    // code) gave it.
    void fix_size();
    // Qt would otherwise let any focused button or the first one act as the
    // default; the dialog decides that alone.
    void take_over_default_handling();

    frame frame_;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
};

// A button that would react to a click now: visible and enabled.
bool can_press(const QPushButton* button) noexcept;

}  // namespace trv::forms
