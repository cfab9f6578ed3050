#pragma once
// List-view procedures shared by every list of the console, the loaded-form
// test and the clearing of a collection.

#include <string>

class QAbstractItemView;
class QTreeWidget;
class QTreeWidgetItem;

namespace travdesk {

// Fits every column to its contents, and to its header too when fWithHeader.
void AutoSizeColumns(QTreeWidget& listView, bool fWithHeader);

// Selects whole rows (fOn) or single cells; nothing else of the view changes.
void SetFullRowSelect(QAbstractItemView& listView, bool fOn);

// Any list control with a current item that can be selected.
template <class ListControl>
bool IsItemSelected(const ListControl& control) {
    const auto* item = control.currentItem();
    return item && item->isSelected();
}

// The current item when it is selected, else null.
QTreeWidgetItem* GetSelectedItem(const QTreeWidget& listView);

// True while a top-level window of exactly that object name exists.
bool IsFormLoaded(const std::string& formName);

template <class Collection>
void ClearCollection(Collection& collection) {
    while (!collection.empty()) collection.erase(collection.begin());
}

}  // namespace travdesk
