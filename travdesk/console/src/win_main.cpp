#include "console/win_main.h"

#include "agent/map27_executive.h"
#include "automation/error.h"
#include "console/panel_rules.h"
#include "core/format.h"
#include "core/gui_goodies.h"
#include "core/modmain.h"
#include "core/settings.h"
#include "core/texts.h"
#include "settings/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace travdesk::console {

namespace {

constexpr std::uint32_t kLogonCancelled = trv::vb_object_error + 3;
constexpr std::uint32_t kNumberingNotConfigured = trv::vb_object_error + 204;

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs one step whose failure the sequence ignores.
template <class Step>
void Ignoring(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The menu items: caption id, object name, shortcut. "-" ids are separators.
struct ItemDef {
    std::int32_t id;
    const char* name;
    const char* shortcut;
};

constexpr double kLogFontBase = 6.75;
constexpr int kLogFontSteps = 5;

}  // namespace

winMain::winMain(WinMainDeps deps, QWidget* parent)
    : QMainWindow(parent), deps_(std::move(deps)), log_(*deps_.state, deps_.calendar) {
    setObjectName("winMain");
    move(0, 0);  // the saved placement comes with the load
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    BuildPanes();
    // The coding keys work in every message type, before any control sees them.
    for (const auto& [keys, option] : {std::pair{"Alt+7", "seven"}, std::pair{"Alt+8", "eight"}}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, option = option] { Option(option)->setChecked(true); });
    }
}

winMain::~winMain() = default;

void winMain::BuildMenus() {
    auto addMenu = [this](std::int32_t id, const char* name, std::initializer_list<ItemDef> items) {
        QMenu* menu = menuBar()->addMenu(Text(id));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        menus_[name] = menu;
        for (const auto& item : items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(Text(item.id));
            a->setObjectName(item.name);
            if (item.shortcut) a->setShortcut(QKeySequence(item.shortcut));
            menuItems_[item.name] = a;
        }
    };
    addMenu(4105, "mbSystem",
            {{4106, "miLogOnLogOff", nullptr}, {4107, "miSettings", nullptr}, {4108, "miPassword", nullptr},
             {4109, "mbExit", nullptr}});
    addMenu(4110, "mbRadio",
            {{4111, "miNumInfo", nullptr}, {4112, "miOpCon", nullptr}, {4113, "miNetInfo", nullptr},
             {4114, nullptr, nullptr}, {4115, "miNumberingDiag", nullptr}});
    addMenu(4116, "mbMessaging",
            {{4117, "miSendCall", "Ctrl+C"}, {4118, "miSendEmrgCall", nullptr}, {4119, "miSendPriorCall", nullptr},
             {4120, nullptr, nullptr}, {4121, "miSendBcast", "Ctrl+B"}, {4122, "miSendEmrgBcast", nullptr},
             {4123, "miSendPriorBcast", nullptr}, {4124, nullptr, nullptr}, {4125, "miSendStatus", "Ctrl+S"},
             {4126, "miSendText", "Ctrl+T"}});
    addMenu(4127, "mbDynReg",
            {{4128, "miDefDynamic", nullptr}, {4129, "miRegroup", nullptr}, {4130, "miUngroup", nullptr},
             {4131, "miSetGroupName", nullptr}});
    addMenu(4132, "mbAdmin",
            {{4133, "miUserManager", nullptr}, {4134, nullptr, nullptr}, {4135, "miNumbering", nullptr},
             {4136, "miSelectNumbering", nullptr}, {4137, nullptr, nullptr}, {4138, "miAddressDir", nullptr},
             {4139, "miEditStati", nullptr}});
    addMenu(4140, "mbView", {{4141, "miFullscreen", nullptr}, {4142, "miLogDataView", nullptr}});
    addMenu(4143, "mbHelp", {{4144, "miHelpTopix", "F1"}, {4145, nullptr, nullptr}, {4146, "miAbout", nullptr}});

    connect(MenuItem("miLogOnLogOff"), &QAction::triggered, this, [this] { LogonCommand(); });
    connect(MenuItem("mbExit"), &QAction::triggered, this, [this] { ExitCommand(); });
    connect(MenuItem("miNumInfo"), &QAction::triggered, this, [this] { RadioQuery(2003, &IRadioPort::AskNumbering); });
    connect(MenuItem("miOpCon"), &QAction::triggered, this,
            [this] { RadioQuery(2028, &IRadioPort::AskOperatingCondition); });
    connect(MenuItem("miNetInfo"), &QAction::triggered, this, [this] { RadioQuery(2002, &IRadioPort::AskNetworkInfo); });
    connect(MenuItem("miSendCall"), &QAction::triggered, this, [this] { Preset("call", 0, 0, 1); });
    connect(MenuItem("miSendEmrgCall"), &QAction::triggered, this, [this] { Preset("call", 1, 0, 1); });
    connect(MenuItem("miSendPriorCall"), &QAction::triggered, this, [this] { Preset("call", 0, 1, 1); });
    connect(MenuItem("miSendBcast"), &QAction::triggered, this, [this] { Preset("call", 0, 0, 0); });
    connect(MenuItem("miSendEmrgBcast"), &QAction::triggered, this, [this] { Preset("call", 1, 0, 0); });
    connect(MenuItem("miSendPriorBcast"), &QAction::triggered, this, [this] { Preset("call", 0, 1, 0); });
    connect(MenuItem("miSendStatus"), &QAction::triggered, this, [this] { Preset("status", -1, -1, -1); });
    connect(MenuItem("miSendText"), &QAction::triggered, this, [this] { Preset("text", -1, -1, -1); });
    connect(MenuItem("miLogDataView"), &QAction::triggered, this, [this] {
        const auto view = GetLogView();
        if (view == "text") SetLogDataView("hex");
        else if (view == "hex") SetLogDataView("text");
    });
    // The windows of these items are not part of this program yet.
    for (const char* later : {"miSettings", "miPassword", "miNumberingDiag", "miDefDynamic", "miRegroup",
                              "miUngroup", "miSetGroupName", "miUserManager", "miNumbering", "miSelectNumbering",
                              "miAddressDir", "miEditStati", "miFullscreen", "miHelpTopix", "miAbout"})
        MenuItem(later)->setProperty("notYetBuilt", true);
}

