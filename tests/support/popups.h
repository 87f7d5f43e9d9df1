#pragma once

#include <QWindow>

class QAbstractButton;
class QAction;
class QComboBox;
class QMenuBar;
class QWidget;

// The operator's ways into a window's own popups, through the real popup windows.

// Opens the list's popup with F4, moves to `entry` with Home and Down, takes it with Return, and
// waits until the popup is gone and the list's window has the focus again (its activation handler,
// if any, has then run). False when a step did not happen.
bool pickFromList(QComboBox* list, int entry);

// Opens the widget's context menu as the menu key would, waits for the menu, closes it with Esc
// and waits for the widget's window to have the focus again. False when a step did not happen.
bool openAndCloseContextMenu(QWidget* widget);

// Opens a menu of a menu bar with a click on its title and closes it with Esc, as the operator
// browsing the menus does, then waits for the bar's window to have the focus again. False when a
// step did not happen.
bool openAndCloseMenu(QMenuBar* bar, QAction* title);

// Picks a menu item as the operator does: a click on its menu's title in the menu bar, clicks on
// the submenus on its way, a click on the item. True when the item was triggered (a disabled one
// is not; its menus are then closed with Esc).
bool pickFromMenu(QAction* item);
// The same for the item of the window's menus that the designer named `itemName`; false also when
// the window has none.
bool pickFromMenu(QWidget* window, const char* itemName);

// Clicks a button with the mouse: a push button in its middle, a check box or radio button on its
// indicator (a stretched one may have nothing clickable in its middle).
void clickButton(QAbstractButton* button);

// Stands for another program: a top-level window that is none of the program's widgets, as the
// platform reports another application's window (the offscreen platform has no other
// application, but it moves the focus to any window shown).
class OtherProgram {
public:
    OtherProgram();
    // The other program becomes the active application. False when it did not.
    bool enter();

private:
    QWindow m_window;
};
