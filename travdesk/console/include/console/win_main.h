#pragma once
// The console's main window: logon and logoff, menus, toolbar, status bar,
// the send panel and the message log.

#include "console/log_model.h"
#include "console/ports.h"
#include "core/main_window.h"
#include "core/objects.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QStatusBar;

namespace travdesk::console {

struct WinMainDeps {
    StartupState* state = nullptr;               // the start-up state the window shares
    IPrompt* prompt = nullptr;
    ISessionPort* session = nullptr;
    IRadioPort* radio = nullptr;
    IConsoleStore* store = nullptr;
    IListsPort* lists = nullptr;                 // none: the lists are not there yet
    std::function<void()> beep;                  // default: the desktop's beep
    std::function<void()> unloadAll;             // the core's shut-down
    LogCalendar calendar = LocalCalendar();
    int versionMajor = 1, versionMinor = 0, versionRevision = 0;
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

    // IMainWindow
    void LogShowNewLine(EventTime time, std::int32_t eventType, const std::string& text,
                        const std::string& from, const std::string& to) override;
    void ReflectRegroup() override {}
    void ReflectUngroup() override {}
    void CancelRegroup() override {}
    void CancelUngroup() override {}
    void ReflectScadaControl() override {}
    void CancelScadaControl() override {}
    void UpdateScadaSensors(const std::string&) override {}
    void UpdateScadaControls(const std::string&) override {}
    std::string ScadaUnitText() const override { return {}; }
    void ShowOperatingConditions(bool fPresent, std::int16_t wFS) override;
    void SetCallsignPanel(const std::string& text) override;
    void SetIdentPanel(const std::string& text) override;
    void SbrMessage(const std::string& s) override;
    void ReloadDynamicGroups(const std::string& search) override;
    void ReloadInds(const std::optional<std::string>& search) override;
    void DisplayDiags(const travnum::TOwnFleetNumbers&) override {}

    // Send panel
    void LoadStati();
    void Send();
    void SelectMessageType(const QString& key);
    void Search();
    void AddressFromSelection(QTreeWidget& list);
    bool IsSdm8Bit() const;
    bool IsEmergencyCall() const;
    bool IsPriorityCall() const;
    bool IsDialogAllowed() const;

    // Message log
    void CheckDayChange(EventTime d);
    void ReloadLog();
    void SetLogDataView(const std::string& view);
    void LoadLogPrefs();
    void SaveLogPrefs();
    void ClearLog();
    void NextLogFont();
    const LogModel& Log() const noexcept { return log_; }

    QAction* MenuItem(const QString& name) const;      // by the item's name
    QAction* ToolButton(const QString& key) const;     // tbMain, by key
    QAction* Option(const QString& key) const;         // send-panel and log buttons, by key
    QLabel* Panel(const QString& key) const;           // sbrStatus, by key
    QMenu* Menu(const QString& name) const;

    QComboBox* cmbAddress = nullptr;
    QPushButton* cmdSearchAddress = nullptr;
    QComboBox* cmbStatusMessage = nullptr;
    QComboBox* cmbTextMessage = nullptr;
    QPushButton* cmdSend = nullptr;
    QToolBar* tbMain = nullptr;
    QToolBar* tbMessageSelector = nullptr;
    QToolBar* tbSdmOptions = nullptr;
    QToolBar* tbCallOptions = nullptr;
    QToolBar* tbRefreshLog = nullptr;
    QTabWidget* tsMain = nullptr;
    QTreeWidget* tvGroups = nullptr;
    QTreeWidget* lvIndividuals = nullptr;
    QTreeWidget* lvLog = nullptr;
    QLineEdit* txtLogPeriod = nullptr;
    QComboBox* cmbLogTimeUnit = nullptr;
    QLabel* lblSeeLast = nullptr;

    const std::string& StaticRootCaption() const noexcept { return staticRoot_; }
    const std::string& DynamicRootCaption() const noexcept { return dynamicRoot_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void BuildPanes();
    void BuildSendPanel(QWidget* host);
    void BuildLogPane(QWidget* host);
    void LoadFormTexts();

    void Logon();
    void Logoff();
    void ApplyAvailability();
    void DisableNotYetBuilt();
    void SetSessionButton(bool pressed);
    void Unload();
    void RunCommand(const std::function<void()>& command);  // failures to the status bar
    void RadioQuery(std::int32_t text, void (IRadioPort::*ask)());
    void Preset(const QString& type, int emergency, int priority, int dialog);
    void MakeCall();
    void LogLineCommand();
    void ShowMessagingPopup(const QPoint& at);
    QTreeWidgetItem* AddLogItem(const LogLine& line);
    void MirrorLog(const LogChange& change);
    void RebuildLogView();
    void PanelDoubleClicked(const QString& key);
    void PanelRightReleased(int x, const QPoint& global);
    void Beep();
    void FocusAndBeep(QWidget* field);
    OwnRadio Own() const;
    QString MessageType() const;
    QString SelectedTabKey() const;

    WinMainDeps deps_;
    LogModel log_;
    bool loggedOn_ = false;
    bool adminRights_ = false;
    bool unloaded_ = false;
    bool closeAsked_ = false;  // Exit asked already, or the desktop closes
    std::string staticRoot_, dynamicRoot_;
    std::map<QString, QAction*> menuItems_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, QAction*> toolButtons_;
    std::map<QString, QAction*> options_;
    std::map<QString, QLabel*> panels_;
    std::vector<QString> tabKeys_;
    QStatusBar* sbrStatus_ = nullptr;
};

}  // namespace travdesk::console
