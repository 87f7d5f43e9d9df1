#include "tests/support/activation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

bool activate(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return waitForActivation(window);
}

bool waitForActivation(QWidget* window) {
    const bool focused = QTest::qWaitFor(
        [window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
    // The activation handler runs from the event queue, once the focus change is complete.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return focused;
}
