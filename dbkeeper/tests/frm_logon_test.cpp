/*
 * Tests the logon form on its own and as DbSession::LogonGui drives it. The first two tests build
 * a frmLogon directly and check its captions, accelerators and twips geometry, the frame buttons
 * it leaves out, and how AllowExclusive and the check box drive IsExclusive. In the fixture tests
 * LogonGui opens the dialog modally. when_shown polls the event loop for the active modal frmLogon
 * and runs the scripted input, while chooser_answering hands the file chooser the workgroup path
 * and then the database path. Each test then checks the session's state or the automation_error
 * that LogonGui throws on a cancel.
 */
#include "dbkeeper/frm_logon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "automation/error.h"
#include "dbkeeper/db_session.h"
#include "forms/file_chooser.h"
#include "jet/database.h"
#include "forms/twips.h"
#include "session_fixture.h"
#include "settings/settings.h"

namespace trv::dbkeeper {
namespace {

using namespace test;

TEST(frmLogon, ControlsCaptionsAndKeys) {
    frmLogon form;
    EXPECT_EQ(form.windowTitle(), "Logon");
    EXPECT_EQ(form.lblName->text(), "&Name");
    EXPECT_EQ(form.lblPassword->text(), "&Password");
    EXPECT_EQ(form.chkExclusive->text(), "E&xclusive");
    EXPECT_EQ(form.cmdLogon->text(), "&Logon...");
    EXPECT_EQ(form.cmdClose->text(), "&Cancel");
    EXPECT_EQ(form.txtPass->echoMode(), QLineEdit::Password);
    form.txtPass->setText("pw");
    // Two typed characters show as two mask characters, so the box reveals the length but not the
    // text.
    EXPECT_EQ(form.txtPass->displayText(), "**");
    EXPECT_EQ(form.default_button(), form.cmdLogon);
    EXPECT_EQ(form.cancel_button(), form.cmdClose);
    // Neither a close box nor minimize and maximize buttons are asked of the frame.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
    // Positions are written in twips and converted with the scale taken from the form itself.
    const auto scale = forms::twips_scale::of(form);
    EXPECT_EQ(form.txtUser->geometry(), scale.pixels({1680, 60, 3015, 285}));
    EXPECT_EQ(form.cmdClose->geometry(), scale.pixels({3360, 1020, 1335, 375}));
    // A fresh form reports no logon result and no exclusive choice until the user acts.
    EXPECT_FALSE(form.fResult());
    EXPECT_FALSE(form.IsExclusive());
}

TEST(frmLogon, ExclusiveShownOnlyWhereAllowedAndFollowsTheBox) {
    frmLogon form;
    form.AllowExclusive(false);
    EXPECT_TRUE(form.chkExclusive->isHidden());
    // The box is hidden and also disabled, so it cannot be toggled while hidden.
    EXPECT_FALSE(form.chkExclusive->isEnabled());
    form.AllowExclusive(true);
    EXPECT_FALSE(form.chkExclusive->isHidden());
    // IsExclusive follows every click of the box, not just the first.
    form.chkExclusive->click();
    EXPECT_TRUE(form.IsExclusive());
    form.chkExclusive->click();
    EXPECT_FALSE(form.IsExclusive());
}

// Runs `act` on the modal logon window once it is up.
void when_shown(std::function<void(frmLogon&)> act) {
    // A zero-interval timer fires on each pass of the event loop, including the nested loop a
    // modal dialog runs, so it keeps polling while LogonGui blocks; parenting it to qApp keeps it
    // alive after when_shown returns.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Until a frmLogon is the active modal widget, a tick does nothing and the timer polls
        // again.
        if (auto* form = qobject_cast<frmLogon*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, so act is applied only once; deleteLater defers the delete
            // because this lambda is running inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            act(*form);
        }
    });
    // Must be armed before the call that opens the dialog, since that call does not return until
    // the dialog closes.
    timer->start(0);
}

