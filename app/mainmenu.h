#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QMenuBar;

// A menu of the menu bar, or a submenu inside one.
struct MenuName {
    QString caption;
    QString objectName; // what it holds: "reportsMenu"
};

// One line of the main menu. An entry with no caption is a separator; an entry without a command
// is shown disabled.
struct MenuEntry {
    MenuName menu;    // the top-level menu it belongs to
    MenuName submenu; // the submenu inside it, if any (no caption: none)
    QString caption;
    QString objectName = {}; // what the command does: "sellItemAction"
    QKeySequence shortcut = {};
    std::function<void()> command = {};
};

// Builds the menus in the order their entries first appear, each item named as its entry says,
// so a test or a tool finds "Leitura X" as readingXAction.
void buildMenuBar(QMenuBar* bar, const std::vector<MenuEntry>& entries);