void winMain::BuildToolbar() {
    tbMain = addToolBar(QString());
    tbMain->setObjectName("tbMain");
    tbMain->setMovable(false);
    auto button = [this](const char* key, QStyle::StandardPixmap icon, bool checkable) {
        QAction* a = tbMain->addAction(style()->standardIcon(icon), QString());
        a->setObjectName(key);
        a->setCheckable(checkable);
        toolButtons_[key] = a;
        return a;
    };
    button("fullscreen", QStyle::SP_TitleBarMaxButton, true);
    tbMain->addWidget(new QWidget(tbMain))->setObjectName("gap1");
    button("session", QStyle::SP_DialogYesButton, true);
    tbMain->addWidget(new QWidget(tbMain))->setObjectName("gap2");
    button("disconnect", QStyle::SP_BrowserStop, false);
    tbMain->addSeparator();
    button("refresh", QStyle::SP_BrowserReload, false);
    tbMain->addSeparator();
    button("regroup", QStyle::SP_ArrowRight, false);
    button("ungroup", QStyle::SP_ArrowLeft, false);
    button("sendname", QStyle::SP_FileDialogDetailedView, false);
    tbMain->addSeparator();
    button("addressdir", QStyle::SP_DirIcon, false);

    connect(ToolButton("session"), &QAction::triggered, this, [this] { RunCommand([this] { LogonCommand(); }); });
    connect(ToolButton("disconnect"), &QAction::triggered, this, [this] {
        RunCommand([this] {
            if (loggedOn_) deps_.radio->ResetTran();
        });
    });
    connect(ToolButton("refresh"), &QAction::triggered, this, [this] {
        RunCommand([this] {
            if (!loggedOn_ || !deps_.lists) return;
            const auto tab = SelectedTabKey();
            if (tab == "talkgroups") deps_.lists->ReloadGrps("");
            else if (tab == "individuals") deps_.lists->ReloadInds(std::nullopt);
        });
    });
    for (const char* later : {"fullscreen", "regroup", "ungroup", "sendname", "addressdir"})
        ToolButton(later)->setProperty("notYetBuilt", true);
}

void winMain::BuildStatusBar() {
    sbrStatus_ = statusBar();
    sbrStatus_->setObjectName("sbrStatus");
    sbrStatus_->setSizeGripEnabled(false);
    for (const char* key : {"version", "main", "opcon", "field", "callsign", "ident", "date", "time"}) {
        auto* label = new QLabel(sbrStatus_);
        label->setObjectName(key);
        // Radio texts and error descriptions are never markup.
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->installEventFilter(this);
        panels_[key] = label;
        sbrStatus_->addWidget(label, QString(key) == "main" ? 1 : 0);
    }
    auto tick = [this] {
        const auto now = QDateTime::currentDateTime();
        Panel("date")->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
        Panel("time")->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
    };
    tick();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
}

void winMain::BuildPanes() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName("splitter");

    tsMain = new QTabWidget(splitter);
    tsMain->setObjectName("tsMain");
    tvGroups = new QTreeWidget(tsMain);
    tvGroups->setObjectName("tvGroups");
    tvGroups->setHeaderHidden(true);
    lvIndividuals = new QTreeWidget(tsMain);
    lvIndividuals->setObjectName("lvIndividuals");
    lvIndividuals->setColumnCount(3);
    auto* scada = new QWidget(tsMain);
    scada->setObjectName("picScada");
    tsMain->addTab(tvGroups, QString());
    tsMain->addTab(lvIndividuals, QString());
    tsMain->addTab(scada, QString());
    tabKeys_ = {"talkgroups", "individuals", "scada"};

    auto* logPane = new QWidget(splitter);
    BuildLogPane(logPane);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto* sendPanel = new QWidget(central);
    sendPanel->setObjectName("picSendPanel");
    BuildSendPanel(sendPanel);
    layout->addWidget(sendPanel);
    setCentralWidget(central);
}

