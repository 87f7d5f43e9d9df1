#include "app/mainmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <map>

QString menuObjectName(const QString& caption, std::vector<QString>& used) {
    QString base;
    for (QChar ch : caption) {
        if (ch.unicode() < 128 && ch.isLetterOrNumber())
            base.append(ch);
    }
    if (base.isEmpty())
        base = QStringLiteral("N");
    for (int n = 1;; ++n) {
        QString name = base + QString::number(n);
        if (std::find(used.begin(), used.end(), name) == used.end()) {
            used.push_back(name);
            return name;
        }
    }
}

void buildMenuBar(QMenuBar* bar, const std::vector<MenuEntry>& entries) {
    std::vector<QString> used;
    std::map<QString, QMenu*> menus; // by "menu" or "menu/submenu"
    auto newMenu = [&](const QString& caption, QWidget* parent) {
        auto* menu = new QMenu(caption, parent);
        menu->setObjectName(menuObjectName(caption, used));
        menu->menuAction()->setObjectName(menu->objectName());
        return menu;
    };
    for (const MenuEntry& entry : entries) {
        QMenu*& top = menus[entry.menu];
        if (!top)
            bar->addMenu(top = newMenu(entry.menu, bar));
        QMenu* menu = top;
        if (!entry.submenu.isEmpty()) {
            QMenu*& sub = menus[entry.menu + u'/' + entry.submenu];
            if (!sub)
                top->addMenu(sub = newMenu(entry.submenu, top));
            menu = sub;
        }
        if (entry.caption.isEmpty()) {
            menu->addSeparator()->setObjectName(menuObjectName({}, used));
            continue;
        }
        QAction* action = menu->addAction(entry.caption);
        if (entry.objectName.isEmpty()) {
            action->setObjectName(menuObjectName(entry.caption, used));
        } else {
            action->setObjectName(entry.objectName);
            used.push_back(entry.objectName);
        }
        action->setShortcut(entry.shortcut);
        action->setEnabled(bool(entry.command));
        if (entry.command)
            QObject::connect(action, &QAction::triggered, action, entry.command);
    }
}
