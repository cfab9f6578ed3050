#pragma once
// The console's start-up host on Qt: its string source, plain message box,
// program folder and forms. The libraries' objects and the console's own
// windows are plugged in by overriding the creation members; until they
// exist the console starts, shows nothing of its own and ends.

#include "core/modmain.h"

namespace travdesk {

class ConsoleStartupHost : public IStartupHost {
public:
    explicit ConsoleStartupHost(StartupState& state) : state_(state) {}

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

protected:
    StartupState& state_;

private:
    std::filesystem::path helpFile_;
};

}  // namespace travdesk