void winMain::BuildSendPanel(QWidget* host) {
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    cmbAddress = new QComboBox(host);
    cmbAddress->setObjectName("cmbAddress");
    cmbAddress->setEditable(true);
    cmbAddress->setMinimumWidth(160);
    cmdSearchAddress = new QPushButton(host);
    cmdSearchAddress->setObjectName("cmdSearchAddress");

    auto optionBar = [this, host](const char* name, std::initializer_list<std::pair<const char*, QStyle::StandardPixmap>> keys,
                                  bool exclusive) {
        auto* bar = new QToolBar(host);
        bar->setObjectName(name);
        auto* group = exclusive ? new QActionGroup(bar) : nullptr;
        for (const auto& [key, icon] : keys) {
            QAction* a = bar->addAction(style()->standardIcon(icon), QString());
            a->setObjectName(key);
            a->setCheckable(true);
            if (group) group->addAction(a);
            options_[key] = a;
        }
        return bar;
    };
    tbMessageSelector = optionBar("tbMessageSelector",
                                  {{"status", QStyle::SP_MessageBoxInformation},
                                   {"text", QStyle::SP_FileIcon},
                                   {"call", QStyle::SP_MediaVolume}},
                                  true);
    cmbStatusMessage = new QComboBox(host);
    cmbStatusMessage->setObjectName("cmbStatusMessage");
    cmbStatusMessage->setEditable(true);
    cmbStatusMessage->setMinimumWidth(200);
    cmbTextMessage = new QComboBox(host);
    cmbTextMessage->setObjectName("cmbTextMessage");
    cmbTextMessage->setEditable(true);
    cmbTextMessage->setMinimumWidth(200);
    tbSdmOptions = optionBar("tbSdmOptions", {{"seven", QStyle::SP_ArrowDown}, {"eight", QStyle::SP_ArrowUp}}, true);
    tbCallOptions = optionBar("tbCallOptions",
                              {{"emergency", QStyle::SP_MessageBoxWarning},
                               {"priority", QStyle::SP_MessageBoxCritical},
                               {"dialog", QStyle::SP_DialogYesButton}},
                              false);
    cmdSend = new QPushButton(host);
    cmdSend->setObjectName("cmdSend");
    auto bold = cmdSend->font();
    bold.setBold(true);
    cmdSend->setFont(bold);

    for (QWidget* w : std::initializer_list<QWidget*>{cmbAddress, cmdSearchAddress, tbMessageSelector,
                                                      cmbStatusMessage, cmbTextMessage, tbSdmOptions, tbCallOptions,
                                                      cmdSend})
        row->addWidget(w);
    row->addStretch();

    Option("status")->setChecked(true);
    Option("seven")->setChecked(true);
    Option("dialog")->setChecked(true);
    SelectMessageType("status");

    for (QWidget* field : {static_cast<QWidget*>(cmbAddress), static_cast<QWidget*>(cmbStatusMessage),
                           static_cast<QWidget*>(cmbTextMessage)})
        field->installEventFilter(this);
    connect(cmdSend, &QPushButton::clicked, this, [this] { RunCommand([this] { Send(); }); });
    connect(cmdSearchAddress, &QPushButton::clicked, this, [this] { RunCommand([this] { Search(); }); });
    for (const char* key : {"status", "text", "call"})
        connect(Option(key), &QAction::triggered, this, [this, key] { SelectMessageType(key); });
    connect(Option("emergency"), &QAction::triggered, this, [this](bool on) {
        if (on) Option("priority")->setChecked(false);
    });
    connect(Option("priority"), &QAction::triggered, this, [this](bool on) {
        if (on) Option("emergency")->setChecked(false);
    });
}

void winMain::BuildLogPane(QWidget* host) {
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    lvLog = new QTreeWidget(host);
    lvLog->setObjectName("lvLog");
    lvLog->setColumnCount(1);
    lvLog->setRootIsDecorated(false);
    lvLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvLog->installEventFilter(this);
    lvLog->viewport()->installEventFilter(this);
    column->addWidget(lvLog, 1);

    auto* row = new QHBoxLayout;
    tbRefreshLog = new QToolBar(host);
    tbRefreshLog->setObjectName("tbRefreshLog");
    for (const auto& [key, icon] : {std::pair{"refresh", QStyle::SP_BrowserReload},
                                    std::pair{"clearlog", QStyle::SP_DialogResetButton},
                                    std::pair{"logfont", QStyle::SP_FileDialogContentsView}}) {
        QAction* a = tbRefreshLog->addAction(style()->standardIcon(icon), QString());
        a->setObjectName(key);
        options_[QString("log") + key] = a;
    }
    lblSeeLast = new QLabel(host);
    lblSeeLast->setObjectName("lblSeeLast");
    txtLogPeriod = new QLineEdit(host);
    txtLogPeriod->setObjectName("txtLogPeriod");
    txtLogPeriod->setMaximumWidth(60);
    lblSeeLast->setBuddy(txtLogPeriod);
    cmbLogTimeUnit = new QComboBox(host);
    cmbLogTimeUnit->setObjectName("cmbLogTimeUnit");
    row->addWidget(tbRefreshLog);
    row->addStretch();
    row->addWidget(lblSeeLast);
    row->addWidget(txtLogPeriod);
    row->addWidget(cmbLogTimeUnit);
    column->addLayout(row);

    connect(Option("logrefresh"), &QAction::triggered, this, [this] { ReloadLog(); });
    connect(Option("logclearlog"), &QAction::triggered, this, [this] { ClearLog(); });
    connect(Option("loglogfont"), &QAction::triggered, this, [this] { NextLogFont(); });
    connect(lvLog, &QTreeWidget::itemClicked, this, [this] { AddressFromSelection(*lvLog); });
    connect(lvLog, &QTreeWidget::itemDoubleClicked, this, [this] { RunCommand([this] { LogLineCommand(); }); });
}

