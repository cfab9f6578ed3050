// The session's windows on the desktop: frmLogon and the forms' Open dialog.
#include <QApplication>

#include <sodium.h>

#include <stdexcept>

#include "dbkeeper/db_session.h"
#include "dbkeeper/frm_logon.h"
#include "forms/file_chooser.h"

namespace trv::dbkeeper {
namespace {

// Each LogonGui call makes a fresh window, so the form's flags and boxes start empty every time.
class desktop_logon_window final : public logon_window {
public:
    void caption(const std::string& text) override { form_.setWindowTitle(QString::fromStdString(text)); }
    void allow_exclusive(bool allowed) override { form_.AllowExclusive(allowed); }
    void user(const std::string& name) override { form_.txtUser->setText(QString::fromStdString(name)); }

    // exec returns once the dialog is hidden by a button; all values are read only after that.
    logon_answer show_modal() override {
        form_.exec();
        logon_answer answer;
        answer.logon = form_.fResult();
        answer.user = form_.txtUser->text().toStdString();
        answer.exclusive = form_.IsExclusive();
        // The password leaves the widget at once and lives on only in locked memory.
        auto password = form_.txtPass->text().toUtf8();
        form_.txtPass->clear();
        // Copying stops at the first character the secret refuses.
        for (const char c : password)
            if (!answer.password.push_back(c)) break;
        sodium_memzero(password.data(), static_cast<std::size_t>(password.size()));
        return answer;
    }

private:
    frmLogon form_;
};

class desktop_ui final : public session_ui {
public:
    // A cancelled dialog comes back as no value; the active window, if any, becomes the dialog's
    // parent.
    std::optional<std::string> select_file(const std::string& title, const std::string& filter) override {
        return forms::current_file_chooser().open_file(title, filter, QApplication::activeWindow());
    }

    // Without a QApplication no widget can be made; the exception makes LogonGui raise
    // db_error::create.
    std::unique_ptr<logon_window> create_logon_window() override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            throw std::runtime_error("no application for windows");
        return std::make_unique<desktop_logon_window>();
    }
};

}  // namespace

std::unique_ptr<session_ui> make_desktop_ui() { return std::make_unique<desktop_ui>(); }

}  // namespace trv::dbkeeper
