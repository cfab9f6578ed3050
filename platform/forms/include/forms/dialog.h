#pragma once
// A dialog with the keys of the forms runtime: Enter presses the push button
// that has the focus, else the default button; Escape presses the cancel button
// and does nothing where the dialog has none (it never just rejects).

#include <QDialog>
#include <QPointer>
#include <QPushButton>


namespace trv::forms {

class dialog : public QDialog {
    Q_OBJECT
public:
    explicit dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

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
    // A frame with only a title is never minimised, whatever buttons a window
    // manager adds to it: a minimised modal dialog would leave nothing to use.
    void changeEvent(QEvent* event) override;

private:
    // Qt would otherwise let any focused button or the first one act as the
    // default; the dialog decides that alone.
    void take_over_default_handling();

    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
};

// A button that would react to a click now: visible and enabled.
bool can_press(const QPushButton* button) noexcept;

}  // namespace trv::forms