void winMain::LoadFormTexts() {
    setWindowTitle(Text(4074));
    lvIndividuals->setHeaderLabels({Text(4075), Text(4076), Text(4077)});
    Option("emergency")->setToolTip(Text(4083));
    Option("priority")->setToolTip(Text(4084));
    Option("dialog")->setToolTip(Text(4085));
    Option("seven")->setToolTip(Text(4086));
    Option("eight")->setToolTip(Text(4087));
    Option("status")->setToolTip(Text(4088));
    Option("text")->setToolTip(Text(4089));
    Option("call")->setToolTip(Text(4090));
    cmdSearchAddress->setText(Text(4091));
    cmdSend->setText(Text(4092));
    Option("logrefresh")->setToolTip(Text(4093));
    Option("logclearlog")->setToolTip(Text(4094));
    Option("loglogfont")->setToolTip(Text(4095));
    lvLog->setHeaderLabels({Text(4096)});
    txtLogPeriod->setText(Text(4097));
    lblSeeLast->setText(Text(4098));
    for (int i = 0; i < 3; ++i) tsMain->setTabText(i, Text(4099 + i));
}

void winMain::Load() {
    LoadFormTexts();
    tsMain->removeTab(2);  // the telemetry pane is kept up to date, never shown
    tabKeys_.pop_back();
    cmbLogTimeUnit->clear();
    for (std::int32_t id : {2048, 2049, 2050}) cmbLogTimeUnit->addItem(Text(id));

    const std::pair<const char*, std::int32_t> tips[] = {{"fullscreen", 2006}, {"disconnect", 2007},
                                                         {"refresh", 2008},    {"regroup", 2009},
                                                         {"ungroup", 2010},    {"sendname", 2011},
                                                         {"addressdir", 2012}};
    for (const auto& [key, id] : tips) ToolButton(key)->setToolTip(Text(id));
    Panel("version")->setText(Q(VersionText(deps_.versionMajor, deps_.versionMinor, deps_.versionRevision)));
    Panel("callsign")->setText("---");
    Panel("ident")->setText("---");
    const std::pair<const char*, std::int32_t> panelTips[] = {{"version", 2013}, {"opcon", 2014}, {"field", 2015},
                                                              {"callsign", 2016}, {"ident", 2017}, {"date", 2018},
                                                              {"time", 2019}};
    for (const auto& [key, id] : panelTips) Panel(key)->setToolTip(Text(id));

    loggedOn_ = false;
    adminRights_ = false;
    for (const char* menu : {"mbAdmin", "mbRadio", "mbMessaging", "mbDynReg"}) {
        Menu(menu)->menuAction()->setVisible(false);
        Menu(menu)->menuAction()->setEnabled(false);
    }
    MenuItem("miPassword")->setEnabled(false);
    MenuItem("miLogDataView")->setVisible(false);
    MenuItem("miLogDataView")->setEnabled(false);
    ToolButton("addressdir")->setEnabled(false);
    ToolButton("addressdir")->setVisible(false);
    for (const char* key : {"disconnect", "refresh", "regroup", "ungroup", "sendname"})
        ToolButton(key)->setEnabled(false);
    for (const char* item : {"miRegroup", "miUngroup", "miSetGroupName"}) MenuItem(item)->setEnabled(false);
    cmdSend->setEnabled(false);
    cmdSearchAddress->setEnabled(false);
    Option("logrefresh")->setEnabled(false);
    DisableNotYetBuilt();

    SetLogDataView(GetLogView());
    LoadLogPrefs();

    if (GetLogonCount() != 0) LogonCommand();
}

namespace {

template <class T>
T* Find(const std::map<QString, T*>& items, const QString& key) {
    const auto it = items.find(key);
    return it == items.end() ? nullptr : it->second;
}

}  // namespace

QAction* winMain::MenuItem(const QString& name) const { return Find(menuItems_, name); }
QMenu* winMain::Menu(const QString& name) const { return Find(menus_, name); }
QAction* winMain::ToolButton(const QString& key) const { return Find(toolButtons_, key); }
QAction* winMain::Option(const QString& key) const { return Find(options_, key); }
QLabel* winMain::Panel(const QString& key) const { return Find(panels_, key); }

// ---- logon and logoff

void winMain::LogonCommand() {
    if (loggedOn_) Logoff();
    else Logon();
}

void winMain::SetSessionButton(bool pressed) { ToolButton("session")->setChecked(pressed); }

