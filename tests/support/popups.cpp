#include "tests/support/popups.h"

#include "tests/support/activation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace {

// The popup is on screen and holds the program's focus, as the window system gives it.
bool popupShown(QWidget* widget) {
    const QPointer<QWidget> popup(widget);
    return QTest::qWaitFor([popup] {
        return popup && popup->isVisible() && QApplication::activePopupWidget() == popup &&
               QGuiApplication::focusWindow() == popup->windowHandle();
    });
}

// The popup is gone; the window system hands the focus back to the window that opened it.
bool popupClosed(QWidget* window) {
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
        return false;
    if (QGuiApplication::focusWindow() != window->windowHandle())
        window->windowHandle()->requestActivate();
    return waitForActivation(window);
}

QWidget* activePopup() {
    QWidget* popup = nullptr;
    if (!QTest::qWaitFor(
            [&popup] { return (popup = QApplication::activePopupWidget()) != nullptr; }))
        return nullptr;
    return popup;
}

} // namespace

bool pickFromList(QComboBox* list, int entry) {
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* view = list->view();
    if (!popupShown(view->window()))
        return false;
    // From the top, so that a list with no entry chosen yet is walked the same way.
    QTest::keyClick(view, Qt::Key_Home);
    for (int row = 0; row < entry; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    return popupClosed(list->window());
}

// An edit opens its menu with popup(), so the event returns while the menu is open.
bool openAndCloseContextMenu(QWidget* widget) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &event);
    QWidget* menu = activePopup();
    if (!qobject_cast<QMenu*>(menu) || !popupShown(menu))
        return false;
    QTest::keyClick(menu, Qt::Key_Escape);
    return popupClosed(widget->window());
}

namespace {

// The menu that holds the action, and the bar or menu that holds that menu, up to the bar.
template <class W> W* holderOf(QAction* action) {
    for (QObject* holder : action->associatedObjects())
        if (auto* widget = qobject_cast<W*>(holder))
            return widget;
    return nullptr;
}

} // namespace

bool pickFromMenu(QWidget* window, const char* itemName) {
    auto* item = window->findChild<QAction*>(QString::fromUtf8(itemName));
    return item && pickFromMenu(item);
}

bool pickFromMenu(QAction* item) {
    QList<QMenu*> path; // from the menu bar's menu down to the item's own menu
    QMenuBar* bar = nullptr;
    for (QAction* step = item; !bar;) {
        QMenu* menu = holderOf<QMenu>(step);
        if (!menu)
            return false;
        path.prepend(menu);
        step = menu->menuAction();
        bar = holderOf<QMenuBar>(step);
    }
    bool triggered = false;
    const QMetaObject::Connection watch =
        QObject::connect(item, &QAction::triggered, [&triggered] { triggered = true; });
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(path.first()->menuAction()).center());
    bool shown = popupShown(path.first());
    for (qsizetype level = 1; shown && level < path.size(); ++level) {
        QMenu* menu = path[level - 1];
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(path[level]->menuAction()).center());
        shown = popupShown(path[level]);
    }
    if (shown)
        QTest::mouseClick(path.last(), Qt::LeftButton, {},
                          path.last()->actionGeometry(item).center());
    // A disabled item leaves its menu open: the operator gives up with Esc.
    while (QWidget* open = QApplication::activePopupWidget())
        QTest::keyClick(open, Qt::Key_Escape);
    QObject::disconnect(watch);
    return triggered;
}

bool openAndCloseMenu(QMenuBar* bar, QAction* title) {
    QMenu* menu = title->menu();
    if (!menu)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    if (!popupShown(menu))
        return false;
    QTest::keyClick(menu, Qt::Key_Escape);
    return popupClosed(bar->window());
}

void clickButton(QAbstractButton* button) {
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QPoint where = indicator ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, where);
}

OtherProgram::OtherProgram() {
    m_window.setGeometry(40, 40, 200, 100);
}

bool OtherProgram::enter() {
    m_window.show();
    m_window.requestActivate();
    return QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == &m_window; });
}
