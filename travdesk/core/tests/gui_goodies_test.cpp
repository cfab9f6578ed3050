/*
 * Exercises the small Qt view helpers: fitting columns, widening them to one new row, a per-style
 * icon cache and full-row selection. It also covers reading the selected item, finding a loaded
 * form by object name and emptying a standard container. Each test builds its own widgets, and no
 * event loop runs, which matters where a closed form's deletion is deferred.
 */
#include "core/gui_goodies.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>

namespace {

using namespace travdesk;

// Returns a tree with the given header and one top-level row; the row is owned through its parent
// view and goes when the view does.
std::unique_ptr<QTreeWidget> ListWith(const QStringList& header, const QStringList& row) {
    auto view = std::make_unique<QTreeWidget>();
    view->setHeaderLabels(header);
    new QTreeWidgetItem(view.get(), row);
    return view;
}

// Counting the header may only make column 0 wider than fitting to the cells alone, and at least
// as wide as the header's own size hint.
TEST(GuiGoodies, AutoSizeFitsContentsAndOptionallyTheHeader) {
    auto view = ListWith({"A very long column header", "B"}, {"x", "a much longer cell text"});
    AutoSizeColumns(*view, false);
    const int bare0 = view->columnWidth(0);
    AutoSizeColumns(*view, true);
    EXPECT_GT(view->columnWidth(0), bare0);   // the header is wider than "x"
    EXPECT_GE(view->columnWidth(0), view->header()->sectionSizeHint(0));
}

TEST(GuiGoodies, AutoSizeWithoutTheHeaderNarrowsAnEmptyList) {
    QTreeWidget view;
    view.setHeaderLabels({"A very long column header", "B"});
    view.setColumnWidth(0, 400);
    // With no rows and the header ignored there is nothing to measure, so the column falls to the
    // header's minimum section size instead of keeping 400.
    AutoSizeColumns(view, false);
    EXPECT_EQ(view.columnWidth(0), view.header()->minimumSectionSize());
    AutoSizeColumns(view, true);
    EXPECT_GE(view.columnWidth(0), view.header()->sectionSizeHint(0));
}

// A row added to a fitted list widens its column to what fitting the whole
// list gives, and a narrower row leaves it; also for a row at a tree's depth.
TEST(GuiGoodies, WideningToARowMeasuresItAsFittingTheWholeListDoes) {
    for (const bool tree : {false, true}) {
        SCOPED_TRACE(tree ? "a child row of a decorated tree" : "a row of a flat list with icons");
        QTreeWidget view;
        view.setRootIsDecorated(tree);
        view.setHeaderLabels({"Log", "Note"});  // the log column is not the stretched last one
        auto* first = new QTreeWidgetItem(&view, {"short"});
        // The icon adds width to the cell, so both widening and the full fit must count it for the
        // equality at the end to hold.
        first->setIcon(0, view.style()->standardIcon(QStyle::SP_FileIcon));
        AutoSizeColumns(view, false);
        const int fitted = view.columnWidth(0);

        auto* narrow = new QTreeWidgetItem(&view, {"tiny"});
        WidenColumnsToItem(view, *narrow);
        EXPECT_EQ(view.columnWidth(0), fitted) << "a narrower row changes nothing";

        // In the tree case the wide row is a child of the first, so its indentation adds to the
        // width that must be measured.
        auto* wide = tree ? new QTreeWidgetItem(first, {"a much, much longer line of the log"})
                          : new QTreeWidgetItem(&view, {"a much, much longer line of the log"});
        wide->setIcon(0, view.style()->standardIcon(QStyle::SP_FileIcon));
        // The parent is expanded so the child row is shown when both measurements look at it.
        if (tree) first->setExpanded(true);
        WidenColumnsToItem(view, *wide);
        const int widened = view.columnWidth(0);
        EXPECT_GT(widened, fitted);
        // A fresh fit of the whole list must give exactly the width that widening to the one row
        // gave.
        AutoSizeColumns(view, false);
        EXPECT_EQ(widened, view.columnWidth(0));
    }
}

TEST(GuiGoodies, KeyedIconsMakeEachIconOncePerStyle) {
    // Static so the capture-free factory lambda can count its calls.
    static int made = 0;
    KeyedIcons icons([](const QStyle& style, const QString& key) {
        ++made;
        return style.standardIcon(key == "file" ? QStyle::SP_FileIcon : QStyle::SP_DirIcon);
    });
    // QStyleFactory::create returns a new style the caller owns, or null when that style is not
    // available, hence the assert.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
    ASSERT_TRUE(fusion && windows);
    const auto file = icons.Icon(*fusion, "file").cacheKey();
    EXPECT_EQ(icons.Icon(*fusion, "file").cacheKey(), file);
    EXPECT_NE(icons.Icon(*fusion, "folder").cacheKey(), file);
    // Repeating a key for one style reuses its icon, so two distinct keys cost two factory calls;
    // the same key under another style costs a third.
    EXPECT_EQ(made, 2);
    EXPECT_NE(icons.Icon(*windows, "file").cacheKey(), file) << "another style draws its own";
    EXPECT_EQ(made, 3);
}

TEST(GuiGoodies, FullRowSelectLeavesTheSelectionModeAlone) {
    QTreeWidget view;
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the selection behavior changes; the extended selection mode set before must survive
    // both calls.
    SetFullRowSelect(view, true);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    SetFullRowSelect(view, false);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST(GuiGoodies, ACurrentItemCountsOnlyWhenSelected) {
    auto view = ListWith({"A"}, {"x"});
    EXPECT_FALSE(IsItemSelected(*view));
    EXPECT_EQ(GetSelectedItem(*view), nullptr);

    auto* item = view->topLevelItem(0);
    view->setCurrentItem(item);
    // A current item that is not selected counts as no selection at all.
    item->setSelected(false);
    EXPECT_FALSE(IsItemSelected(*view));
    EXPECT_EQ(GetSelectedItem(*view), nullptr);

    item->setSelected(true);
    EXPECT_TRUE(IsItemSelected(*view));
    EXPECT_EQ(GetSelectedItem(*view), item);

    QListWidget list;  // any control with these two members
    list.addItem("y");
    // Making the row current also selects it here, so the list counts as having a selected item.
    list.setCurrentRow(0);
    EXPECT_TRUE(IsItemSelected(list));
}

TEST(GuiGoodies, FormIsLoadedUntilItIsGone) {
    auto form = std::make_unique<QWidget>();
    form->setObjectName("frmUserManager");
    // The lookup matches the object name exactly: a name in another case or a prefix of the name
    // finds nothing.
    EXPECT_TRUE(IsFormLoaded("frmUserManager"));
    EXPECT_FALSE(IsFormLoaded("frmusermanager"));
    EXPECT_FALSE(IsFormLoaded("frmUser"));
    form.reset();
    EXPECT_FALSE(IsFormLoaded("frmUserManager"));
}

TEST(GuiGoodies, AFormClosedToBeDeletedIsNoLongerLoaded) {
    QPointer<QWidget> form = new QWidget;  // owned by nobody, as a loaded form is
    form->setObjectName("frmStatusEditor");
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->hide();  // hidden, not unloaded
    EXPECT_TRUE(IsFormLoaded("frmStatusEditor"));
    // With WA_DeleteOnClose, close only schedules the deletion, yet the form must already read as
    // unloaded while the object still exists.
    form->close();
    ASSERT_TRUE(form);  // its deletion waits for the event loop
    EXPECT_FALSE(IsFormLoaded("frmStatusEditor"));
    // No event loop runs to carry out the deferred deletion, so the test deletes the form itself.
    delete form.data();
}

TEST(GuiGoodies, ClearCollectionEmptiesAnyCollection) {
    std::list<int> items{1, 2, 3};
    // The same call works for a sequence and for a keyed container alike.
    ClearCollection(items);
    EXPECT_TRUE(items.empty());
    std::map<std::string, int> keyed{{"a", 1}, {"b", 2}};
    ClearCollection(keyed);
    EXPECT_TRUE(keyed.empty());
}

}  // namespace