void winMain::Logon() {
    SetSessionButton(false);
    try {
        deps_.session->LogonGui(true, true);
    } catch (const trv::automation_error& e) {
        if (e.number() == kLogonCancelled) SbrMessage(e.description());
        else deps_.prompt->ShowCriticalError(e.description());
        return;
    } catch (const std::exception& e) {
        deps_.prompt->ShowCriticalError(FailureDescription(e));
        return;
    }
    try {
        adminRights_ = deps_.session->IsMemberOf("Admins");
    } catch (const std::exception& e) {
        deps_.prompt->ShowCriticalError(FailureDescription(e));
        Ignoring([this] { deps_.session->Logout(); });
        return;
    }
    try {
        deps_.radio->Connect();
    } catch (const std::exception& e) {
        const auto* a = dynamic_cast<const trv::automation_error*>(&e);
        if (a && a->number() == kNumberingNotConfigured) {
            deps_.prompt->Inform(a->description());
        } else {
            deps_.prompt->ShowCriticalError(FailureDescription(e));
            // Connect may have opened the link before it failed; a link left
            // open would refuse every later logon.
            Ignoring([this] { deps_.radio->Disconnect(); });
            Ignoring([this] { deps_.session->Logout(); });
            return;
        }
    }
    Ignoring([this] { deps_.store->RecordLogon(); });
    Ignoring([this] {
        staticRoot_ = LoadResString(2021);
        dynamicRoot_ = LoadResString(2022);
    });
    loggedOn_ = true;
    Ignoring([this] { LoadStati(); });
    Ignoring([this] {
        if (deps_.lists) deps_.lists->ReloadStaticGroups("");
    });
    Ignoring([this] { ReloadInds(std::nullopt); });
    MenuItem("miLogOnLogOff")->setText(Text(2053));
    SetSessionButton(true);
    ToolButton("session")->setToolTip(MenuItem("miLogOnLogOff")->text());
    Ignoring([] { CountLogon(); });
    Ignoring([this] { MenuItem("miNumbering")->setText(Q(deps_.radio->CurrentNumberingName() + "...")); });
    // A numbering report handled while the logon dialog was open found nobody
    // logged on; the dynamic branch follows the own callsign known by now.
    Ignoring([this] {
        if (!deps_.radio->MyCallsign().empty()) ReloadDynamicGroups("");
    });
    SbrMessage(LoadResString(2039));
    ApplyAvailability();
}

void winMain::Logoff() {
    SetSessionButton(true);
    bool confirmed = false;
    Ignoring([&] { confirmed = deps_.prompt->CriticalConfirm(LoadResString(2027)); });
    if (!confirmed) return;
    Ignoring([this] { deps_.radio->UpdateDutyStatus(deps_.radio->MyCallsign(), false); });
    Ignoring([this] { deps_.store->RecordLogout(); });
    Ignoring([this] { deps_.radio->Disconnect(); });
    Ignoring([this] { deps_.session->Logout(); });
    MenuItem("miLogOnLogOff")->setText(Text(2052));
    SetSessionButton(false);
    ToolButton("session")->setToolTip(MenuItem("miLogOnLogOff")->text());
    loggedOn_ = false;
    adminRights_ = false;
    for (const char* key : {"regroup", "ungroup", "sendname"}) ToolButton(key)->setEnabled(false);
    for (const char* item : {"miRegroup", "miUngroup", "miSetGroupName"}) MenuItem(item)->setEnabled(false);
    SbrMessage(LoadResString(2051));
    ApplyAvailability();
}

void winMain::ApplyAvailability() {
    const bool admin = adminRights_ && loggedOn_;
    Menu("mbAdmin")->menuAction()->setVisible(admin);
    Menu("mbAdmin")->menuAction()->setEnabled(admin);
    ToolButton("addressdir")->setVisible(admin);
    ToolButton("addressdir")->setEnabled(admin);
    for (const char* menu : {"mbRadio", "mbMessaging", "mbDynReg"}) {
        Menu(menu)->menuAction()->setVisible(loggedOn_);
        Menu(menu)->menuAction()->setEnabled(loggedOn_);
    }
    MenuItem("miPassword")->setEnabled(loggedOn_);
    MenuItem("miLogDataView")->setVisible(loggedOn_);
    MenuItem("miLogDataView")->setEnabled(loggedOn_);
    cmdSend->setEnabled(loggedOn_);
    cmdSearchAddress->setEnabled(loggedOn_);
    ToolButton("disconnect")->setEnabled(loggedOn_);
    ToolButton("refresh")->setEnabled(loggedOn_);
    Option("logrefresh")->setEnabled(loggedOn_);
    DisableNotYetBuilt();
}

// Entries whose windows the program does not have yet stay disabled whatever
// the availability rules say, so they never look as if they worked.
void winMain::DisableNotYetBuilt() {
    for (const auto& [name, item] : menuItems_)
        if (item->property("notYetBuilt").toBool()) item->setEnabled(false);
    for (const auto& [key, button] : toolButtons_)
        if (button->property("notYetBuilt").toBool()) button->setEnabled(false);
}

void winMain::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        SbrMessage(FailureDescription(e));
    }
}

