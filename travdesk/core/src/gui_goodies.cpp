#include "core/gui_goodies.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

namespace travdesk {

namespace {

// The view's own measures of a column's contents and of one cell, which Qt
// keeps protected.
struct ContentsMeasure : QTreeWidget {
    static int Of(const QTreeWidget& view, int column) {
        constexpr auto measure = &ContentsMeasure::sizeHintForColumn;
        return (view.*measure)(column);
    }
    // As the view measures the cell among all rows: its delegate's width,
    // and in the tree's column the indentation of its level.
    static int Of(const QTreeWidget& view, QTreeWidgetItem& item, int column) {
        constexpr auto indexOf = &ContentsMeasure::indexFromItem;
        const QModelIndex index = (view.*indexOf)(&item, column);
        int width = view.sizeHintForIndex(index).width();
        if (column == view.treePosition()) {
            int level = view.rootIsDecorated() ? 1 : 0;
            for (const auto* p = item.parent(); p; p = p->parent()) ++level;
            width += level * view.indentation();
        }
        return width;
    }
};

// Whether the object's deletion is already posted (a form closed with
// WA_DeleteOnClose): Qt keeps the mark in its object data.
struct DeletionMark : QObject {
    static bool Pending(const QObject& object) { return (object.*(&DeletionMark::d_ptr))->deleteLaterCalled; }
};

}  // namespace

void AutoSizeColumns(QTreeWidget& listView, bool fWithHeader) {
    auto* header = listView.header();
    for (int column = 0; column < listView.columnCount(); ++column) {
        // An empty list has no contents to fit: as narrow as the header allows.
        int width = std::max(ContentsMeasure::Of(listView, column), header->minimumSectionSize());
        if (fWithHeader) width = std::max(width, header->sectionSizeHint(column));
        listView.setColumnWidth(column, width);
    }
}

void WidenColumnsToItem(QTreeWidget& listView, QTreeWidgetItem& item) {
    for (int column = 0; column < listView.columnCount(); ++column) {
        const int width = ContentsMeasure::Of(listView, item, column);
        if (width > listView.columnWidth(column)) listView.setColumnWidth(column, width);
    }
}

void SetFullRowSelect(QAbstractItemView& listView, bool fOn) {
    listView.setSelectionBehavior(fOn ? QAbstractItemView::SelectRows
                                      : QAbstractItemView::SelectItems);
}

QTreeWidgetItem* GetSelectedItem(const QTreeWidget& listView) {
    return IsItemSelected(listView) ? listView.currentItem() : nullptr;
}

QIcon KeyedIcons::Icon(const QStyle& style, const QString& key) {
    if (style_ != &style) {
        icons_.clear();
        style_ = &style;
    }
    auto found = icons_.find(key);
    if (found == icons_.end()) found = icons_.insert(key, make_(style, key));
    return *found;
}

bool IsFormLoaded(const std::string& formName) {
    const auto name = QString::fromStdString(formName);
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [&](const QWidget* w) { return w->objectName() == name && !DeletionMark::Pending(*w); });
}

}  // namespace travdesk
