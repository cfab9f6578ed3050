#pragma once
// The talkgroup tree `tvGroups`: the static and the dynamic talkgroups with
// their regrouped members, the regrouping commands, regrouping by drag and
// drop, and the tree's answers to the radio's acknowledgements.

#include "console/pane_host.h"
#include "console/ports.h"
#include "core/gui_goodies.h"
#include "core/main_window.h"
#include "core/objects.h"
#include "core/unreadable_rows.h"

#include <QTreeWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace travdesk::console {

// The small images of the tree and the individuals list by key ("defgroup",
// "pending", "individual", "talkgroup", "individual_dynamic", "talkgroup_dynamic").
QIcon UnitsGroupsIcon(const QStyle& style, const QString& key);

// Item data of both lists: the tag (callsign) in Qt::UserRole, then these.
inline constexpr int kKeyRole = Qt::UserRole + 1;
inline constexpr int kImageRole = Qt::UserRole + 2;

class TalkgroupTree : public QTreeWidget, public IRegroupCommands, public ITalkgroupTree {
    Q_OBJECT
public:
    TalkgroupTree(IPaneHost& host, IPrompt& prompt, IRadioPort& radio, IDirectoryStore& store, RegroupState state,
                  QWidget* parent = nullptr);

    void InitGroupTree();
    void ReloadGrps(const std::string& strSearch = {});
    void ReloadStaticGroups(const std::string& strSearch);
    void ReloadDynamicGroups(const std::string& strSearch) override;

    void AllowCommand(const std::string& strKey, bool fToggle) override;
    void RegroupSelected();
    void UngroupSelected();
    void UploadGroupName();
    void SetDefaultDynamicGroup();
    // The tab came forward: the commands follow the selected node, which gets the focus.
    void ShowAsSelectedTab();

    void ReflectRegroup() override;
    void ReflectUngroup() override;
    void CancelRegroup() override;
    void CancelUngroup() override;

    // The node with that key, or null.
    QTreeWidgetItem* Node(const std::string& key) const;
    static std::string KeyOf(const QTreeWidgetItem* item);
    static std::string ImageOf(const QTreeWidgetItem* item);
    static std::string TagOf(const QTreeWidgetItem* item);

    bool DragArmed() const noexcept { return fDragArmed_; }
    bool Dragging() const noexcept { return fDragging_; }
    QTreeWidgetItem* DropHighlight() const noexcept { return dropHighlight_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class DetachedNodes;
    // A reload that asks the user runs the event loop, where a radio's answer
    // may ask for the same reload: that one runs after, never inside it.
    struct BranchReload {
        bool running = false;
        std::string search;                // of the reload running
        std::optional<std::string> again;  // the search of a reload asked for meanwhile
    };
    void ReadDynamicBranchAgain();
    void Reload(BranchReload& branch, const std::string& strSearch, void (TalkgroupTree::*load)(const std::string&));
    void LoadStaticGroups(const std::string& strSearch);
    void LoadDynamicGroups(const std::string& strSearch);

    QTreeWidgetItem* AddRoot(const char* key, std::int32_t text, const char* image, int index);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& key, const std::string& text,
                             const std::string& image, const std::string& tag);
    void RemoveNode(QTreeWidgetItem* item);
    void RemoveChildren(QTreeWidgetItem* item);
    void Unindex(QTreeWidgetItem* item);
    void SetImage(QTreeWidgetItem* item, const std::string& image);
    void SetKey(QTreeWidgetItem* item, const std::string& key);
    void Index(QTreeWidgetItem* item, const std::string& key);  // a node without a key yet
    void ShowNode(QTreeWidgetItem* item);
    void RemoveOtherMemberNodes(std::int32_t memberId, std::uint8_t pos, const std::string& keep);
    enum class Step { done, leftOut, stopped };
    bool StepOrRetry(const std::function<void()>& step, DetachedNodes& made);
    Step ReadRow(const std::function<void()>& read, DetachedNodes& made, UnreadableRows& unreadable,
                 std::size_t place);
    Step Attempt(const std::function<void()>& step, DetachedNodes& made, UnreadableRows* unreadable,
                 std::size_t place);
    QTreeWidgetItem* SelectedNode() const;
    bool MayRunRegroupCommand() const;
    void NodeClick(QTreeWidgetItem* item);
    void SetDropHighlight(QTreeWidgetItem* item);
    void EndDrag();
    void Drop();

    IPaneHost& host_;
    IPrompt& prompt_;
    IRadioPort& radio_;
    IDirectoryStore& store_;
    RegroupState state_;
    std::unordered_map<std::string, QTreeWidgetItem*> nodes_;
    BranchReload staticReload_, dynamicReload_;
    KeyedIcons icons_{UnitsGroupsIcon};

    bool fDragArmed_ = false;
    bool fDragging_ = false;
    double DragOriginX_ = 0;
    double DragOriginY_ = 0;
    QTreeWidgetItem* DragSourceNode_ = nullptr;
    QTreeWidgetItem* dropHighlight_ = nullptr;
};

}  // namespace travdesk::console
