#pragma once
// List-view procedures shared by every list of the console, the icons of
// their rows, the loaded-form test and the clearing of a collection.

#include <QHash>
#include <QIcon>
#include <QString>

#include <string>

class QAbstractItemView;
class QStyle;
class QTreeWidget;
class QTreeWidgetItem;

namespace travdesk {

// Fits every column to its contents, and to its header too when fWithHeader.
void AutoSizeColumns(QTreeWidget& listView, bool fWithHeader);

// Widens each column that is narrower than `item`'s contents, measured as
// AutoSizeColumns measures a row; the other rows are not looked at, so a
// list that grows by a row at a time pays for that row only.
void WidenColumnsToItem(QTreeWidget& listView, QTreeWidgetItem& item);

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

// The icons of a list's rows by key, each made once for the style in use and
// shared by every row that shows it. An icon made from the style loads its
// own images, and Qt's pixmap cache keeps what each icon painted under that
// icon's own key: a new icon for every row of a busy list costs memory long
// after its row has gone.
class KeyedIcons {
public:
    using Maker = QIcon (*)(const QStyle& style, const QString& key);
    explicit KeyedIcons(Maker make) : make_(make) {}

    QIcon Icon(const QStyle& style, const QString& key);

private:
    Maker make_;
    const QStyle* style_ = nullptr;
    QHash<QString, QIcon> icons_;  // made for style_
};

// True while a top-level window of exactly that object name exists.
bool IsFormLoaded(const std::string& formName);

template <class Collection>
void ClearCollection(Collection& collection) {
    while (!collection.empty()) collection.erase(collection.begin());
}

}  // namespace travdesk
