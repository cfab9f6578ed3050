/*
 * Checks trv::forms::dialog: Enter presses the focused button or else a usable default, Escape
 * presses only a usable cancel button and never rejects, Qt's own default choice is switched off,
 * on_activate runs once per show, and each frame gives its window flags, fixed size and minimise
 * behaviour.
 */
#include "forms/dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Lays out a line edit and three buttons and counts on_activate calls; member initialisers run
// before the constructor body, so the layout can add them.
class three_button_dialog : public trv::forms::dialog {
public:
    three_button_dialog()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        for (auto* b : {first, second, third})
            layout->addWidget(b);
    }
    int activations = 0;
    QLineEdit* edit = new QLineEdit(this);
    QPushButton* first = new QPushButton("first", this);
    QPushButton* second = new QPushButton("second", this);
    QPushButton* third = new QPushButton("third", this);

protected:
    void on_activate() override { ++activations; }
};

class dialog_keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records the text of each clicked button in order, so a test can see which button a key
        // pressed.
        for (auto* b : {d.first, d.second, d.third})
            QObject::connect(b, &QPushButton::clicked, [this, b] { clicked.push_back(b->text()); });
    }
    void show_with_focus_on(QWidget* w)
    {
        d.show();
        // Makes the dialog the active window so the key click reaches its focus widget.
        QApplication::setActiveWindow(&d);
        w->setFocus();
    }
    // Sends the key to whichever widget holds focus, as the keyboard would.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    three_button_dialog d;
    QStringList clicked;
};

TEST_F(dialog_keys, enter_presses_the_default_button_when_no_button_has_the_focus)
{
    d.set_default_button(d.second);
    show_with_focus_on(d.edit);
    press(Qt::Key_Return);
    // Return and keypad Enter both reach the default; the dialog stays open because no button is
    // wired to accept.
    press(Qt::Key_Enter);
    EXPECT_EQ(clicked, QStringList({"second", "second"}));
    EXPECT_TRUE(d.isVisible());
}

TEST_F(dialog_keys, enter_presses_the_focused_button_before_the_default)
{
    d.set_default_button(d.second);
    show_with_focus_on(d.third);
    press(Qt::Key_Return);
    EXPECT_EQ(clicked, QStringList({"third"}));
}

TEST_F(dialog_keys, without_a_default_enter_does_nothing_and_qt_picks_none)
{
    show_with_focus_on(d.edit);
    press(Qt::Key_Return);
    EXPECT_TRUE(clicked.isEmpty());
    // No button became default on its own, though the dialog was shown with focusable buttons,
    // because autoDefault was switched off.
    for (auto* b : {d.first, d.second, d.third})
        EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    EXPECT_TRUE(d.isVisible());
}

TEST_F(dialog_keys, a_hidden_or_disabled_default_is_not_pressed)
{
    d.set_default_button(d.first);
    show_with_focus_on(d.edit);
    // The dialog is already shown, so these changes are seen at key time, not at show time.
    d.first->setEnabled(false);
    press(Qt::Key_Return);
    d.first->setEnabled(true);
    d.first->hide();
    press(Qt::Key_Return);
    EXPECT_TRUE(clicked.isEmpty());
}

// The default button holds focus here, yet Escape leaves it alone.
TEST_F(dialog_keys, escape_presses_only_the_cancel_button)
{
    d.set_default_button(d.first);
    d.set_cancel_button(d.third);
    show_with_focus_on(d.first);
    press(Qt::Key_Escape);
    EXPECT_EQ(clicked, QStringList({"third"}));
}

TEST_F(dialog_keys, escape_without_a_cancel_button_neither_clicks_nor_closes)
{
    d.set_default_button(d.first);
    show_with_focus_on(d.first);
    press(Qt::Key_Escape);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);  // untouched, never rejected by the key
}

TEST_F(dialog_keys, escape_with_a_hidden_cancel_button_does_nothing)
{
    d.set_cancel_button(d.third);
    d.third->hide();
    show_with_focus_on(d.first);
    press(Qt::Key_Escape);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(dialog_keys, moving_the_default_clears_the_old_one)
{
    d.set_default_button(d.first);
    d.set_default_button(d.third);
    EXPECT_FALSE(d.first->isDefault());
    EXPECT_TRUE(d.third->isDefault());
    // Passing nullptr clears the mark and leaves no default.
    d.set_default_button(nullptr);
    EXPECT_FALSE(d.third->isDefault());
    EXPECT_EQ(d.default_button(), nullptr);
}

TEST_F(dialog_keys, activation_runs_each_time_the_dialog_is_shown)
{
    d.show();
    d.hide();
    d.show();
    // Each show made by code counts; hiding does not.
    EXPECT_EQ(d.activations, 2);
}

}  // namespace

namespace {

// Each frame gives its flags both from window_flags and on a constructed dialog, so the
// constructor passes them on unchanged.
TEST(dialog_frame, each_frame_asks_for_its_buttons_and_border)
{
    using trv::forms::frame;
    const Qt::WindowFlags dialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags control_box = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const struct {
        frame f;
        Qt::WindowFlags flags;
    } cases[] = {
        {trv::forms::fixed_dialog, dialog | Qt::MSWindowsFixedSizeDialogHint | control_box},
        {trv::forms::fixed_title_only, dialog | Qt::MSWindowsFixedSizeDialogHint},
        {{.fixed_border = false, .min_max_buttons = true, .control_box = true},
         dialog | control_box | Qt::WindowMinMaxButtonsHint},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trv::forms::window_flags(c.f), c.flags) << c.flags.toInt();
        trv::forms::dialog window(nullptr, c.f);
        EXPECT_EQ(window.windowFlags(), c.flags) << c.flags.toInt();
    }
}

TEST(dialog_frame, a_fixed_border_keeps_the_size_of_the_layout_or_of_the_code)
{
    three_button_dialog laid_out;
    laid_out.show();
    // With a layout, SetFixedSize fixes the size at the size hint.
    EXPECT_EQ(laid_out.minimumSize(), laid_out.maximumSize());
    EXPECT_EQ(laid_out.size(), laid_out.sizeHint());

    trv::forms::dialog placed;
    // Without a layout, the size set by code before showing is the one frozen.
    placed.resize(300, 120);
    placed.show();
    EXPECT_EQ(placed.minimumSize(), QSize(300, 120));
    EXPECT_EQ(placed.maximumSize(), QSize(300, 120));

    trv::forms::dialog sizable(nullptr, {.fixed_border = false, .min_max_buttons = true, .control_box = true});
    sizable.show();
    // A sizable frame gets no fixed size.
    EXPECT_NE(sizable.minimumSize(), sizable.maximumSize());
}

TEST(dialog_frame, a_frame_without_minimise_button_is_never_minimised_another_frame_is)
{
    const struct {
        trv::forms::frame f;
        bool stays_up;
    } cases[] = {
        {trv::forms::fixed_title_only, true},
        {trv::forms::fixed_dialog, true},
        {{.fixed_border = true, .min_max_buttons = true, .control_box = true}, false},
    };
    for (const auto& c : cases) {
        trv::forms::dialog window(nullptr, c.f);
        window.show();
        window.setWindowState(Qt::WindowMinimized);  // as a minimise button does
        // Lets the queued undo of the minimise run before the check.
        QApplication::processEvents();
        EXPECT_EQ(window.isMinimized(), !c.stays_up) << trv::forms::window_flags(c.f).toInt();
    }
}

}  // namespace
