#pragma once
// The main window's menu bar and its toolbar tbMain, built from tables; items
// found by their object names.

#include <QString>

#include <map>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace travdesk::console {

class MainMenus {
public:
    explicit MainMenus(QMainWindow& window);

    QAction* MenuItem(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QAction* ToolButton(const QString& key) const;

    void LoadTexts();
    // What a logon or logoff shows and hides.
    void ApplyAvailability(bool loggedOn, bool admin);
    // Regroup, ungroup and the group name wait for a selection in the tree.
    void DisableGroupCommands();

private:
    void BuildMenus(QMainWindow& window);
    void BuildToolbar(QMainWindow& window);

    std::map<QString, QAction*> menuItems_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, QAction*> toolButtons_;
    QToolBar* tbMain_ = nullptr;
};

}  // namespace travdesk::console
