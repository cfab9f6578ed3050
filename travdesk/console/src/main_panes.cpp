/*
 * Builds the window's central area: a tab bar keyed talkgroups, individuals and scada, a pane each
 * for the talkgroup tree and the individuals list, and the SCADA view. These go with the log pane
 * and send panel to a MainLayout, which sizes them and reports back through ArrangeInsides and
 * TabSelected. The tree and list get this object as their host, and it passes their requests on to
 * the window through optional callbacks in the deps; an unset callback makes the request do
 * nothing. Load fills the panes before the window placement is restored, and Unload saves the
 * SCADA unit and the placement.
 */
#include "console/main_panes.h"

#include "core/gui_goodies.h"
#include "console_texts.h"
#include "core/texts.h"

#include <QMainWindow>
#include <QTabBar>
#include <QTreeWidget>

namespace travdesk::console {

namespace {

namespace txt = console_text;

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

QWidget* Pane(QWidget* parent, const char* name) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(name);
    return pane;
}

}  // namespace

// Parented to the window, so it is destroyed with it.
MainPanes::MainPanes(MainPanesDeps deps) : QObject(deps.window), deps_(std::move(deps)) {
    client_ = new QWidget(deps_.window);
    client_->setObjectName("client");
    tsMain_ = new QTabBar(client_);
    tsMain_->setObjectName("tsMain");
    tsMain_->setExpanding(false);
    // Each tab gets its key as tab data and no caption; LoadTexts sets the captions by index in
    // this same order.
    for (const char* key : {"talkgroups", "individuals", "scada"}) tsMain_->setTabData(tsMain_->addTab({}), QString(key));

    picGroups_ = Pane(client_, "picGroups");
    picIndividuals_ = Pane(client_, "picIndividuals");
    // The pending regroup, pending ungroup and permission pointers in deps are dereferenced here,
    // so they must be set.
    const RegroupState state{*deps_.pendingRegroup, *deps_.pendingUngroup, *deps_.allowDynamicRegrouping};
    tree_ = new console::TalkgroupTree(*this, *deps_.prompt, *deps_.radio, *deps_.directory, state, picGroups_);
    // Built after the tree because it takes a reference to it.
    list_ = new console::IndividualsList(*this, *deps_.prompt, *deps_.directory, *tree_, picIndividuals_);
    scada_ = new console::ScadaView(*deps_.radio, deps_.report, client_);
    auto* splitter = Pane(client_, "picHPaneResize");
    // The log pane and send panel come from the caller and are moved into the client area here.
    deps_.logPane->setParent(client_);
    deps_.sendPanel->setParent(client_);

    MainLayoutPieces pieces;
    pieces.window = deps_.window;
    pieces.client = client_;
    pieces.tsMain = tsMain_;
    pieces.panes = {{"talkgroups", picGroups_}, {"individuals", picIndividuals_}, {"scada", scada_}};
    pieces.picHPaneResize = splitter;
    pieces.picLog = deps_.logPane;
    pieces.picSend = deps_.sendPanel;
    pieces.miFullscreen = deps_.miFullscreen;
    pieces.fullscreenButton = deps_.fullscreenButton;
    // The layout calls these back and they capture this, so the layout must not call them after
    // this object is gone.
    pieces.arrangeInsides = [this](const Arrangement& a) { ArrangeInsides(a); };
    pieces.tabSelected = [this](const std::string& key) { TabSelected(key); };
    pieces.scale = deps_.scale;
    pieces.report = deps_.report;
    pieces.sizes = deps_.sizes;
    layout_ = new MainLayout(std::move(pieces));
}

MainPanes::~MainPanes() = default;

void MainPanes::LoadTexts() {
    list_->setHeaderLabels({Text(txt::column_callsign), Text(txt::column_address), Text(txt::column_name)});
    scada_->LoadFormTexts();
    const std::int32_t tabs[] = {txt::tab_talkgroups, txt::tab_individuals, txt::tab_scada};
    // The bound of three matches the three captions in tabs[].
    for (int i = 0; i < tsMain_->count() && i < 3; ++i) tsMain_->setTabText(i, Text(tabs[i]));
}

void MainPanes::Load() {
    layout_->RemoveTab("scada");  // the telemetry pane is kept up to date, never shown
    list_->InitIndividualsView();
    tree_->InitGroupTree();
    scada_->LoadScadaNames();
    // Placement is restored last, once the panes hold their content.
    layout_->RestoreWindowPlacement();
}

void MainPanes::Unload() {
    scada_->SaveScadaUnit();
    layout_->SaveWindowPlacement();
}

void MainPanes::ArrangeInsides(const Arrangement& a) {
    // Tree and list each fill the whole pane size given by the layout, from its top-left corner.
    tree_->setGeometry(0, 0, a.pane.width, a.pane.height);
    list_->setGeometry(0, 0, a.pane.width, a.pane.height);
    AutoSizeColumns(*list_, true);
    scada_->ArrangeInside(a);
    // Extra layout work the window may hook in; skipped when unset.
    if (deps_.arrangeOthers) deps_.arrangeOthers(a);
}

void MainPanes::TabSelected(const std::string& key) {
    // Tab changes before logon leave the command state alone.
    if (!LoggedOn()) return;
    if (key == "talkgroups") {
        tree_->ShowAsSelectedTab();
    } else if (key == "individuals") {
        list_->ShowAsSelectedTab();
    } else {
        // Any other key, i.e. the scada tab, turns off the three regroup commands through the
        // tree.
        for (const char* command : {"regroup", "ungroup", "sendname"}) tree_->AllowCommand(command, false);
    }
}

// ---- what the panes need of the window

bool MainPanes::LoggedOn() const { return deps_.loggedOn && deps_.loggedOn(); }
// False when no callback is given, like LoggedOn.
bool MainPanes::AdminRights() const { return deps_.adminRights && deps_.adminRights(); }
void MainPanes::SetAddressLine(const std::string& text) {
    if (deps_.setAddressLine) deps_.setAddressLine(text);
}
void MainPanes::AddressFromSelection(QTreeWidget& list) {
    if (deps_.addressFromSelection) deps_.addressFromSelection(list);
}
void MainPanes::CallAddressLine() {
    if (deps_.callAddressLine) deps_.callAddressLine();
}
void MainPanes::ShowMessagingPopup(const QPoint& global) {
    if (deps_.messagingPopup) deps_.messagingPopup(global);
}
void MainPanes::EnableRegroupCommand(const std::string& key, bool enabled) {
    if (deps_.enableCommand) deps_.enableCommand(key, enabled);
}
void MainPanes::ReportFailure(const std::string& description) {
    if (deps_.report) deps_.report(description);
}
// Answered by the layout, which was given the key-to-pane pairs.
std::string MainPanes::SelectedTabKey() const { return layout_->SelectedTabKey(); }
void MainPanes::SelectTab(const std::string& key) { layout_->SelectTab(key); }
std::optional<RegroupRecipient> MainPanes::SelectedDynamicIndividual() const {
    return list_->SelectedDynamicIndividual();
}

}  // namespace travdesk::console