// Returns the queued answers in order and ignores the title, filter and parent; once the queue is
// empty it returns no file.
class chooser_answering final : public forms::file_chooser {
public:
    std::vector<std::string> answers;
    std::optional<std::string> open_file(const std::string&, const std::string&, QWidget*) override {
        if (answers.empty()) return std::nullopt;
        auto next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
};

class LogonDialog : public testing::Test {
protected:
    LogonDialog() {
        // The workgroup path is answered first and the database path second.
        chooser.answers = {files.workgroup().string(), files.database().string()};
        // The chooser is installed globally, so the destructor resets it before this fixture's
        // chooser is destroyed.
        forms::set_file_chooser(&chooser);
        session.AppName(app);
        session.SessionName("DB");
    }
    ~LogonDialog() override { forms::set_file_chooser(nullptr); }

    console_files files;
    chooser_answering chooser;
    DbSession session;  // the desktop's windows
};

TEST_F(LogonDialog, NewcomerLogsOnThroughTheDialog) {
    bool password_focused = false;
    QString caption;
    bool exclusive_shown = false;
    when_shown([&](frmLogon& form) {
        caption = form.windowTitle();
        exclusive_shown = form.chkExclusive->isVisible();
        QTest::keyClicks(form.txtUser, admin);
        QTest::keyClicks(form.txtPass, admin_password);
        form.chkExclusive->click();
        // Return in the password box logs on through the default button, cmdLogon.
        QTest::keyClick(form.txtPass, Qt::Key_Return);
    });
    session.LogonGui(true, true);
    EXPECT_TRUE(session.LoggedOn());
    // The exclusive box ticked in the dialog reaches the opened database.
    EXPECT_TRUE(session.Db()->exclusive());
    EXPECT_TRUE(session.IsMemberOf("Admins"));
    EXPECT_EQ(caption, app);
    EXPECT_TRUE(exclusive_shown);
    // The name is stored under the application and session names; the second logon below recalls
    // it.
    EXPECT_EQ(settings::get_setting(app, "DB", "lastuser"), admin);
    session.Logout();

    // The next time the name is recalled and the password box has the focus;
    // without the right to open exclusively the box is hidden.
    bool exclusive_hidden = false;
    when_shown([&](frmLogon& form) {
        password_focused = form.focusWidget() == form.txtPass;
        exclusive_hidden = form.chkExclusive->isHidden();
        QTest::keyClicks(form.txtPass, admin_password);
        form.cmdLogon->click();
    });
    // With false as the second argument the exclusive box stays hidden and the database opens
    // shared.
    session.LogonGui(true, false);
    EXPECT_TRUE(session.LoggedOn());
    EXPECT_FALSE(session.Db()->exclusive());
    EXPECT_TRUE(password_focused);
    EXPECT_TRUE(exclusive_hidden);
}

TEST_F(LogonDialog, EscapeCancels) {
    when_shown([](frmLogon& form) {
        QTest::keyClicks(form.txtUser, "someone");
        // Escape is sent to the form itself and goes to the cancel button, cmdClose.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    try {
        session.LogonGui(false, true);
        ADD_FAILURE() << "no error";
    } catch (const automation_error& e) {
        // 0x80040003 is vb_object_error (0x80040000) plus 3.
        EXPECT_EQ(e.number(), 0x80040003u);
        EXPECT_EQ(e.description(), "Logon cancelled by user.");
    }
    EXPECT_FALSE(session.LoggedOn());
}

TEST_F(LogonDialog, ACloseBoxAddedToTheFrameAnywayCancels) {
    bool title_only = false;
    when_shown([&](frmLogon& form) {
        const auto flags = form.windowFlags();
        // The frame keeps only a title: no system menu, no min/max or close box, and a fixed size.
        title_only = (flags & Qt::CustomizeWindowHint) && (flags & Qt::WindowTitleHint) &&
                     !(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)) &&
                     form.minimumSize() == form.maximumSize();
        QCloseEvent from_the_frame;  // as the window manager's close box sends it
        // Sent to the QWindow rather than the widget, the way a close from the window manager
        // arrives; the form must still treat it as a cancel.
        QApplication::sendEvent(form.windowHandle(), &from_the_frame);
    });
    try {
        session.LogonGui(false, true);
        ADD_FAILURE() << "no error";
    } catch (const automation_error& e) {
        EXPECT_EQ(e.number(), 0x80040003u);
    }
    EXPECT_TRUE(title_only);
    EXPECT_FALSE(session.LoggedOn());
}

}  // namespace
}  // namespace trv::dbkeeper
