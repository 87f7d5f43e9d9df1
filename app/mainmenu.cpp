/*
 * Builds the menu bar from a flat list of entries, making each menu and submenu when an entry
 * first names it.
 */
#include "app/mainmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>

void buildMenuBar(QMenuBar* bar, const std::vector<MenuEntry>& entries) {
    std::map<QString, QMenu*> menus; // by "menu" or "menu/submenu"
    auto newMenu = [](const MenuName& name, QWidget* parent) {
        auto* menu = new QMenu(name.caption, parent);
        menu->setObjectName(name.objectName);
        menu->menuAction()->setObjectName(name.objectName);
        return menu;
    };
    for (const MenuEntry& entry : entries) {
        // A new key yields a null pointer, which marks the menu as not made yet. The reference
        // stays valid when the submenu is inserted below, because std::map does not move its
        // elements.
        QMenu*& top = menus[entry.menu.objectName];
        if (!top)
            bar->addMenu(top = newMenu(entry.menu, bar));
        QMenu* menu = top;
        if (!entry.submenu.caption.isEmpty()) {
            QMenu*& sub = menus[entry.menu.objectName + u'/' + entry.submenu.objectName];
            if (!sub)
                top->addMenu(sub = newMenu(entry.submenu, top));
            menu = sub;
        }
        if (entry.caption.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.caption);
        action->setObjectName(entry.objectName);
        action->setShortcut(entry.shortcut);
        // An empty std::function converts to false, so the item is greyed and left unconnected.
        action->setEnabled(bool(entry.command));
        if (entry.command)
            QObject::connect(action, &QAction::triggered, action, entry.command);
    }
}