void winMain::RadioQuery(std::int32_t text, void (IRadioPort::*ask)()) {
    if (!loggedOn_) return;
    SbrMessage(LoadResString(text));
    // A request the radio control refuses ends up in the status bar.
    RunCommand([this, ask] { (deps_.radio->*ask)(); });
}

// ---- exit, close and unload

void winMain::ExitCommand() {
    if (loggedOn_) {
        bool confirmed = false;
        Ignoring([&] { confirmed = deps_.prompt->CriticalConfirm(LoadResString(2020)); });
        if (!confirmed) return;
    }
    closeAsked_ = true;
    close();
}

void winMain::CloseFromDesktop() {
    closeAsked_ = true;
    close();
}

void winMain::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    if (!closeAsked_ && loggedOn_) {
        bool confirmed = false;
        Ignoring([&] { confirmed = deps_.prompt->CriticalConfirm(LoadResString(2020)); });
        if (!confirmed) {
            event->ignore();
            return;
        }
    }
    closeAsked_ = false;
    Unload();
    event->accept();
}

void winMain::Unload() {
    unloaded_ = true;
    Ignoring([this] { SaveLogPrefs(); });
    if (loggedOn_) {
        Ignoring([this] { deps_.radio->UpdateDutyStatus(deps_.radio->MyCallsign(), false); });
        Ignoring([this] { deps_.store->RecordLogout(); });
        Ignoring([this] { deps_.radio->Disconnect(); });
    }
    if (deps_.unloadAll) Ignoring(deps_.unloadAll);
}

// ---- status bar

void winMain::SbrMessage(const std::string& s) {
    const auto now = QDateTime::currentDateTime();
    Panel("main")->setText(Q(s));
    const auto date = QLocale::system().toString(now.date(), QLocale::LongFormat).toStdString();
    const auto time = QLocale::system().toString(now.time(), QLocale::ShortFormat).toStdString();
    Panel("main")->setToolTip(Q(FormatMsg(LoadResString(2054), {date, time})));
}

void winMain::ShowOperatingConditions(bool fPresent, std::int16_t wFS) {
    Panel("opcon")->setText(Q(ContactSymbol(fPresent)));
    Panel("field")->setText(Q(FieldStrengthText(wFS)));
}

void winMain::SetCallsignPanel(const std::string& text) { Panel("callsign")->setText(Q(text)); }
void winMain::SetIdentPanel(const std::string& text) { Panel("ident")->setText(Q(text)); }

void winMain::ReloadDynamicGroups(const std::string& search) {
    if (loggedOn_ && deps_.lists) deps_.lists->ReloadDynamicGroups(search);
}

void winMain::ReloadInds(const std::optional<std::string>& search) {
    if (loggedOn_ && deps_.lists) deps_.lists->ReloadInds(search);
}

void winMain::PanelDoubleClicked(const QString& key) {
    if (key == "opcon" || key == "field") {
        RadioQuery(2028, &IRadioPort::AskOperatingCondition);
    } else if (key == "callsign" || key == "ident") {
        RadioQuery(2003, &IRadioPort::AskNumbering);  // the diagnostics window comes with its issue
    }
}

void winMain::PanelRightReleased(int x, const QPoint& global) {
    const auto right = [this](const char* key) {
        const auto* p = Panel(key);
        return p->x() + p->width() - 1;
    };
    if (x >= Panel("opcon")->x() && x <= right("ident")) {
        if (loggedOn_) Menu("mbRadio")->popup(global);
    } else if (x >= Panel("version")->x() && x <= right("version")) {
        Menu("mbHelp")->popup(global);
    }
}

// ---- send panel

QString winMain::MessageType() const {
    for (const char* key : {"status", "text", "call"})
        if (Option(key)->isChecked()) return key;
    return "status";
}

void winMain::SelectMessageType(const QString& key) {
    Option(key)->setChecked(true);
    const bool status = key == "status", text = key == "text", call = key == "call";
    cmbStatusMessage->setVisible(status);
    cmbStatusMessage->setEnabled(status);
    cmbTextMessage->setVisible(text);
    cmbTextMessage->setEnabled(text);
    tbSdmOptions->setVisible(text);
    tbSdmOptions->setEnabled(text);
    tbCallOptions->setVisible(call);
    tbCallOptions->setEnabled(call);
    const bool addressTyped = !TrimBlanks(cmbAddress->currentText().toStdString()).empty();
    if (status && addressTyped) cmbStatusMessage->setFocus();
    else if (text && addressTyped) cmbTextMessage->setFocus();
    else cmbAddress->setFocus();
}

void winMain::Preset(const QString& type, int emergency, int priority, int dialog) {
    SelectMessageType(type);
    if (type != "call") return;
    Option("emergency")->setChecked(emergency == 1);
    Option("priority")->setChecked(priority == 1);
    Option("dialog")->setChecked(dialog == 1);
}

bool winMain::IsSdm8Bit() const { return Option("eight")->isChecked(); }
bool winMain::IsEmergencyCall() const { return Option("emergency")->isChecked(); }
bool winMain::IsPriorityCall() const { return Option("priority")->isChecked(); }
bool winMain::IsDialogAllowed() const { return Option("dialog")->isChecked(); }

