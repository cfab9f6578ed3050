/*
 * The main console window: it builds the menus, status bar, send panel, log pane and central
 * panes, then binds each menu item and tool button to a command. The panes call back into the
 * window through lambdas that capture `this`, so they reach `sendPanel_`, `logPane_` and `panes_`
 * only when they run. `loggedOn_` and `adminRights_` gate most commands, and `ApplyAvailability`
 * passes them on to the menus and panels after every change. `Load` sets the texts, starts logged
 * off and may log on at once. Every way of closing ends in `closeEvent`, which runs `Unload` a
 * single time.
 */
#include "console/win_main.h"

#include "agent/agent_errors.h"
#include "automation/error.h"
#include "console/log_pane.h"
#include "console/main_menus.h"
#include "console/main_panes.h"
#include "console/main_status_bar.h"
#include "console/send_panel.h"
#include "console_texts.h"
#include "help_topics.h"
#include "core/settings.h"
#include "core/texts.h"
#include "dbkeeper/db_session.h"
#include "forms/guarded.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTreeWidget>

#include <exception>

namespace travdesk::console {

namespace {

namespace txt = console_text;

// Loads a resource string by its id and converts it for Qt.
QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

winMain::winMain(WinMainDeps deps, QWidget* parent)
    : QMainWindow(parent), deps_(std::move(deps)) {
    setObjectName("winMain");
    move(0, 0);  // the saved placement comes with the load
    // The menus are made first because `BuildPanes` looks up `miFullscreen` and the `fullscreen`
    // tool button through them.
    menus_ = std::make_unique<MainMenus>(*this);
    // Status-bar callbacks: a panel double-click goes to `PanelDoubleClicked`; the radio popup
    // opens only while logged on, and the help popup opens at any time.
    statusBar_ = new MainStatusBar(*this, {
        [this](const QString& key) { PanelDoubleClicked(key); },
        [this](const QPoint& at) {
            if (loggedOn_) Menu("mbRadio")->popup(at);
        },
        [this](const QPoint& at) { Menu("mbHelp")->popup(at); },
    });
    BuildPanes();
    ConnectCommands();
}

winMain::~winMain() = default;

void winMain::Report(const std::string& description) { statusBar_->SbrMessage(description); }

void winMain::BuildPanes() {
    // One failure report shared by the panes, which turns a failure's description into a
    // status-bar message.
    const trv::failure_report report = [this](const std::string& d) { Report(d); };
    const auto loggedOn = [this] { return loggedOn_; };
    // The log pane is built before `sendPanel_` exists. Its lambdas read `sendPanel_` only when
    // they are invoked, so they must not fire from inside this constructor call.
    logPane_ = new LogPane({deps_.state, deps_.radio, deps_.store, deps_.calendar, loggedOn,
                            [this](QTreeWidget& log) { sendPanel_->AddressFromSelection(log); },
                            [this] { LogLineCommand(); }, [this](const QPoint& at) { ShowMessagingPopup(at); },
                            report},
                           this);
    sendPanel_ = new SendPanel({deps_.state, deps_.prompt, deps_.radio, deps_.store, loggedOn, deps_.beep,
                                [this](const std::string& text) { return SearchSelectedList(text); }, report},
                               this);

    MainPanesDeps panes;
    panes.window = this;
    panes.prompt = deps_.prompt;
    panes.radio = deps_.radio;
    panes.directory = deps_.directory;
    // The panes get pointers into the shared state's flags, so `deps_.state` must outlive
    // `panes_`.
    panes.pendingRegroup = &deps_.state->PendingRegroup;
    panes.pendingUngroup = &deps_.state->PendingUngroup;
    panes.allowDynamicRegrouping = &deps_.state->AllowDynamicRegrouping;
    panes.loggedOn = loggedOn;
    panes.adminRights = [this] { return adminRights_; };
    panes.setAddressLine = [this](const std::string& text) { sendPanel_->SetAddressLine(text); };
    panes.addressFromSelection = [this](QTreeWidget& list) { sendPanel_->AddressFromSelection(list); };
    panes.callAddressLine = [this] { CallAddressLine(); };
    panes.messagingPopup = [this](const QPoint& at) { ShowMessagingPopup(at); };
    panes.enableCommand = [this](const std::string& key, bool on) { EnableRegroupCommand(key, on); };
    panes.report = report;
    panes.logPane = logPane_;
    panes.sendPanel = sendPanel_;
    // Whenever the panes compute a new Arrangement, the send panel and log pane place their own
    // controls from that same Arrangement.
    panes.arrangeOthers = [this](const Arrangement& a) {
        sendPanel_->ArrangeInside(a);
        logPane_->ArrangeInside(a);
    };
    panes.sizes = sendPanel_->Sizes();
    panes.miFullscreen = MenuItem("miFullscreen");
    panes.fullscreenButton = ToolButton("fullscreen");
    panes.scale = deps_.twipsScale;
    panes_ = new MainPanes(std::move(panes));
    setCentralWidget(panes_->Client());
}

void winMain::ConnectCommands() {
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    // Builds a command that fills the send panel. Calls pass dialog 1 and broadcasts pass 0;
    // status and text pass -1 for all three flags.
    const auto preset = [this](const char* type, int emergency, int priority, int dialog) {
        return [=, this] { sendPanel_->Preset(type, emergency, priority, dialog); };
    };
    // The regrouping menu items act exactly as their toolbar buttons.
    const auto regroup = [this] {
        if (loggedOn_) panes_->Tree().RegroupSelected();
    };
    const auto ungroup = [this] {
        if (loggedOn_) panes_->Tree().UngroupSelected();
    };
    const auto sendName = [this] {
        if (loggedOn_) panes_->Tree().UploadGroupName();
    };
    // Each name is looked up with `MenuItem`, and its handler is connected below.
    const Command menuCommands[] = {
        {"miLogOnLogOff", [this] { LogonCommand(); }},
        {"mbExit", [this] { ExitCommand(); }},
        {"miNumInfo", [this] { RadioQuery(txt::asking_numbering, &IRadioPort::AskNumbering); }},
        {"miOpCon", [this] { RadioQuery(txt::asking_operating_condition, &IRadioPort::AskOperatingCondition); }},
        {"miNetInfo", [this] { RadioQuery(txt::asking_network_info, &IRadioPort::AskNetworkInfo); }},
        {"miNumberingDiag", [this] { ShowDiagnostics(); }},
        {"miSelectNumbering", [this] { NumberingCommand([](INumberingPort& n) { n.SelectNumbering(); }); }},
        {"miNumbering",
         [this] {
             NumberingCommand([this](INumberingPort& n) { n.ConfigureNumbering(deps_.radio->CurrentNumbering()); });
         }},
        {"miSendCall", preset("call", 0, 0, 1)},
        {"miSendEmrgCall", preset("call", 1, 0, 1)},
        {"miSendPriorCall", preset("call", 0, 1, 1)},
        {"miSendBcast", preset("call", 0, 0, 0)},
        {"miSendEmrgBcast", preset("call", 1, 0, 0)},
        {"miSendPriorBcast", preset("call", 0, 1, 0)},
        {"miSendStatus", preset("status", -1, -1, -1)},
        {"miSendText", preset("text", -1, -1, -1)},
        {"miHelpTopix", [this] { ShowHelpTopics(deps_.helpFile, *deps_.prompt, deps_.openGuide); }},
        {"miAddressDir", [this] { OpenAdminWindow(&IAdminWindows::OpenAddressDirectory); }},
        {"miEditStati", [this] { OpenAdminWindow(&IAdminWindows::OpenStatusEditor); }},
        {"miDefDynamic", [this] { panes_->Tree().SetDefaultDynamicGroup(); }},
        {"miRegroup", regroup},
        {"miUngroup", ungroup},
        {"miSetGroupName", sendName},
        {"miUserManager", [this] { OpenAdminWindow(&IAdminWindows::OpenUserManager); }},
        {"miSettings",
         [this] {
             if (deps_.admin) deps_.admin->OpenSettings();
         }},
        {"miPassword",
         [this] {
             if (loggedOn_ && deps_.admin) deps_.admin->OpenPassword();
         }},
        {"miAbout", [this] { OpenAbout(); }},
        {"miLogDataView",
         [this] {
             // Toggles the stored view between text and hex. Any other stored value leaves the
             // view unchanged.
             const auto view = GetLogView();
             if (view == "text") SetLogDataView("hex");
             else if (view == "hex") SetLogDataView("text");
         }},
    };
    // Tool buttons are keyed by name; regroup, ungroup and sendname share their handlers with the
    // menu items.
    const Command toolCommands[] = {
        {"session", [this] { LogonCommand(); }},
        {"disconnect",
         [this] {
             if (loggedOn_) deps_.radio->ResetTran();
         }},
        {"addressdir", [this] { OpenAdminWindow(&IAdminWindows::OpenAddressDirectory); }},
        {"refresh",
         [this] {
             if (!loggedOn_) return;
             const auto tab = SelectedTabKey();
             // Talkgroups reload with an empty search and individuals with no search. Any other
             // tab reloads nothing.
             if (tab == "talkgroups") panes_->Tree().ReloadGrps("");
             else if (tab == "individuals") panes_->List().ReloadInds(std::nullopt);
         }},
        {"regroup", regroup},
        {"ungroup", ungroup},
        {"sendname", sendName},
    };
    const trv::failure_report report = [this](const std::string& d) { Report(d); };
    // Every handler is connected guarded, with failures reported to the status bar.
    for (const auto& [name, run] : menuCommands)
        trv::forms::connect_guarded(MenuItem(name), &QAction::triggered, this, run, report);
    for (const auto& [key, run] : toolCommands)
        trv::forms::connect_guarded(ToolButton(key), &QAction::triggered, this, run, report);
    // Make Call is the default of the popup only, never of the menu bar's menu.
    trv::forms::connect_guarded(Menu("mbMessaging"), &QMenu::aboutToHide, this,
                                [this] { Menu("mbMessaging")->setDefaultAction(nullptr); }, report);
}

// Only the window caption and the panes' texts; `Load` adds the menus and status bar.
void winMain::LoadFormTexts() {
    setWindowTitle(Text(txt::window_caption));
    sendPanel_->LoadTexts();
    logPane_->LoadTexts();
    panes_->LoadTexts();
}

void winMain::Load() {
    LoadFormTexts();
    menus_->LoadTexts();
    statusBar_->LoadTexts(deps_.versionMajor, deps_.versionMinor, deps_.versionRevision);

    // The state is reset before `ApplyAvailability`, so every logon-only command starts out
    // disabled.
    loggedOn_ = false;
    adminRights_ = false;
    menus_->DisableGroupCommands();
    ApplyAvailability();

    // Re-applies the stored view: this sets the menu text and saves the view again. There is no
    // log reload yet, because nobody is logged on.
    SetLogDataView(GetLogView());
    logPane_->LoadLogPrefs();
    panes_->Load();

    // A nonzero `GetLogonCount` opens the logon dialog right away.
    if (GetLogonCount() != 0) LogonCommand();
}

ILogView& winMain::LogView() { return *logPane_; }
IStatusBar& winMain::StatusBar() { return *statusBar_; }

QAction* winMain::MenuItem(const QString& name) const { return menus_->MenuItem(name); }
QMenu* winMain::Menu(const QString& name) const { return menus_->Menu(name); }
QAction* winMain::ToolButton(const QString& key) const { return menus_->ToolButton(key); }
QLabel* winMain::Panel(const QString& key) const { return statusBar_->Panel(key); }

// Send-panel options are searched first and the log pane second. The result is null if neither has
// the key.
QAction* winMain::Option(const QString& key) const {
    if (auto* option = sendPanel_->Option(key)) return option;
    return logPane_->Option(key);
}

void winMain::SelectMessageType(const QString& key) { sendPanel_->SelectMessageType(key); }
void winMain::AddressFromSelection(QTreeWidget& list) { sendPanel_->AddressFromSelection(list); }
bool winMain::IsSdm8Bit() const { return sendPanel_->IsSdm8Bit(); }
bool winMain::IsEmergencyCall() const { return sendPanel_->IsEmergencyCall(); }
bool winMain::IsPriorityCall() const { return sendPanel_->IsPriorityCall(); }
bool winMain::IsDialogAllowed() const { return sendPanel_->IsDialogAllowed(); }
const LogModel& winMain::Log() const noexcept { return logPane_->Log(); }

// ---- logon and logoff

void winMain::LogonCommand() {
    // The one command toggles: logged on means log off, otherwise log on.
    if (loggedOn_) Logoff();
    else Logon();
}

void winMain::SetSessionButton(bool pressed) { ToolButton("session")->setChecked(pressed); }

void winMain::Logon() {
    // Clicking has already toggled the button. It is unchecked here, and every early return below
    // leaves it unchecked; only a full logon presses it.
    SetSessionButton(false);
    try {
        deps_.session->LogonGui(true, true);
    } catch (const trv::automation_error& e) {
        // A cancelled logon dialog only shows a status message. Other automation errors are
        // critical.
        if (e.number() == trv::dbkeeper::logon_cancelled_error) statusBar_->SbrMessage(e.description());
        else deps_.prompt->ShowCriticalError(e.description());
        return;
    } catch (const std::exception& e) {
        deps_.prompt->ShowCriticalError(FailureDescription(e));
        return;
    }
    try {
        // The session is open by now, so a failed group check also logs the session out.
        adminRights_ = deps_.session->IsMemberOf("Admins");
    } catch (const std::exception& e) {
        deps_.prompt->ShowCriticalError(FailureDescription(e));
        trv::attempt([this] { deps_.session->Logout(); });
        return;
    }
    try {
        deps_.radio->Connect();
    } catch (const std::exception& e) {
        const auto* a = dynamic_cast<const trv::automation_error*>(&e);
        // A missing numbering configuration only informs the user, and the logon continues without
        // the radio link.
        if (a && a->number() == agent_error::numbering_not_configured) {
            deps_.prompt->Inform(a->description());
        } else {
            deps_.prompt->ShowCriticalError(FailureDescription(e));
            // Connect may have opened the link before it failed; a link left
            // open would refuse every later logon.
            trv::attempt([this] { deps_.radio->Disconnect(); });
            trv::attempt([this] { deps_.session->Logout(); });
            return;
        }
    }
    // From here on each step is wrapped in `attempt`, so one failure does not stop the rest of the
    // logon.
    trv::attempt([this] { deps_.store->RecordLogon(); });
    trv::attempt([this] {
        staticRoot_ = LoadResString(txt::static_talkgroups);
        dynamicRoot_ = LoadResString(txt::dynamic_talkgroups);
    });
    // Set before the lists load, so the `loggedOn` callbacks given to the panes already answer
    // true.
    loggedOn_ = true;
    trv::attempt([this] { sendPanel_->LoadStati(); });
    trv::attempt([this] {
        panes_->Tree().ReloadStaticGroups("");
    });
    trv::attempt([this] { IndividualsList().ReloadInds(std::nullopt); });
    MenuItem("miLogOnLogOff")->setText(Text(txt::logout));
    SetSessionButton(true);
    // The tooltip copies the menu text, which now offers logout.
    ToolButton("session")->setToolTip(MenuItem("miLogOnLogOff")->text());
    trv::attempt([] { CountLogon(); });
    // The numbering menu item shows the current numbering's name followed by "...".
    trv::attempt([this] { MenuItem("miNumbering")->setText(Q(deps_.radio->CurrentNumberingName() + "...")); });
    // A numbering report handled while the logon dialog was open found nobody
    // logged on; the dynamic branch follows the own callsign known by now.
    trv::attempt([this] {
        if (!deps_.radio->MyCallsign().empty()) TalkgroupTree().ReloadDynamicGroups("");
    });
    statusBar_->SbrMessage(LoadResString(txt::logged_on));
    ApplyAvailability();
    // Fleet-plan rows that can't be read were left out of the numbering: the
    // logon went on, and an administrator learns which ones to mend.
    trv::attempt([this] {
        const auto leftOut = deps_.radio->LeftOutFleetsMessage();
        if (!leftOut.empty()) deps_.prompt->ShowError(leftOut);
    });
}

void winMain::Logoff() {
    // Re-pressed because the click toggled it; if the user declines, the session stays on with the
    // button pressed.
    SetSessionButton(true);
    bool confirmed = false;
    // A confirm dialog that throws leaves `confirmed` false, so nothing is logged off.
    trv::attempt([&] { confirmed = deps_.prompt->CriticalConfirm(LoadResString(txt::confirm_logout)); });
    if (!confirmed) return;
    // The duty status is sent while the link is still up. Then come the logout record, the radio
    // disconnect and the session logout, each attempted on its own.
    trv::attempt([this] { deps_.radio->UpdateDutyStatus(deps_.radio->MyCallsign(), false); });
    trv::attempt([this] { deps_.store->RecordLogout(); });
    trv::attempt([this] { deps_.radio->Disconnect(); });
    trv::attempt([this] { deps_.session->Logout(); });
    MenuItem("miLogOnLogOff")->setText(Text(txt::logon));
    SetSessionButton(false);
    ToolButton("session")->setToolTip(MenuItem("miLogOnLogOff")->text());
    loggedOn_ = false;
    adminRights_ = false;
    menus_->DisableGroupCommands();
    statusBar_->SbrMessage(LoadResString(txt::logged_off));
    ApplyAvailability();
}

void winMain::ApplyAvailability() {
    // Admin commands need both flags, so stale `adminRights_` never shows them while logged off.
    menus_->ApplyAvailability(loggedOn_, adminRights_ && loggedOn_);
    sendPanel_->SetLoggedOn(loggedOn_);
    logPane_->SetLoggedOn(loggedOn_);
}

void winMain::RadioQuery(std::int32_t text, void (IRadioPort::*ask)()) {
    // Does nothing while logged off; the status message announces the request before it is sent.
    if (!loggedOn_) return;
    statusBar_->SbrMessage(LoadResString(text));
    // A request the radio control refuses ends up in the status bar.
    trv::attempt([this, ask] { (deps_.radio->*ask)(); }, [this](const std::string& d) { Report(d); });
}

void winMain::OpenAbout() {
    if (deps_.admin) deps_.admin->OpenAbout();
}

void winMain::OpenAdminWindow(void (IAdminWindows::*open)()) {
    // The entries are shown only to administrators; the window checks the rights again.
    if (!loggedOn_ || !adminRights_ || !deps_.admin) return;
    (deps_.admin->*open)();
}

void winMain::ReloadGrps(const std::string& search) {
    if (loggedOn_) panes_->Tree().ReloadGrps(search);
}

void winMain::LoadStati() { sendPanel_->LoadStati(); }

// For example, "opcon" or "field" asks for the operating condition (`RadioQuery` itself returns
// when logged off). "callsign" or "ident" while logged on asks for the numbering and also opens
// the diagnostics.
void winMain::PanelDoubleClicked(const QString& key) {
    if (key == "opcon" || key == "field") {
        RadioQuery(txt::asking_operating_condition, &IRadioPort::AskOperatingCondition);
    } else if ((key == "callsign" || key == "ident") && loggedOn_) {
        RadioQuery(txt::asking_numbering, &IRadioPort::AskNumbering);
        ShowDiagnostics();
    } else if (key == "version") {
        OpenAbout();
    }
}

IDiagnosticsView& winMain::DiagnosticsView() {
    // Without a numbering port, the window's own `diagnostics_` serves as the view.
    if (deps_.numbering) return deps_.numbering->DiagnosticsView();
    return diagnostics_;
}

void winMain::ShowDiagnostics() {
    if (deps_.numbering) deps_.numbering->ShowDiagnostics();
}

// The numbering dialogs are an administrator's (the dialogs ask the
// workgroup again when they open).
void winMain::NumberingCommand(const std::function<void(INumberingPort&)>& open) {
    if (loggedOn_ && adminRights_ && deps_.numbering) open(*deps_.numbering);
}

// ---- the lists' tabs

QString winMain::SelectedTabKey() const { return Q(panes_->SelectedTabKey()); }

ITalkgroupTree& winMain::TalkgroupTree() { return panes_->Tree(); }
IIndividualsList& winMain::IndividualsList() { return panes_->List(); }
IScadaView& winMain::ScadaView() { return panes_->Scada(); }

// Keeps a tool button and its menu item enabled together. A key not in the table changes nothing.
void winMain::EnableRegroupCommand(const std::string& key, bool enabled) {
    static const std::pair<const char*, const char*> items[] = {
        {"regroup", "miRegroup"}, {"ungroup", "miUngroup"}, {"sendname", "miSetGroupName"}};
    for (const auto& [button, item] : items) {
        if (key != button) continue;
        ToolButton(button)->setEnabled(enabled);
        MenuItem(item)->setEnabled(enabled);
    }
}

void winMain::CallAddressLine() {
    // Failures while sending from the address line go to the status bar instead of escaping.
    trv::attempt([this] { LogLineCommand(); }, [this](const std::string& d) { Report(d); });
}

void winMain::ShowMessagingPopup(const QPoint& at) {
    // Make Call becomes the default only for this popup; the `aboutToHide` handler connected in
    // `ConnectCommands` clears it again.
    Menu("mbMessaging")->setDefaultAction(MenuItem("miSendCall"));
    Menu("mbMessaging")->popup(at);
}

// Returns false when neither list tab is selected, so the caller learns that no search ran.
bool winMain::SearchSelectedList(const std::string& text) {
    const auto tab = SelectedTabKey();
    if (tab == "talkgroups") {
        panes_->Tree().ReloadGrps(text);
    } else if (tab == "individuals") {
        IndividualsList().ReloadInds(text);
    } else {
        return false;
    }
    return true;
}

// ---- message log

void winMain::SetLogDataView(const std::string& view) {
    // The menu item offers the other view: while in hex it reads "show as text". Any other view
    // leaves the text unchanged.
    if (view == "hex") MenuItem("miLogDataView")->setText(Text(txt::show_log_as_text));
    else if (view == "text") MenuItem("miLogDataView")->setText(Text(txt::show_log_as_hex));
    // A failed save is ignored, and the log reloads only while logged on.
    trv::attempt([&] { SaveLogView(view); });
    if (loggedOn_) logPane_->ReloadLog();
}

void winMain::LogLineCommand() {
    // Resets the send panel to a plain call with dialog, and sends only when an address has been
    // typed.
    sendPanel_->Preset("call", 0, 0, 1);
    if (sendPanel_->AddressTyped()) sendPanel_->Send();
}

// ---- exit, close and unload

void winMain::ExitCommand() {
    // Leaving while logged off needs no confirmation.
    if (loggedOn_) {
        bool confirmed = false;
        trv::attempt([&] { confirmed = deps_.prompt->CriticalConfirm(LoadResString(txt::confirm_exit)); });
        if (!confirmed) return;
    }
    // Tells `closeEvent` that the exit was already confirmed, so it must not ask again.
    closeAsked_ = true;
    close();
}

void winMain::CloseFromDesktop() {
    // Closing from the desktop skips the logged-on confirmation.
    closeAsked_ = true;
    close();
}

void winMain::closeEvent(QCloseEvent* event) {
    // After `Unload`, any further close is accepted without unloading a second time.
    if (unloaded_) {
        event->accept();
        return;
    }
    // A close that came through neither command asks for confirmation when logged on; declining
    // ignores the event and keeps the window.
    if (!closeAsked_ && loggedOn_) {
        bool confirmed = false;
        trv::attempt([&] { confirmed = deps_.prompt->CriticalConfirm(LoadResString(txt::confirm_exit)); });
        if (!confirmed) {
            event->ignore();
            return;
        }
    }
    // Cleared so that a later close made without the commands asks again.
    closeAsked_ = false;
    Unload();
    event->accept();
}

void winMain::Unload() {
    // Set first, so any `closeEvent` from here on is accepted without a second `Unload`.
    unloaded_ = true;
    trv::attempt([this] { logPane_->SaveLogPrefs(); });
    trv::attempt([this] { panes_->Unload(); });
    // Repeats logoff's radio and store steps with no confirmation and no session logout.
    if (loggedOn_) {
        trv::attempt([this] { deps_.radio->UpdateDutyStatus(deps_.radio->MyCallsign(), false); });
        trv::attempt([this] { deps_.store->RecordLogout(); });
        trv::attempt([this] { deps_.radio->Disconnect(); });
    }
    if (deps_.unloadAll) trv::attempt(deps_.unloadAll);
}

}  // namespace travdesk::console
