#include "core/console_host.h"

#include "core/fleet_data_source.h"
#ifdef TRV_HAVE_RADIO_CONTROL
#include "agent/create_executive.h"
#include "agent/radio_control.h"
#endif
#include "core/gui_goodies.h"
#include "core/texts.h"
#include "dbkeeper/db_session.h"
#include "stringsource/string_source.h"
#include "trvg/gui_aid.h"
#include "trvg/prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace travdesk {

namespace {

// Stand-ins for objects whose libraries are not part of this build yet.
class NoExecutive : public IMap27Executive {
public:
    // Both do nothing, so start-up and shut-down run unchanged without a radio.
    void SetAppName(const std::string&) override {}
    void Disconnect() override {}
};

class NoForm : public IForm {
public:
    void Unload() override {}
};

// The prompt library's objects behind the core's interfaces.
class LibraryGuiAid : public IGuiAid {
    // Only keeps the library's helper object alive; nothing is forwarded to it.
    trvg::GuiAid aid_;
};

class LibraryDbSession : public IDbSession {
public:
    void SetAppName(const std::string& name) override { session_.AppName(name); }
    void SetSessionName(const std::string& name) override { session_.SessionName(name); }
    void LogonGui(bool fRecallUser, bool fAllowExclusive) override {
        session_.LogonGui(fRecallUser, fAllowExclusive);
    }
    void Logout() override { session_.Logout(); }
    bool IsMemberOf(const std::string& strGroup) override { return session_.IsMemberOf(strGroup); }
    // Raw pointers borrowed from the session's own handles; the session keeps ownership.
    trv::jet::workspace* Ws() override { return session_.Ws().get(); }
    trv::jet::database* Db() override { return session_.Db().get(); }

private:
    trv::dbkeeper::DbSession session_;
};

class LibraryPrompt : public IPrompt {
public:
    bool Confirm(const std::string& s) override { return prompt_.Confirm(s); }
    bool CriticalConfirm(const std::string& s) override { return prompt_.CriticalConfirm(s); }
    void ShowError(const std::string& s) override { prompt_.ShowError(s); }
    void ShowCriticalError(const std::string& s) override { prompt_.ShowCriticalError(s); }
    void Inform(const std::string& s) override { prompt_.Inform(s); }
    void SetCaption(const std::string& c) override { prompt_.SetCaption(c); }

private:
    trvg::Prompt prompt_;
};

// The first top-level widget whose object name equals the form name, or null when none matches.
QWidget* TopLevelForm(const std::string& name) {
    const auto wanted = QString::fromStdString(name);
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == wanted) return w;
    return nullptr;
}

}  // namespace

StringLoader ConsoleStartupHost::CreateStringSource() {
    // Lives for the whole run, like the console's own table.
    static trv::CStringSourceImpl impl(ConsoleStrings());
    auto& source = impl.LoadStringSource("TRVD");
    // The loader captures a reference into the function-static impl, so it stays valid after this
    // call returns and across repeated calls.
    return [&source](std::int32_t n) { return source.LoadString(n); };
}

void ConsoleStartupHost::ShowMessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(modMain::AppTitle),
                    QString::fromStdString(text), QMessageBox::Ok);
    // Plain text, so markup-like characters in the message show as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::filesystem::path ConsoleStartupHost::ProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

// The path is only kept in helpFile_ here.
void ConsoleStartupHost::SetHelpFile(const std::filesystem::path& file) { helpFile_ = file; }

std::unique_ptr<IGuiAid> ConsoleStartupHost::CreateGuiAid() { return std::make_unique<LibraryGuiAid>(); }
std::unique_ptr<IPrompt> ConsoleStartupHost::CreatePrompt() { return std::make_unique<LibraryPrompt>(); }
std::unique_ptr<IDbSession> ConsoleStartupHost::CreateDbSession() {
    return std::make_unique<LibraryDbSession>();
}
std::unique_ptr<trv::automation_object> ConsoleStartupHost::CreateFleetDataSource() {
    // The data source reads its settings and fleets through the shared state this host was built
    // with.
    return std::make_unique<FleetDataSource>(state_);
}
std::unique_ptr<IMap27Executive> ConsoleStartupHost::CreateMap27Executive() {
#ifdef TRV_HAVE_RADIO_CONTROL
    // The radio control posts its work through qApp's event loop.
    return travdesk::CreateMap27Executive(state_, CreateRadioControl(PostToQt(qApp)));
#else
    return std::make_unique<NoExecutive>();
#endif
}
std::unique_ptr<IForm> ConsoleStartupHost::CreateSettingsForm() { return std::make_unique<NoForm>(); }
void ConsoleStartupHost::LoadPasswordForm() {}
// Always null: start-up goes on without a main window of the console's own.
IMainWindow* ConsoleStartupHost::LoadAndShowMainWindow() { return nullptr; }

bool ConsoleStartupHost::IsFormLoaded(const std::string& name) { return travdesk::IsFormLoaded(name); }

void ConsoleStartupHost::UnloadForm(const std::string& name) {
    // A form may delete itself when closed; delete it here only if it is still there.
    QPointer<QWidget> form = TopLevelForm(name);
    if (!form) return;
    form->close();
    // data() is null if close() already destroyed the widget, and deleting null does nothing.
    delete form.data();
}

}  // namespace travdesk