void winMain::Beep() {
    if (deps_.beep) deps_.beep();
    else QApplication::beep();
}

void winMain::FocusAndBeep(QWidget* field) {
    field->setFocus();
    Beep();
}

void winMain::Send() {
    if (!loggedOn_) return;
    const auto parsed = Map27Executive::ParseAddressLine(cmbAddress->currentText().toStdString());
    if (!parsed) {
        FocusAndBeep(cmbAddress);
        return;
    }
    const auto type = MessageType();
    std::optional<std::int16_t> code;
    std::optional<std::string> text;
    if (type == "status") {
        code = StatusCodeFromField(cmbStatusMessage->currentText().toStdString());
        if (!code) return FocusAndBeep(cmbStatusMessage);
    } else if (type == "text") {
        text = MessageTextFromField(cmbTextMessage->currentText().toStdString());
        if (!text) return FocusAndBeep(cmbTextMessage);
    }
    const auto& addresses = *parsed;
    if (addresses.size() > 1) {
        deps_.prompt->ShowError(LoadResString(2001));
        return;
    }
    const auto& address = addresses.front();
    if (type == "status") deps_.radio->SendStatus(address, *code);
    else if (type == "text") deps_.radio->SendText(address, *text, IsSdm8Bit());
    else deps_.radio->StartCall(address, IsEmergencyCall(), IsPriorityCall(), IsDialogAllowed());
}

QString winMain::SelectedTabKey() const {
    const int i = tsMain->currentIndex();
    return i >= 0 && static_cast<std::size_t>(i) < tabKeys_.size() ? tabKeys_[static_cast<std::size_t>(i)] : QString();
}

void winMain::Search() {
    if (!loggedOn_) return;
    const auto tab = SelectedTabKey();
    const auto text = cmbAddress->currentText().toStdString();
    if (tab == "talkgroups") {
        if (deps_.lists) deps_.lists->ReloadGrps(text);
    } else if (tab == "individuals") {
        ReloadInds(text);
    } else {
        return;
    }
    cmbAddress->setEditText(QString());
}

void winMain::AddressFromSelection(QTreeWidget& list) {
    if (!IsItemSelected(list)) return;
    QString line;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const auto* item = list.topLevelItem(i);
        const auto tag = item->data(0, Qt::UserRole).toString();
        if (!item->isSelected() || tag.trimmed().isEmpty()) continue;
        if (!line.isEmpty()) line += ";";
        line += tag;
    }
    cmbAddress->setEditText(line);
}

void winMain::LoadStati() {
    if (!loggedOn_) return;
    cmbStatusMessage->clear();
    auto& state = *deps_.state;
    state.StatusInTexts.fill({});
    state.StatusOutTexts.fill({});
    for (const auto& row : deps_.store->StatusRows()) {
        char two[16];
        std::snprintf(two, sizeof two, "%02d", row.code);
        cmbStatusMessage->addItem(Q(std::string(two) + " - " + row.out_desc), row.code);
        // A code the tables can't hold ends the list.
        if (row.code < 0 || row.code > 31) break;
        state.StatusInTexts[static_cast<std::size_t>(row.code)] = std::string(two) + " - " + row.in_desc;
        state.StatusOutTexts[static_cast<std::size_t>(row.code)] = std::string(two) + " - " + row.out_desc;
    }
}

// ---- message log

OwnRadio winMain::Own() const {
    OwnRadio own;
    Ignoring([&] {
        own.address = deps_.radio->MyAddress();
        own.callsign = deps_.radio->MyCallsign();
    });
    return own;
}

namespace {

// The log's small icons by key (the image list of the log).
QIcon LogIcon(const QStyle& style, const QString& key) {
    if (key == "newday") return style.standardIcon(QStyle::SP_FileDialogInfoView);
    if (key.startsWith("status")) return style.standardIcon(key.endsWith("in") ? QStyle::SP_MessageBoxInformation
                                                                               : QStyle::SP_ArrowRight);
    if (key.startsWith("text")) return style.standardIcon(key.endsWith("in") ? QStyle::SP_FileIcon
                                                                             : QStyle::SP_FileLinkIcon);
    if (key.startsWith("call")) return style.standardIcon(key.endsWith("in") ? QStyle::SP_MediaVolume
                                                                             : QStyle::SP_MediaPlay);
    return {};
}

}  // namespace

QTreeWidgetItem* winMain::AddLogItem(const LogLine& line) {
    auto* item = new QTreeWidgetItem(lvLog, {Q(line.text)});
    item->setData(0, Qt::UserRole, Q(line.tag));
    item->setData(0, Qt::UserRole + 1, Q(line.icon));
    item->setIcon(0, LogIcon(*style(), Q(line.icon)));
    return item;
}

void winMain::MirrorLog(const LogChange& change) {
    if (change.removedFirst && lvLog->topLevelItemCount() > 0) delete lvLog->takeTopLevelItem(0);
    QTreeWidgetItem* last = nullptr;
    for (const auto& line : change.added) last = AddLogItem(line);
    if (last) {
        lvLog->clearSelection();
        lvLog->setCurrentItem(last);
        last->setSelected(true);
        lvLog->scrollToItem(last);
    }
}

