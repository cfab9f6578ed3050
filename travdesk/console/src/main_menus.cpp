/*
 * Builds the main window's menu bar and its fixed toolbar from two static tables, then keeps each
 * created menu, menu item and toolbar action in a map keyed by its object name. The constructor
 * builds both, so lookups by name work from then on, and an unknown name gives null. Menu captions
 * come from text resources at build time, while toolbar tips wait for LoadTexts. ApplyAvailability
 * and DisableGroupCommands change visibility and enabled state purely through those names, so
 * renaming a table entry means renaming its uses below too.
 */
#include "console/main_menus.h"

#include "console_texts.h"
#include "core/texts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <cstdint>
#include <vector>

namespace travdesk::console {

namespace {

namespace txt = console_text;

// Turns a resource text id into a Qt string; used for menu captions and toolbar tips.
QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

// A menu item: caption, object name, shortcut; no name is a separator.
struct ItemDef {
    std::int32_t caption;
    const char* name;
    const char* shortcut;
};

// A top-level menu: caption id, object name (also its lookup key) and its items in display order.
struct MenuDef {
    std::int32_t caption;
    const char* name;
    std::vector<ItemDef> items;
};

// The null name is what makes BuildMenus add a separator; its caption and shortcut are never read.
const ItemDef kSeparator{0, nullptr, nullptr};

// Built once, on the first call, as a function-local static, so every caller sees the same table.
const std::vector<MenuDef>& Menus() {
    static const std::vector<MenuDef> menus{
        {txt::mb_system,
         "mbSystem",
         {{txt::mi_log_on_log_off, "miLogOnLogOff", nullptr},
          {txt::mi_settings, "miSettings", nullptr},
          {txt::mi_password, "miPassword", nullptr},
          {txt::mb_exit, "mbExit", nullptr}}},
        {txt::mb_radio,
         "mbRadio",
         {{txt::mi_num_info, "miNumInfo", nullptr},
          {txt::mi_op_con, "miOpCon", nullptr},
          {txt::mi_net_info, "miNetInfo", nullptr},
          kSeparator,
          {txt::mi_numbering_diag, "miNumberingDiag", nullptr}}},
        {txt::mb_messaging,
         "mbMessaging",
         {{txt::mi_send_call, "miSendCall", "Ctrl+C"},
          {txt::mi_send_emrg_call, "miSendEmrgCall", nullptr},
          {txt::mi_send_prior_call, "miSendPriorCall", nullptr},
          kSeparator,
          {txt::mi_send_bcast, "miSendBcast", "Ctrl+B"},
          {txt::mi_send_emrg_bcast, "miSendEmrgBcast", nullptr},
          {txt::mi_send_prior_bcast, "miSendPriorBcast", nullptr},
          kSeparator,
          {txt::mi_send_status, "miSendStatus", "Ctrl+S"},
          {txt::mi_send_text, "miSendText", "Ctrl+T"}}},
        {txt::mb_dyn_reg,
         "mbDynReg",
         {{txt::mi_def_dynamic, "miDefDynamic", nullptr},
          {txt::mi_regroup, "miRegroup", nullptr},
          {txt::mi_ungroup, "miUngroup", nullptr},
          {txt::mi_set_group_name, "miSetGroupName", nullptr}}},
        {txt::mb_admin,
         "mbAdmin",
         {{txt::mi_user_manager, "miUserManager", nullptr},
          kSeparator,
          {txt::mi_numbering, "miNumbering", nullptr},
          {txt::mi_select_numbering, "miSelectNumbering", nullptr},
          kSeparator,
          {txt::mi_address_dir, "miAddressDir", nullptr},
          {txt::mi_edit_stati, "miEditStati", nullptr}}},
        {txt::mb_view,
         "mbView",
         {{txt::mi_fullscreen, "miFullscreen", nullptr}, {txt::mi_log_data_view, "miLogDataView", nullptr}}},
        {txt::mb_help,
         "mbHelp",
         {{txt::mi_help_topix, "miHelpTopix", "F1"}, kSeparator, {txt::mi_about, "miAbout", nullptr}}},
    };
    return menus;
}

// A toolbar entry: key, icon, pressed state kept, tip; no key is a separator,
// a gap a blank widget.
struct ButtonDef {
    const char* key;
    QStyle::StandardPixmap icon;
    bool checkable;
    std::int32_t tip;
    const char* gap;
};

// Entries with neither key nor gap become toolbar separators; a zero tip, as on "session", means
// LoadTexts gives that button no tool tip.
const std::vector<ButtonDef>& Buttons() {
    static const std::vector<ButtonDef> buttons{
        {"fullscreen", QStyle::SP_TitleBarMaxButton, true, txt::tip_fullscreen, nullptr},
        {nullptr, {}, false, 0, "gap1"},
        {"session", QStyle::SP_DialogYesButton, true, 0, nullptr},
        {nullptr, {}, false, 0, "gap2"},
        {"disconnect", QStyle::SP_BrowserStop, false, txt::tip_disconnect, nullptr},
        {nullptr, {}, false, 0, nullptr},
        {"refresh", QStyle::SP_BrowserReload, false, txt::tip_refresh, nullptr},
        {nullptr, {}, false, 0, nullptr},
        {"regroup", QStyle::SP_ArrowRight, false, txt::tip_regroup, nullptr},
        {"ungroup", QStyle::SP_ArrowLeft, false, txt::tip_ungroup, nullptr},
        {"sendname", QStyle::SP_FileDialogDetailedView, false, txt::tip_sendname, nullptr},
        {nullptr, {}, false, 0, nullptr},
        {"addressdir", QStyle::SP_DirIcon, false, txt::tip_addressdir, nullptr},
    };
    return buttons;
}


// Shared lookup for the three name maps: the stored pointer, or null when the key is absent.
template <class T>
T* Find(const std::map<QString, T*>& items, const QString& key) {
    const auto it = items.find(key);
    return it == items.end() ? nullptr : it->second;
}

}  // namespace

MainMenus::MainMenus(QMainWindow& window) {
    BuildMenus(window);
    BuildToolbar(window);
}

void MainMenus::BuildMenus(QMainWindow& window) {
    for (const auto& def : Menus()) {
        QMenu* menu = window.menuBar()->addMenu(Text(def.caption));
        menu->setObjectName(def.name);
        // The menu-bar entry is an action apart from the menu; giving it the same name lets
        // ApplyAvailability hide and disable the entry through it.
        menu->menuAction()->setObjectName(def.name);
        menus_[def.name] = menu;
        for (const auto& item : def.items) {
            // A separator is added and nothing is stored, so separators can't be looked up.
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(Text(item.caption));
            a->setObjectName(item.name);
            // The shortcut text is parsed as a key sequence, e.g. "Ctrl+S" for Send Status; items
            // with none get no shortcut.
            if (item.shortcut) a->setShortcut(QKeySequence(item.shortcut));
            // Keys are object names across all menus; a repeated name would keep only the last
            // action.
            menuItems_[item.name] = a;
        }
    }
}

void MainMenus::BuildToolbar(QMainWindow& window) {
    tbMain_ = window.addToolBar(QString());
    tbMain_->setObjectName("tbMain");
    // The toolbar stays docked where addToolBar puts it.
    tbMain_->setMovable(false);
    for (const auto& def : Buttons()) {
        if (def.gap) {
            // addWidget returns the action that holds the blank widget, so the gap's name goes on
            // that action.
            tbMain_->addWidget(new QWidget(tbMain_))->setObjectName(def.gap);
        } else if (!def.key) {
            tbMain_->addSeparator();
        } else {
            // Icons come from the window's style; buttons carry no text, only the tip set later.
            QAction* a = tbMain_->addAction(window.style()->standardIcon(def.icon), QString());
            a->setObjectName(def.key);
            // Only fullscreen and session keep a pressed state; the rest act as plain buttons.
            a->setCheckable(def.checkable);
            toolButtons_[def.key] = a;
        }
    }
}

QAction* MainMenus::MenuItem(const QString& name) const { return Find(menuItems_, name); }
QMenu* MainMenus::Menu(const QString& name) const { return Find(menus_, name); }
QAction* MainMenus::ToolButton(const QString& key) const { return Find(toolButtons_, key); }

// Only entries with a key and a nonzero tip get one, so separators, gaps and session are skipped.
void MainMenus::LoadTexts() {
    for (const auto& def : Buttons())
        if (def.key && def.tip) ToolButton(def.key)->setToolTip(Text(def.tip));
}

// Admin rights alone decide the Admin menu and the address-directory button, whatever the logon
// state; both are hidden as well as disabled.
void MainMenus::ApplyAvailability(bool loggedOn, bool admin) {
    Menu("mbAdmin")->menuAction()->setVisible(admin);
    Menu("mbAdmin")->menuAction()->setEnabled(admin);
    ToolButton("addressdir")->setVisible(admin);
    ToolButton("addressdir")->setEnabled(admin);
    // These three menus need a logon; without one their menu-bar entries vanish.
    for (const char* menu : {"mbRadio", "mbMessaging", "mbDynReg"}) {
        Menu(menu)->menuAction()->setVisible(loggedOn);
        Menu(menu)->menuAction()->setEnabled(loggedOn);
    }
    // Password stays visible but greyed, log data view is hidden too, and disconnect and refresh
    // stay on the toolbar, only disabled.
    MenuItem("miPassword")->setEnabled(loggedOn);
    MenuItem("miLogDataView")->setVisible(loggedOn);
    MenuItem("miLogDataView")->setEnabled(loggedOn);
    ToolButton("disconnect")->setEnabled(loggedOn);
    ToolButton("refresh")->setEnabled(loggedOn);
}

// Turns off regroup, ungroup and set name both as toolbar buttons and as Dynamic Regrouping menu
// items, so neither path stays usable.
void MainMenus::DisableGroupCommands() {
    for (const char* key : {"regroup", "ungroup", "sendname"}) ToolButton(key)->setEnabled(false);
    for (const char* item : {"miRegroup", "miUngroup", "miSetGroupName"}) MenuItem(item)->setEnabled(false);
}

}  // namespace travdesk::console
