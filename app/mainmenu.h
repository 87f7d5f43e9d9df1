#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QMenuBar;

// One line of the main menu. An entry with no caption is a separator; an entry without a command
// is shown disabled.
struct MenuEntry {
    QString menu;    // the top-level menu it belongs to
    QString submenu; // the submenu inside it, if any
    QString caption;
    QKeySequence shortcut = {};
    std::function<void()> command = {};
    QString objectName = {}; // when it differs from the name the caption gives
};

// The name a menu item gets from its caption: its ASCII letters and digits, plus a number that
// makes it unique ("Leitura X" -> "LeituraX1"); separators are N1, N2, ...
QString menuObjectName(const QString& caption, std::vector<QString>& used);

void buildMenuBar(QMenuBar* bar, const std::vector<MenuEntry>& entries);