void winMain::RebuildLogView() {
    lvLog->clear();
    for (const auto& line : log_.Lines()) AddLogItem(line);
    if (lvLog->topLevelItemCount() > 0) lvLog->scrollToItem(lvLog->topLevelItem(lvLog->topLevelItemCount() - 1));
    AutoSizeColumns(*lvLog, true);
}

void winMain::LogShowNewLine(EventTime time, std::int32_t eventType, const std::string& text,
                             const std::string& from, const std::string& to) {
    if (!loggedOn_) return;
    MirrorLog(log_.LogShowNewLine(time, eventType, text, from, to, Own(), GetLogView(), GetMaxLogSize()));
}

void winMain::CheckDayChange(EventTime d) { MirrorLog(log_.CheckDayChange(d)); }

void winMain::ReloadLog() {
    if (!loggedOn_) return;
    if (const auto typed = WholeNumberOf(txtLogPeriod->text().toStdString())) Ignoring([&] { SaveLogTimePeriod(*typed); });
    EventQuery q;
    const auto own = Own();
    q.MyAdr = own.address;
    q.MyCallsign = own.callsign;
    static const char* const units[] = {"n", "h", "d"};
    const int unit = cmbLogTimeUnit->currentIndex();
    q.TimeUnit = units[unit >= 0 && unit < 3 ? unit : 0];
    q.TimeVal = GetLogTimePeriod();
    log_.Reload(*deps_.store, q, own, GetLogView(), GetMaxLogSize());
    RebuildLogView();
}

void winMain::SetLogDataView(const std::string& view) {
    if (view == "hex") MenuItem("miLogDataView")->setText(Text(2055));
    else if (view == "text") MenuItem("miLogDataView")->setText(Text(2056));
    Ignoring([&] { SaveLogView(view); });
    if (loggedOn_) ReloadLog();
}

namespace {

int StoredLogFont() {
    return static_cast<int>(setting_text::ReadInteger(
        trv::settings::get_setting(modMain::AppTitle, "prefs", "logfont", "0"), 0, 0, kLogFontSteps - 1));
}

}  // namespace

void winMain::LoadLogPrefs() {
    txtLogPeriod->setText(QString::number(GetLogTimePeriod()));
    cmbLogTimeUnit->setCurrentIndex(std::clamp<int>(GetLogTimeUnit(), 0, 2));
    SetFullRowSelect(*lvLog, true);
    auto font = lvLog->font();
    font.setPointSizeF(kLogFontBase + StoredLogFont());
    lvLog->setFont(font);
}

void winMain::SaveLogPrefs() {
    SaveLogTimePeriod(WholeNumberOf(txtLogPeriod->text().toStdString()).value_or(30));
    SaveLogTimeUnit(static_cast<std::int16_t>(cmbLogTimeUnit->currentIndex()));
}

void winMain::ClearLog() {
    log_.Clear();
    lvLog->clear();
}

void winMain::NextLogFont() {
    int step = StoredLogFont() + 1;
    if (step >= kLogFontSteps) step = 0;
    auto font = lvLog->font();
    font.setPointSizeF(kLogFontBase + step);
    lvLog->setFont(font);
    Ignoring([&] { trv::settings::save_setting(modMain::AppTitle, "prefs", "logfont", std::to_string(step)); });
}

void winMain::MakeCall() { Preset("call", 0, 0, 1); }

void winMain::LogLineCommand() {
    if (!loggedOn_) return;
    auto* item = GetSelectedItem(*lvLog);
    if (!item || item->data(0, Qt::UserRole).toString().trimmed().isEmpty()) return;
    MakeCall();
    if (!cmbAddress->currentText().trimmed().isEmpty()) Send();
}

void winMain::ShowMessagingPopup(const QPoint& at) {
    if (!loggedOn_) return;
    auto* item = GetSelectedItem(*lvLog);
    if (!item || item->data(0, Qt::UserRole).toString().trimmed().isEmpty()) return;
    Menu("mbMessaging")->setDefaultAction(MenuItem("miSendCall"));
    Menu("mbMessaging")->popup(at);
}

// ---- keys and mouse

bool winMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && plain && (watched == cmbAddress || watched == cmbStatusMessage || watched == cmbTextMessage)) {
            RunCommand([this] { Send(); });
            return true;
        }
        if (watched == lvLog && plain && enter) {
            RunCommand([this] { LogLineCommand(); });
            return true;
        }
        if (watched == lvLog && plain && key->key() == Qt::Key_F5) {
            ReloadLog();
            return true;
        }
    }
    if (auto* label = qobject_cast<QLabel*>(watched); label && label->parent() == sbrStatus_) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto key = label->objectName();
            RunCommand([this, key] { PanelDoubleClicked(key); });
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                const auto x = label->mapTo(sbrStatus_, mouse->position().toPoint()).x();
                PanelRightReleased(x, mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    if (lvLog && watched == lvLog->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) ShowMessagingPopup(mouse->globalPosition().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}


}  // namespace travdesk::console
