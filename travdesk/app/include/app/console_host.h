#pragma once
// The console's one start-up host: it creates every object of the program
// (string source, prompt, database session, fleet data source, radio
// executive, main window) and owns what the core does not.

#include "console/database_store.h"
#include "console/ports.h"
#include "console/win_main.h"
#include "core/modmain.h"

#include <functional>
#include <memory>

namespace travdesk::admin {
class frmPassword;
class ISerialDefaults;
class ISessionFiles;
}  // namespace travdesk::admin

namespace travdesk::app {

class NumberingPort;
class AdminWindows;

class ConsoleHost : public IStartupHost {
public:
    explicit ConsoleHost(StartupState& state);
    ~ConsoleHost() override;

    StringLoader CreateStringSource() override;
    void ShowMessageBox(const std::string& text) override;
    std::filesystem::path ProgramFolder() override;
    void SetHelpFile(const std::filesystem::path& file) override;
    const std::filesystem::path& HelpFile() const noexcept { return helpFile_; }

    std::unique_ptr<IGuiAid> CreateGuiAid() override;
    std::unique_ptr<IPrompt> CreatePrompt() override;
    std::unique_ptr<IDbSession> CreateDbSession() override;
    std::unique_ptr<trv::automation_object> CreateFleetDataSource() override;
    std::unique_ptr<IMap27Executive> CreateMap27Executive() override;
    std::unique_ptr<IForm> CreateSettingsForm() override;
    void LoadPasswordForm() override;
    IMainWindow* LoadAndShowMainWindow() override;

    bool IsFormLoaded(const std::string& name) override;
    void UnloadForm(const std::string& name) override;

    console::winMain* MainWindow() noexcept { return window_.get(); }

private:
    StartupState& state_;
    std::filesystem::path helpFile_;
    std::unique_ptr<console::DatabaseStore> store_;
    std::unique_ptr<console::IRadioPort> radio_;
    std::unique_ptr<NumberingPort> numbering_;
    std::unique_ptr<AdminWindows> admin_;
    std::unique_ptr<console::winMain> window_;
    // What the settings form edits, and the password form, which the host
    // unloads itself (the settings form is the state's).
    std::unique_ptr<admin::ISessionFiles> sessionFiles_;
    std::unique_ptr<admin::ISerialDefaults> serialDefaults_;
    std::unique_ptr<admin::frmPassword> passwordForm_;
};

// Closes the main window without a question on SIGTERM and when the desktop
// session ends. A dialog, prompt or file chooser open at that moment runs its
// own event loop, and the code that opened it goes on when it returns: each is
// cancelled, and the window closes (and the core releases what that code uses)
// only once their loops have returned to the program's own. Make it before the
// start-up, whose logon may already show dialogs.
class CloseOnTermination {
public:
    explicit CloseOnTermination(std::function<console::winMain*()> window);
    ~CloseOnTermination();
    CloseOnTermination(const CloseOnTermination&) = delete;
    CloseOnTermination& operator=(const CloseOnTermination&) = delete;

    // The program's own event loop runs next; a close asked for meanwhile happens in it.
    void MainLoopStarts();

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace travdesk::app
