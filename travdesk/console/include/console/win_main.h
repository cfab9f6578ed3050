#pragma once
// The console's main window: logon and logoff, exit, and the panes it is
// made of (menus and toolbar, status bar, send panel, message log, the lists'
// tabs). It hands its panes out to the core and the agent as IMainWindow.

#include "console/log_model.h"
#include "console/log_pane.h"
#include "console/pane_stand_ins.h"
#include "console/ports.h"
#include "core/main_window.h"
#include "core/modmain.h"
#include "forms/twips.h"
#include "core/objects.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPoint;
class QTreeWidget;

namespace travdesk::console {

class LogPane;
class MainPanes;
class MainMenus;
class MainStatusBar;
class SendPanel;

struct WinMainDeps {
    StartupState* state = nullptr;               // the start-up state the window shares
    IPrompt* prompt = nullptr;
    ISessionPort* session = nullptr;
    IRadioPort* radio = nullptr;
    IConsoleStore* store = nullptr;
    IDirectoryStore* directory = nullptr;        // the talkgroup tree's and the individuals list's rows
    INumberingPort* numbering = nullptr;         // none: the numbering commands do nothing
    IAdminWindows* admin = nullptr;              // none: the Admin menu's windows stay closed
    std::function<trv::forms::twips_scale()> twipsScale;  // default: the window's screen
    std::function<void()> beep;                  // default: the desktop's beep
    std::function<void()> unloadAll;             // the core's shut-down
    LogCalendar calendar = LocaleCalendar();
    int versionMajor = 1, versionMinor = 0, versionRevision = 0;
    std::filesystem::path helpFile;              // set by start-up; Help Topics shows its guide
    std::function<bool(const std::filesystem::path&)> openGuide;  // default: the desktop's browser
};

class winMain : public QMainWindow, public IMainWindow {
    Q_OBJECT
public:
    explicit winMain(WinMainDeps deps, QWidget* parent = nullptr);
    ~winMain() override;

    // The window's load; runs the logon at once after an earlier logon.
    void Load();

    bool LoggedOn() const noexcept { return loggedOn_; }
    bool AdminRights() const noexcept { return adminRights_; }

    void LogonCommand();
    void ExitCommand();
    // A close by the desktop's logout or shutdown, or a termination signal: no question.
    void CloseFromDesktop();

    // IMainWindow: the panes.
    ILogView& LogView() override;
    IStatusBar& StatusBar() override;
    ITalkgroupTree& TalkgroupTree() override;
    IIndividualsList& IndividualsList() override;
    IScadaView& ScadaView() override;
    MainPanes& Panes() noexcept { return *panes_; }
    IDiagnosticsView& DiagnosticsView() override;

    // What the administration windows ask of the main window after a change.
    void ReloadGrps(const std::string& search);
    void LoadStati();

    // Send panel
    void SelectMessageType(const QString& key);
    void AddressFromSelection(QTreeWidget& list);
    bool IsSdm8Bit() const;
    bool IsEmergencyCall() const;
    bool IsPriorityCall() const;
    bool IsDialogAllowed() const;

    void SetLogDataView(const std::string& view);
    const LogModel& Log() const noexcept;

    QAction* MenuItem(const QString& name) const;      // by the item's name
    QAction* ToolButton(const QString& key) const;     // tbMain, by key
    QAction* Option(const QString& key) const;         // send-panel and log buttons, by key
    QLabel* Panel(const QString& key) const;           // sbrStatus, by key
    QMenu* Menu(const QString& name) const;

    const std::string& StaticRootCaption() const noexcept { return staticRoot_; }
    const std::string& DynamicRootCaption() const noexcept { return dynamicRoot_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPanes();
    void ConnectCommands();
    void LoadFormTexts();

    void Logon();
    void Logoff();
    void ApplyAvailability();
    void SetSessionButton(bool pressed);
    void Unload();
    void Report(const std::string& description);  // a failed command, in the status bar
    void RadioQuery(std::int32_t text, void (IRadioPort::*ask)());
    void OpenAdminWindow(void (IAdminWindows::*open)());
    void OpenAbout();
    void LogLineCommand();
    void PanelDoubleClicked(const QString& key);
    void ShowDiagnostics();
    void NumberingCommand(const std::function<void(INumberingPort&)>& open);
    bool SearchSelectedList(const std::string& text);
    QString SelectedTabKey() const;
    void EnableRegroupCommand(const std::string& key, bool enabled);
    void CallAddressLine();
    void ShowMessagingPopup(const QPoint& at);

    WinMainDeps deps_;
    bool loggedOn_ = false;
    bool adminRights_ = false;
    bool unloaded_ = false;
    bool closeAsked_ = false;  // Exit asked already, or the desktop closes
    std::string staticRoot_, dynamicRoot_;
    std::unique_ptr<MainMenus> menus_;
    MainStatusBar* statusBar_ = nullptr;
    SendPanel* sendPanel_ = nullptr;
    LogPane* logPane_ = nullptr;
    MainPanes* panes_ = nullptr;
    NoDiagnosticsView diagnostics_;
};

}  // namespace travdesk::console
