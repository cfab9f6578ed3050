#include "core/console_host.h"

#ifdef TRV_HAVE_FLEET_SOURCE
#include "core/fleet_data_source.h"
#endif
#include "core/gui_goodies.h"
#include "core/texts.h"
#include "stringsource/string_source.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace travdesk {

namespace {

// Stand-ins for objects whose libraries are not part of this build yet.
class NoGuiAid : public IGuiAid {};

class NoDbSession : public IDbSession {
public:
    void SetAppName(const std::string&) override {}
    void SetSessionName(const std::string&) override {}
    trv::jet::workspace* Ws() override { return nullptr; }
    trv::jet::database* Db() override { return nullptr; }
};

class NoExecutive : public IMap27Executive {
public:
    void SetAppName(const std::string&) override {}
    void Disconnect() override {}
};

class NoForm : public IForm {
public:
    void Unload() override {}
};

// A prompt on plain message boxes until the prompt library is plugged in.
class BoxPrompt : public IPrompt {
public:
    bool Confirm(const std::string& s) override { return Ask(QMessageBox::Question, s, false); }
    bool CriticalConfirm(const std::string& s) override { return Ask(QMessageBox::Question, s, true); }
    void ShowError(const std::string& s) override { Tell(QMessageBox::Warning, s); }
    void ShowCriticalError(const std::string& s) override { Tell(QMessageBox::Critical, s); }
    void Inform(const std::string& s) override { Tell(QMessageBox::Information, s); }
    void SetCaption(const std::string& c) override { caption_ = QString::fromStdString(c); }

private:
    bool Ask(QMessageBox::Icon icon, const std::string& s, bool defaultNo) {
        QMessageBox box(icon, caption_, QString::fromStdString(s), QMessageBox::Yes | QMessageBox::No);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    void Tell(QMessageBox::Icon icon, const std::string& s) {
        QMessageBox box(icon, caption_, QString::fromStdString(s), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    QString caption_;
};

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
    return [&source](std::int32_t n) { return source.LoadString(n); };
}

void ConsoleStartupHost::ShowMessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(modMain::AppTitle),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::filesystem::path ConsoleStartupHost::ProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
}

void ConsoleStartupHost::SetHelpFile(const std::filesystem::path& file) { helpFile_ = file; }

std::unique_ptr<IGuiAid> ConsoleStartupHost::CreateGuiAid() { return std::make_unique<NoGuiAid>(); }
std::unique_ptr<IPrompt> ConsoleStartupHost::CreatePrompt() { return std::make_unique<BoxPrompt>(); }
std::unique_ptr<IDbSession> ConsoleStartupHost::CreateDbSession() {
    return std::make_unique<NoDbSession>();
}
std::unique_ptr<trv::automation_object> ConsoleStartupHost::CreateFleetDataSource() {
#ifdef TRV_HAVE_FLEET_SOURCE
    return std::make_unique<FleetDataSource>();
#else
    return std::make_unique<trv::automation_object>();
#endif
}
std::unique_ptr<IMap27Executive> ConsoleStartupHost::CreateMap27Executive() {
    return std::make_unique<NoExecutive>();
}
std::unique_ptr<IForm> ConsoleStartupHost::CreateSettingsForm() { return std::make_unique<NoForm>(); }
void ConsoleStartupHost::LoadPasswordForm() {}
IMainWindow* ConsoleStartupHost::LoadAndShowMainWindow() { return nullptr; }

bool ConsoleStartupHost::IsFormLoaded(const std::string& name) { return travdesk::IsFormLoaded(name); }

void ConsoleStartupHost::UnloadForm(const std::string& name) {
    if (auto* form = TopLevelForm(name)) {
        form->close();
        delete form;
    }
}

}  // namespace travdesk
