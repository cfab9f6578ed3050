/*
 * Builds and keeps a Qt tree of talkgroups under two roots, "static" and "dynamic", filled from
 * row cursors of a directory store, and lets the operator regroup, ungroup and name radios through
 * the radio port. A map from string key to item (nodes_) is the only way nodes are found again:
 * AddNode, Index, SetKey and Unindex keep it in step with the items, and the radio's answers
 * (ReflectRegroup, ReflectUngroup, the Cancel methods) look nodes up through it. Each branch
 * reload runs through Reload, which reruns it with the newest search when a request arrives during
 * a prompt, and DetachedNodes adds nodes in batches. A command stores its pending regroup or
 * ungroup in state_ only after the radio port accepts it, so the answer handlers can reflect it.
 * The mouse and key handlers run their own drag of member nodes, which ends in Drop.
 */
#include "console/talkgroup_tree.h"

#include "console/regroup_rules.h"
#include "core/keys.h"
#include "core/settings.h"
#include "console_texts.h"
#include "core/texts.h"
#include "forms/guarded.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <exception>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace travdesk::console {

namespace {

namespace txt = console_text;

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A tree item as the node tests see it.
class ItemNode : public ITreeNode {
public:
    // Does not own the item: the item must outlive this wrapper and any parent wrapper it builds.
    explicit ItemNode(const QTreeWidgetItem* item) : item_(item) {}
    std::string Key() const override { return TalkgroupTree::KeyOf(item_); }
    const ITreeNode* Parent() const override {
        if (!item_->parent()) return nullptr;
        // The parent wrapper is made on first request and cached, so walking up a chain builds one
        // wrapper per level, each owned by its child's wrapper; mutable because Parent is const.
        if (!parent_) parent_ = std::make_unique<ItemNode>(item_->parent());
        return parent_.get();
    }
    bool HasChildren() const override { return item_->childCount() > 0; }

private:
    const QTreeWidgetItem* item_;
    mutable std::unique_ptr<ItemNode> parent_;
};

// The node tests take null for an absent node.
template <class Test>
bool Is(Test test, const QTreeWidgetItem* item) {
    // An absent item is passed as null instead of being wrapped.
    if (!item) return test(nullptr);
    // The wrapper lives only for this call, so a test must not keep the pointer.
    const ItemNode node(item);
    return test(&node);
}

bool IsMember(const QTreeWidgetItem* item) { return Is(IsDynamicMemberNode, item); }
bool IsDynamicGroup(const QTreeWidgetItem* item) { return Is(IsDynamicGroupNode, item); }

// True when branch is node itself or one of its ancestors. A null branch never matches, since the
// loop stops before node becomes null.
bool Within(const QTreeWidgetItem* node, const QTreeWidgetItem* branch) {
    for (; node; node = node->parent())
        if (node == branch) return true;
    return false;
}

// Only Shift, Control and Alt count; other modifier bits, such as the keypad bit on the keypad
// Enter key, are ignored.
bool PlainKey(const QKeyEvent* e) {
    return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

}  // namespace

// Any other key, the empty one included, gives a null icon.
QIcon UnitsGroupsIcon(const QStyle& style, const QString& key) {
    if (key == "defgroup") return style.standardIcon(QStyle::SP_DialogApplyButton);
    if (key == "pending") return style.standardIcon(QStyle::SP_BrowserReload);
    if (key == "individual") return style.standardIcon(QStyle::SP_ComputerIcon);
    if (key == "individual_dynamic") return style.standardIcon(QStyle::SP_DriveNetIcon);
    if (key == "talkgroup") return style.standardIcon(QStyle::SP_DirIcon);
    if (key == "talkgroup_dynamic") return style.standardIcon(QStyle::SP_DirLinkIcon);
    return {};
}

// Holds references to the host, prompt, radio port and store, so these must outlive the tree.
TalkgroupTree::TalkgroupTree(IPaneHost& host, IPrompt& prompt, IRadioPort& radio, IDirectoryStore& store,
                             RegroupState state, QWidget* parent)
    : QTreeWidget(parent), host_(host), prompt_(prompt), radio_(radio), store_(store), state_(state) {
    setObjectName("tvGroups");
    setHeaderHidden(true);
    setColumnCount(1);
    // Every row is one line with a small image: laying out thousands needs no size of each.
    setUniformRowHeights(true);
    // One selected item at most: SelectedNode and the commands read only the current item.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);  // the tree runs its own drag, with its own thresholds and drop rules
    // The second callback gets a failure description and hands it to the host.
    trv::forms::connect_guarded(this, &QTreeWidget::itemClicked, this,
                                [this](QTreeWidgetItem* item, int) { NodeClick(item); },
                                [this](const std::string& d) { host_.ReportFailure(d); });
}

// ---- nodes

std::string TalkgroupTree::KeyOf(const QTreeWidgetItem* item) {
    // Empty for a null item and for an item that has no key data.
    return item ? item->data(0, kKeyRole).toString().toStdString() : std::string();
}
std::string TalkgroupTree::ImageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toString().toStdString() : std::string();
}
std::string TalkgroupTree::TagOf(const QTreeWidgetItem* item) {
    // The tag holds the row's callsign; it fills the address line and is the address handed to the
    // radio port.
    return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

// Null for an unknown key. AddNode and Index never index an empty key, so Node("") is always null.
QTreeWidgetItem* TalkgroupTree::Node(const std::string& key) const {
    const auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : it->second;
}

// A null item is ignored, so callers can pass a Node lookup straight in. The key is stored as
// well, so ImageOf can read it back.
void TalkgroupTree::SetImage(QTreeWidgetItem* item, const std::string& image) {
    if (!item) return;
    const auto key = Q(image);
    item->setData(0, kImageRole, key);
    item->setIcon(0, icons_.Icon(*style(), key));
}

// The old key's entry goes first; with an empty new key the item keeps no entry and Node no longer
// finds it.
void TalkgroupTree::SetKey(QTreeWidgetItem* item, const std::string& key) {
    nodes_.erase(KeyOf(item));
    Index(item, key);
}

// Unlike AddNode, this overwrites any entry already under the key, so callers remove an old root
// before adding a new one.
void TalkgroupTree::Index(QTreeWidgetItem* item, const std::string& key) {
    item->setData(0, kKeyRole, Q(key));
    if (!key.empty()) nodes_[key] = item;
}

QTreeWidgetItem* TalkgroupTree::AddNode(QTreeWidgetItem* parent, const std::string& key, const std::string& text,
                                        const std::string& image, const std::string& tag) {
    // A key names one node: a second node under the same key is never made.
    auto entry = nodes_.end();
    if (!key.empty()) {
        bool added = false;
        // The key is reserved with a null item before the item exists; a duplicate key returns
        // null, and callers check for that.
        std::tie(entry, added) = nodes_.try_emplace(key, nullptr);
        if (!added) return nullptr;
    }
    QTreeWidgetItem* item = nullptr;
    try {
        // With a null parent the item belongs to no tree and the caller owns it.
        item = new QTreeWidgetItem(parent, {Q(text)});
    } catch (...) {
        // If the item can't be made, the reserved entry is dropped so no null item stays in the
        // index.
        if (entry != nodes_.end()) nodes_.erase(entry);
        throw;
    }
    if (entry != nodes_.end()) entry->second = item;
    if (!tag.empty()) item->setData(0, Qt::UserRole, Q(tag));
    // Written even when empty, so KeyOf of an unkeyed node gives an empty string.
    item->setData(0, kKeyRole, Q(key));
    if (!image.empty()) SetImage(item, image);
    return item;
}

// The text is a resource id resolved by LoadResString; index is the place among the top-level
// items.
QTreeWidgetItem* TalkgroupTree::AddRoot(const char* key, std::int32_t text, const char* image, int index) {
    auto* item = new QTreeWidgetItem(QStringList{Q(LoadResString(text))});
    insertTopLevelItem(index, item);
    Index(item, key);
    SetImage(item, image);
    return item;
}

void TalkgroupTree::Unindex(QTreeWidgetItem* item) {
    // A branch goes in one pass over the index: reading back the key of each
    // of thousands of nodes costs more.
    if (item->childCount() == 0) nodes_.erase(KeyOf(item));
    else std::erase_if(nodes_, [&](const auto& entry) { return Within(entry.second, item); });
    // The drag source and drop highlight are cleared when they lie in the removed branch, so
    // neither points at an item that is about to be deleted.
    if (Within(DragSourceNode_, item)) DragSourceNode_ = nullptr;
    if (Within(dropHighlight_, item)) dropHighlight_ = nullptr;
}

// The index entries go first; deleting the item then takes it out of its parent and deletes its
// children as well.
void TalkgroupTree::RemoveNode(QTreeWidgetItem* item) {
    if (!item) return;
    Unindex(item);
    delete item;
}

// Children go from the last one, so each deletion leaves the places of the remaining siblings
// unchanged.
void TalkgroupTree::RemoveChildren(QTreeWidgetItem* item) {
    while (item->childCount() > 0) RemoveNode(item->child(item->childCount() - 1));
}

void TalkgroupTree::ShowNode(QTreeWidgetItem* item) {
    if (!item) return;
    // Every ancestor is expanded first, so the item is in a visible row when the view scrolls to
    // it.
    for (auto* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    scrollToItem(item);
}

QTreeWidgetItem* TalkgroupTree::SelectedNode() const {
    auto* item = currentItem();
    // A current item that isn't selected counts as no selection.
    return item && item->isSelected() ? item : nullptr;
}

void TalkgroupTree::InitGroupTree() {
    clear();
    // clear() deletes the items without going through RemoveNode, so the index is emptied to
    // match.
    nodes_.clear();
    AddRoot("static", txt::static_talkgroups, "talkgroup", 0);
    AddRoot("dynamic", txt::dynamic_talkgroups, "talkgroup_dynamic", 1);
}

// ---- loading

// Nodes made apart from the shown tree and put into it at once: a node added
// to a shown tree costs the view a round of change signals, and a reload adds
// thousands. What was made is in the tree before the user is asked anything,
// and at the end.
class TalkgroupTree::DetachedNodes {
public:
    DetachedNodes(TalkgroupTree& tree, QTreeWidgetItem& parent) : tree_(tree), parent_(parent) {}
    // Attaching in the destructor puts the made nodes into the tree on every exit, whether by
    // return or by exception.
    ~DetachedNodes() { Attach(); }
    DetachedNodes(const DetachedNodes&) = delete;
    DetachedNodes& operator=(const DetachedNodes&) = delete;

    // A new node under the parent, in the tree once attached.
    QTreeWidgetItem* AddChild(const std::string& key, const std::string& text, const std::string& image,
                              const std::string& tag) {
        // Made without a parent but already indexed, so Node finds it before it is attached. A
        // duplicate key gives null and nothing is kept.
        auto* item = tree_.AddNode(nullptr, key, text, image, tag);
        if (item) children_.emplace_back(item);
        return item;
    }
    // Shown once attached.
    void ShowLater(QTreeWidgetItem* item) { show_ = item; }
    // An item already in a tree is expanded at once. A detached item is remembered instead;
    // members of one group arrive in a run, so only a repeat of the last item is skipped.
    void Expand(QTreeWidgetItem* item) {
        if (item->treeWidget()) item->setExpanded(true);
        else if (expand_.empty() || expand_.back() != item) expand_.push_back(item);
    }

    // May be called more than once, for example before each question and again in the destructor;
    // each call moves only what was made since the last one.
    void Attach() {
        if (!children_.empty()) {
            QList<QTreeWidgetItem*> items;
            // Ownership passes from the vector to the parent item in a single addChildren call.
            for (auto& child : children_) items.append(child.release());
            children_.clear();
            parent_.addChildren(items);
        }
        // Expanded before anything is shown: the view lays out once, not once per node.
        for (auto* item : expand_) item->setExpanded(true);
        expand_.clear();
        // exchange clears show_, so a later Attach doesn't scroll to the same node again.
        if (show_) tree_.ShowNode(std::exchange(show_, nullptr));
    }

private:
    TalkgroupTree& tree_;
    QTreeWidgetItem& parent_;
    std::vector<std::unique_ptr<QTreeWidgetItem>> children_;
    QTreeWidgetItem* show_ = nullptr;
    std::vector<QTreeWidgetItem*> expand_;
};

void TalkgroupTree::ReloadGrps(const std::string& strSearch) {
    if (!host_.LoggedOn()) return;
    ReloadStaticGroups(strSearch);
    ReloadDynamicGroups(strSearch);
}

void TalkgroupTree::Reload(BranchReload& branch, const std::string& strSearch,
                           void (TalkgroupTree::*load)(const std::string&)) {
    // A call made while this branch is loading, for example from an event handled while a question
    // is shown, only records its search; a later request replaces an earlier one, and the running
    // loop loads once more with it.
    if (branch.running) {
        branch.again = strSearch;
        return;
    }
    branch.running = true;
    // Clears the running flag even when the load throws.
    struct Done {
        BranchReload& branch;
        ~Done() { branch.running = false; }
    } done{branch};
    // Runs the given search, then each search queued meanwhile. For example, a load of "A" that
    // receives "AB" and then "ABC" during a prompt loads once more, with "ABC" only.
    for (std::optional<std::string> search = strSearch; search; search = std::exchange(branch.again, std::nullopt)) {
        // Kept so ReadDynamicBranchAgain can repeat the search that is in progress.
        branch.search = *search;
        (this->*load)(*search);
    }
}

// The radio's answer to a regroup or ungroup may come while a question of the
// dynamic branch's reload is shown, after rows were read that the stored
// change has made old: the branch is read again once the reload is done, so
// it always shows what a fresh reload shows.
void TalkgroupTree::ReadDynamicBranchAgain() {
    // A search that is already queued is newer and is not replaced.
    if (dynamicReload_.running && !dynamicReload_.again) dynamicReload_.again = dynamicReload_.search;
}

void TalkgroupTree::ReloadStaticGroups(const std::string& strSearch) {
    if (host_.LoggedOn()) Reload(staticReload_, strSearch, &TalkgroupTree::LoadStaticGroups);
}

void TalkgroupTree::ReloadDynamicGroups(const std::string& strSearch) {
    if (host_.LoggedOn()) Reload(dynamicReload_, strSearch, &TalkgroupTree::LoadDynamicGroups);
}

void TalkgroupTree::LoadStaticGroups(const std::string& strSearch) {
    // The old root and all its index entries go; the root is rebuilt at the top.
    RemoveNode(Node("static"));
    auto* root = AddRoot("static", txt::static_talkgroups, "talkgroup", 0);
    // Only rows that get a node count toward the limit; dynamic and left-out rows do not.
    const auto limit = GetMaxAddressListSize();
    // Made outside the retry loop, so it is shared by every attempt.
    UnreadableRows unreadable;
    for (;;) {
        std::int32_t count = 0;
        bool failed = false;
        {
            // The inner block ends made's life before AskRetry, so the user sees the rows read so
            // far while asked.
            DetachedNodes made(*this, *root);
            try {
                auto rows = store_.GroupsByCallsign(strSearch);
                for (std::size_t place = 0; !rows->AtEnd() && count < limit; ++place) {
                    const auto row = unreadable.ReadAt(place, [&] { return rows->Read(); });
                    if (row && row->dynamic == false) {
                        // Static nodes have no key and are not indexed. Each ShowLater replaces
                        // the last one, so the last row added is the one scrolled to.
                        made.ShowLater(made.AddChild({}, row->callsign + " - " + row->ident, {}, row->callsign));
                        ++count;
                    }
                    rows->MoveNext();
                }
            } catch (const std::exception&) {
                failed = true;
            }
        }
        if (!failed) return;
        if (!AskRetry(prompt_, txt::cant_read_static_groups)) return;
        // A retry starts from an empty root, so rows read by the failed attempt are not shown
        // twice.
        RemoveChildren(root);
    }
}

// One step of the dynamic load; a failure asks whether to do it again.
bool TalkgroupTree::StepOrRetry(const std::function<void()>& step, DetachedNodes& made) {
    // With no UnreadableRows the step can't be left out: it ends done or stopped.
    return Attempt(step, made, nullptr, 0) != Step::stopped;
}

// Reading a row asks as any step does, but a row that can't be read is left out.
TalkgroupTree::Step TalkgroupTree::ReadRow(const std::function<void()>& read, DetachedNodes& made,
                                           UnreadableRows& unreadable, std::size_t place) {
    return Attempt(read, made, &unreadable, place);
}

TalkgroupTree::Step TalkgroupTree::Attempt(const std::function<void()>& step, DetachedNodes& made,
                                           UnreadableRows* unreadable, std::size_t place) {
    // Repeats the same step until it succeeds, is left out, or the user declines to try again.
    // Exceptions not derived from std::exception are not caught.
    for (;;) {
        try {
            step();
            return Step::done;
        } catch (const std::exception& e) {
            // Only a row read may be left out, and only when the UnreadableRows accepts it.
            if (unreadable && unreadable->LeftOut(place, FailureDescription(e))) return Step::leftOut;
        }
        // The nodes made so far go into the tree before the question is asked.
        made.Attach();
        if (!AskRetry(prompt_, txt::cant_read_dynamic_groups)) return Step::stopped;
    }
}

void TalkgroupTree::LoadDynamicGroups(const std::string& strSearch) {
    // Read before the rebuild, so the default group's node gets its mark as it is made.
    const auto defaultKey = GetDefaultGroupKey();
    RemoveNode(Node("dynamic"));
    // Placed after the static root when that exists, otherwise at the top.
    auto* root = AddRoot("dynamic", txt::dynamic_talkgroups, "talkgroup_dynamic", Node("static") ? 1 : 0);
    const auto limit = GetMaxAddressListSize();

    // Lives for the whole load: every early return still attaches what was made.
    DetachedNodes made(*this, *root);
    std::unique_ptr<IRowCursor<GroupRow>> groups;
    if (!StepOrRetry([&] { groups = store_.GroupsByIdent(strSearch); }, made)) return;
    std::int32_t count = 0;
    QTreeWidgetItem* lastGroup = nullptr;
    UnreadableRows unreadableGroups;
    // place counts rows in cursor order, so a row that fails is known by its place.
    for (std::size_t place = 0;; ++place) {
        bool atEnd = false;
        if (!StepOrRetry([&] { atEnd = groups->AtEnd(); }, made)) return;
        // The limit is checked before a read, so at most limit group rows give nodes.
        if (atEnd || count >= limit) break;
        GroupRow row;
        const auto read = ReadRow([&] { row = groups->Read(); }, made, unreadableGroups, place);
        if (read == Step::stopped) return;
        // A left-out row is skipped, but the cursor is still moved past it.
        if (read == Step::done && row.dynamic == true) {
            // The same form of key as the stored default-group key, so the two can be compared.
            const auto key = SlotNodeKey(row.address_id, row.pos);
            const auto text = row.callsign + " - " + row.ident + " - " + std::to_string(row.pos);
            // A duplicate key gives no node, yet the row still counts toward the limit.
            if (auto* node = made.AddChild(key, text, key == defaultKey ? "defgroup" : "", row.callsign))
                lastGroup = node;
            ++count;
        }
        if (!StepOrRetry([&] { groups->MoveNext(); }, made)) return;
    }
    made.ShowLater(lastGroup);
    // The group cursor is released before the member query opens.
    groups.reset();

    std::string own;
    if (!StepOrRetry([&] { own = radio_.MyCallsign(); }, made)) return;
    std::unique_ptr<IRowCursor<MemberRow>> members;
    if (!StepOrRetry([&] { members = store_.DynamicMembers(); }, made)) return;
    static const std::string kMemberImage = "individual_dynamic";
    // By key: while a question is shown, the radio's ungroup answer may remove the node.
    std::string lastMember;
    std::optional<std::pair<std::int32_t, std::uint8_t>> slot;
    QTreeWidgetItem* slotNode = nullptr;
    UnreadableRows unreadableMembers;
    for (std::size_t place = 0;; ++place) {
        bool atEnd = false;
        if (!StepOrRetry([&] { atEnd = members->AtEnd(); }, made)) return;
        if (atEnd) break;
        MemberRow row;
        const auto read = ReadRow([&] { row = members->Read(); }, made, unreadableMembers, place);
        if (read == Step::stopped) return;
        // The own radio is never a member; a row of a group not shown, or
        // without a position (no group is shown at none), is skipped.
        if (read == Step::done && row.pos && row.callsign != own) {
            // The rows come by group and position: the group's node is looked up once.
            if (!slot || slot->first != row.group_id || slot->second != *row.pos) {
                slot.emplace(row.group_id, *row.pos);
                // Finds group nodes that are still detached too, since AddNode indexes them when
                // it makes them.
                slotNode = Node(SlotNodeKey(row.group_id, *row.pos));
            }
            if (auto* group = slotNode) {
                const auto key = RegroupNodeKey(row.group_id, row.member_id, *row.pos);
                // A member goes straight under its group node, attached or not; a duplicate key
                // gives null and the group isn't expanded for it.
                if (AddNode(group, key, row.callsign, kMemberImage, row.callsign)) {
                    made.Expand(group);
                    lastMember = key;
                }
            }
        }
        if (!StepOrRetry([&] { members->MoveNext(); }, made)) return;
    }
    // Attached here so the last member is in the tree before ShowNode scrolls to it; this comes
    // after the scroll to the last group.
    made.Attach();
    // The lookup may give null if the node was removed meanwhile; ShowNode ignores null.
    if (!lastMember.empty()) ShowNode(Node(lastMember));
}

// ---- commands

void TalkgroupTree::AllowCommand(const std::string& strKey, bool fToggle) {
    // Only these three commands are handled; any other key is ignored.
    if (strKey != "regroup" && strKey != "ungroup" && strKey != "sendname") return;
    host_.EnableRegroupCommand(strKey, CommandEnabled(host_.AdminRights(), state_.allowDynamicRegrouping, fToggle));
}

// A command may have been enabled under another logon or right: both are
// checked again when it runs.
bool TalkgroupTree::MayRunRegroupCommand() const {
    // Checked again at run time because the button may have been enabled under another logon or
    // another right.
    return host_.LoggedOn() && MayRegroup(host_.AdminRights(), state_.allowDynamicRegrouping);
}

void TalkgroupTree::NodeClick(QTreeWidgetItem* item) {
    if (!item) return;
    const auto tag = TagOf(item);
    // The node's callsign goes to the address line; a node without a tag, such as a root, leaves
    // it unchanged.
    if (!tag.empty()) host_.SetAddressLine(tag);
    const ItemNode node(item);
    const auto commands = CommandsForNode(&node);
    AllowCommand("regroup", commands.regroup);
    AllowCommand("sendname", commands.sendname);
    AllowCommand("ungroup", commands.ungroup);
}

void TalkgroupTree::ShowAsSelectedTab() {
    auto* node = SelectedNode();
    const ItemNode selected(node);
    // With nothing selected the wrapper is never used, and the commands come from a
    // default-constructed RegroupCommands.
    const auto commands = node ? CommandsForNode(&selected) : RegroupCommands{};
    AllowCommand("regroup", commands.regroup);
    AllowCommand("ungroup", commands.ungroup);
    AllowCommand("sendname", commands.sendname);
    if (!node) return;
    setFocus();
    scrollToItem(node);
    node->setSelected(true);
}

void TalkgroupTree::RegroupSelected() {
    if (!MayRunRegroupCommand()) return;
    const auto defaultKey = GetDefaultGroupKey();
    // Null when no default is stored, or when the default group isn't in the current tree, for
    // example because a search filtered it out.
    auto* group = defaultKey.empty() ? nullptr : Node(defaultKey);
    if (!group) {
        prompt_.ShowError(LoadResString(txt::no_default_group));
        host_.SelectTab("talkgroups");
        return;
    }
    const auto pos = SlotKeyPos(defaultKey);
    RegroupRecipient recipient;
    const auto tab = host_.SelectedTabKey();
    // The recipient comes from the individuals tab's selection or from a member node here; on any
    // other tab nothing is sent.
    if (tab == "individuals") {
        const auto picked = host_.SelectedDynamicIndividual();
        if (!picked) return;
        recipient = *picked;
    } else if (tab == "talkgroups") {
        auto* node = SelectedNode();
        if (!IsMember(node)) return;
        // The member id is parsed from the node's key and the callsign from its tag.
        recipient = {TagOf(node), RegroupKeyMemberId(KeyOf(node))};
    } else {
        return;
    }
    const auto pending = DefaultGroupRegroup(defaultKey, recipient.callsign, recipient.member_id);
    // The pending record is kept only when the radio port accepts the command. The group's tag is
    // passed as the group's address.
    if (radio_.SendRegroup(recipient.callsign, pos, TagOf(group))) state_.pendingRegroup = pending;
}

void TalkgroupTree::UngroupSelected() {
    if (!MayRunRegroupCommand()) return;
    auto* node = SelectedNode();
    TPendingUngroup pending;
    if (IsDynamicGroup(node)) pending = WholeGroupUngroup(KeyOf(node));
    else if (IsMember(node)) pending = MemberUngroup(KeyOf(node));
    else return;
    // The record is kept only for a command the executive took: a refused one
    // must not overwrite the command still waiting for its answer.
    if (!radio_.SendRegroup(TagOf(node), pending.POS, std::string(kNoGroupAddress))) return;
    state_.pendingUngroup = pending;
    // The icon stays "pending" until ReflectUngroup or CancelUngroup changes it.
    SetImage(node, "pending");
}

void TalkgroupTree::UploadGroupName() {
    if (!MayRunRegroupCommand()) return;
    auto* node = SelectedNode();
    if (IsDynamicGroup(node)) {
        // For a group node the position comes from its slot key and its own tag is passed twice;
        // for a member it comes from the member's key, and the last argument is the parent group's
        // tag.
        radio_.SendGroupName(TagOf(node), SlotKeyPos(KeyOf(node)), TagOf(node));
    } else if (IsMember(node)) {
        radio_.SendGroupName(TagOf(node), RegroupKeyPos(KeyOf(node)), TagOf(node->parent()));
    }
}

void TalkgroupTree::SetDefaultDynamicGroup() {
    if (host_.SelectedTabKey() != "talkgroups") {
        prompt_.ShowError(LoadResString(txt::go_to_talkgroups));
        host_.SelectTab("talkgroups");
        return;
    }
    auto* node = SelectedNode();
    if (!IsDynamicGroup(node)) {
        prompt_.ShowError(LoadResString(txt::not_a_dynamic_group));
        return;
    }
    try {
        // An unknown or empty old key gives null, which SetImage ignores.
        SetImage(Node(GetDefaultGroupKey()), "");
        SaveDefaultGroupKey(KeyOf(node));
        SetImage(node, "defgroup");
    } catch (const std::exception&) {
    }
}

// ---- the radio's answers

void TalkgroupTree::RemoveOtherMemberNodes(std::int32_t memberId, std::uint8_t pos, const std::string& keep) {
    // Items are collected first because RemoveNode erases entries from nodes_, which would break
    // the loop over it.
    std::vector<QTreeWidgetItem*> others;
    for (const auto& [key, item] : nodes_)
        if (key != keep && key.starts_with("RRS") && RegroupKeyMemberId(key) == memberId && RegroupKeyPos(key) == pos)
            others.push_back(item);
    for (auto* item : others) RemoveNode(item);
}

void TalkgroupTree::ReflectRegroup() {
    ReadDynamicBranchAgain();
    const auto& p = state_.pendingRegroup;
    const auto newKey = RegroupNodeKey(p.NEW_GROUP_ID, p.MEMBER_ID, p.POS);
    // Either node may be gone by now; each step below checks for that.
    auto* target = Node(p.DST_KEY);
    auto* source = p.SRC_KEY.empty() ? nullptr : Node(p.SRC_KEY);
    if (p.SAME_POS) {
        // The radio's group at that position was replaced.
        if (source && target && !Node(newKey)) {
            source->parent()->removeChild(source);
            target->addChild(source);
            // Rekeying keeps the index in step with the move; the new key is checked as absent
            // above, so no other node is overwritten.
            SetKey(source, newKey);
            SetImage(source, "individual_dynamic");
            ShowNode(source);
        }
    } else {
        // The radio joined the target at a new position and keeps its other groups.
        if (target && !Node(newKey)) ShowNode(AddNode(target, newKey, p.RECIPIENT, "individual_dynamic", p.RECIPIENT));
        // Takes away the pending icon that Drop set; a null source is ignored.
        SetImage(source, "individual_dynamic");
    }
    // The radio holds one group at a position: a node showing another is stale.
    RemoveOtherMemberNodes(p.MEMBER_ID, p.POS, newKey);
}

void TalkgroupTree::ReflectUngroup() {
    const auto& p = state_.pendingUngroup;
    // Unlike a regroup answer, a stale answer is ignored when no ungroup is pending.
    if (!p.PENDING) return;
    ReadDynamicBranchAgain();
    auto* node = Node(p.NODE_KEY);
    if (!node) return;
    if (!p.WHOLE_GROUP) {
        RemoveNode(node);
        return;
    }
    // A whole group keeps its node but loses its members, and the pending icon is cleared.
    RemoveChildren(node);
    SetImage(node, "");
}

void TalkgroupTree::CancelRegroup() {
    const auto& p = state_.pendingRegroup;
    if (p.SRC_KEY.empty()) return;
    // Gives back the member icon that Drop replaced with "pending".
    SetImage(Node(p.SRC_KEY), "individual_dynamic");
}

void TalkgroupTree::CancelUngroup() {
    const auto& p = state_.pendingUngroup;
    // Restores the icon that UngroupSelected replaced with "pending": none for a group, the member
    // icon for a member.
    SetImage(Node(p.NODE_KEY), p.WHOLE_GROUP ? "" : "individual_dynamic");
}

// ---- drag and drop

void TalkgroupTree::SetDropHighlight(QTreeWidgetItem* item) {
    // Setting the same item again does nothing. Otherwise the old item loses its background before
    // the new one gets the palette's highlight.
    if (item == dropHighlight_) return;
    if (dropHighlight_) dropHighlight_->setBackground(0, QBrush());
    dropHighlight_ = item;
    if (item) item->setBackground(0, palette().brush(QPalette::Highlight));
}

void TalkgroupTree::EndDrag() {
    fDragging_ = false;
    fDragArmed_ = false;
    SetDropHighlight(nullptr);
    unsetCursor();
}

void TalkgroupTree::Drop() {
    // Both are read before EndDrag, which clears the highlight.
    auto* target = dropHighlight_;
    auto* source = DragSourceNode_;
    EndDrag();
    // Rights and logon are checked again at the drop, since they may have changed during the drag.
    if (!target || !source || target == source || !MayRunRegroupCommand()) return;
    const auto pending = DropRegroup(KeyOf(source), TagOf(source), KeyOf(target));
    try {
        // A refused command leaves no pending record and no pending icon; a thrown one is reported
        // to the host.
        if (!radio_.SendRegroup(TagOf(source), pending.POS, TagOf(target))) return;
    } catch (const std::exception& e) {
        host_.ReportFailure(FailureDescription(e));
        return;
    }
    SetImage(source, "pending");
    state_.pendingRegroup = pending;
}

void TalkgroupTree::mousePressEvent(QMouseEvent* event) {
    // The right button's popup is for the selected node, not the one under the pointer.
    if (event->button() != Qt::RightButton) QTreeWidget::mousePressEvent(event);
    // A press during an armed or started drag, such as a second button, only cancels it.
    if (fDragArmed_ || fDragging_) {
        EndDrag();
        return;
    }
    // Unlike the move handler, modifier bits other than Shift, Control and Alt don't stop arming.
    const bool plainLeft = event->buttons() == Qt::LeftButton &&
                           (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (!plainLeft) return;
    const auto at = event->position();
    DragOriginX_ = at.x();
    DragOriginY_ = at.y();
    // The item under the press is kept even when it can't be dragged; only fArmed decides whether
    // a drag may start.
    DragSourceNode_ = itemAt(at.toPoint());
    // Armed only on a member node and with the right to regroup.
    fDragArmed_ = IsMember(DragSourceNode_) && MayRegroup(host_.AdminRights(), state_.allowDynamicRegrouping);
}

void TalkgroupTree::mouseMoveEvent(QMouseEvent* event) {
    // While armed the pointer drags the member, not the selection.
    if (!fDragArmed_ && !fDragging_) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    const auto at = event->position();
    const bool plainLeft = event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    if (!fDragging_) {
        // The drag starts only once DragMoveStarts accepts the offset from the press point; until
        // then moves are swallowed, so the selection doesn't follow the pointer.
        if (plainLeft && DragMoveStarts(at.x() - DragOriginX_, at.y() - DragOriginY_)) {
            fDragging_ = true;
            setCursor(Qt::DragMoveCursor);
        }
        return;
    }
    // Each move looks again for the item under the pointer; one that isn't a drop target clears
    // the highlight.
    auto* over = itemAt(at.toPoint());
    bool target = false;
    if (over && DragSourceNode_) {
        const ItemNode overNode(over), sourceNode(DragSourceNode_);
        target = IsDropTarget(&overNode, &sourceNode);
    }
    SetDropHighlight(target ? over : nullptr);
}

void TalkgroupTree::mouseReleaseEvent(QMouseEvent* event) {
    if (fDragging_) {
        // The base handler is skipped, so the release ends the drag and does not change the
        // selection.
        Drop();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
    // A release before the drag started only disarms it.
    fDragArmed_ = false;
    // The right button's popup opens at its release, for a selected group or member node, and only
    // while logged on.
    if (event->button() == Qt::RightButton && host_.LoggedOn() && Is(IsGroupOrMemberNode, SelectedNode()))
        host_.ShowMessagingPopup(event->globalPosition().toPoint());
}

void TalkgroupTree::keyPressEvent(QKeyEvent* event) {
    // Escape ends any drag and doesn't reach the base handler.
    if (event->key() == Qt::Key_Escape) {
        EndDrag();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // F5 with no Shift, Control or Alt reloads both branches.
    if (PlainKey(event) && event->key() == Qt::Key_F5) {
        ReloadGrps();
        return;
    }
    if (PlainKey(event) && enter) {
        // Enter is consumed even when there is no group or member to call.
        if (host_.LoggedOn() && Is(IsGroupOrMemberNode, SelectedNode())) host_.CallAddressLine();
        return;
    }
    // A selection moved by the keyboard updates the address line and the
    // commands as a click does.
    auto* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Runs only when the key moved the current item and the new item is selected.
    if (currentItem() != before && SelectedNode()) NodeClick(SelectedNode());
}

}  // namespace travdesk::console
