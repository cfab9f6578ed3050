#pragma once
// The lists' side of the main window: the tab strip with the talkgroup
// tree, the individuals list and the telemetry view, the splitter, and the
// arrangement of these with the log pane and the send panel.

#include "console/individuals_list.h"
#include "console/main_layout.h"
#include "console/pane_host.h"
#include "console/ports.h"
#include "console/scada_view.h"
#include "console/talkgroup_tree.h"
#include "core/objects.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QMainWindow;
class QPoint;
class QTabBar;
class QTreeWidget;
class QWidget;

namespace travdesk::console {

struct MainPanesDeps {
    QMainWindow* window = nullptr;
    IPrompt* prompt = nullptr;
    IRadioPort* radio = nullptr;
    IDirectoryStore* directory = nullptr;
    TPendingRegroup* pendingRegroup = nullptr;
    TPendingUngroup* pendingUngroup = nullptr;
    const bool* allowDynamicRegrouping = nullptr;
    std::function<bool()> loggedOn;
    std::function<bool()> adminRights;
    // The send panel.
    std::function<void(const std::string&)> setAddressLine;
    std::function<void(QTreeWidget&)> addressFromSelection;
    std::function<void()> callAddressLine;  // Make Call, then Send when the line is not blank
    std::function<void(const QPoint&)> messagingPopup;
    // The toolbar button and the menu item of a regrouping command.
    std::function<void(const std::string& key, bool enabled)> enableCommand;
    std::function<void(const std::string& description)> report;  // a failed command
    // The panes beside the lists, and how their insides are placed.
    QWidget* logPane = nullptr;
    QWidget* sendPanel = nullptr;
    std::function<void(const Arrangement&)> arrangeOthers;
    PaneSizes sizes;
    QAction* miFullscreen = nullptr;
    QAction* fullscreenButton = nullptr;
    std::function<trv::forms::twips_scale()> scale;  // default: the window's screen
};

class MainPanes : public QObject, private IPaneHost {
    Q_OBJECT
public:
    explicit MainPanes(MainPanesDeps deps);
    ~MainPanes() override;

    // The central widget, to be set on the window.
    QWidget* Client() const noexcept { return client_; }

    void LoadTexts();
    // The window's load: the lists' first state, the telemetry tab removed, the placement restored.
    void Load();
    // The window's unload.
    void Unload();

    console::TalkgroupTree& Tree() noexcept { return *tree_; }
    console::IndividualsList& List() noexcept { return *list_; }
    console::ScadaView& Scada() noexcept { return *scada_; }
    MainLayout& Layout() noexcept { return *layout_; }

    std::string SelectedTabKey() const override;
    void SelectTab(const std::string& key) override;

private:
    bool LoggedOn() const override;
    bool AdminRights() const override;
    void SetAddressLine(const std::string& text) override;
    void AddressFromSelection(QTreeWidget& list) override;
    void CallAddressLine() override;
    void ShowMessagingPopup(const QPoint& global) override;
    void EnableRegroupCommand(const std::string& key, bool enabled) override;
    std::optional<RegroupRecipient> SelectedDynamicIndividual() const override;
    void ReportFailure(const std::string& description) override;

    void TabSelected(const std::string& key);
    void ArrangeInsides(const Arrangement& a);

    MainPanesDeps deps_;
    QWidget* client_ = nullptr;
    QTabBar* tsMain_ = nullptr;
    QWidget* picGroups_ = nullptr;
    QWidget* picIndividuals_ = nullptr;
    console::TalkgroupTree* tree_ = nullptr;
    console::IndividualsList* list_ = nullptr;
    console::ScadaView* scada_ = nullptr;
    MainLayout* layout_ = nullptr;
};

}  // namespace travdesk::console
