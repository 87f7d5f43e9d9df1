#include "shell/activationwatch.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// A popup or tooltip belongs to the window that opened it; it is no window of the program.
bool isPopup(const QWindow* window) {
    const Qt::WindowType type = window->type();
    return type == Qt::Popup || type == Qt::ToolTip;
}

// The program's windows are its top-level widgets; a window that belongs to none of them
// (another program's, as the platform may report it) is outside the program.
bool isProgramWindow(const QWindow* window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [window](const QWidget* widget) {
        return widget->windowHandle() == window;
    });
}

} // namespace

ActivationWatch::ActivationWatch(QWidget* window, std::function<void()> onActivate)
    : QObject(window), m_window(window), m_onActivate(std::move(onActivate)) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::focusMoved);
}

void ActivationWatch::focusMoved(QWindow* now) {
    // Leaving the program, or opening a popup, leaves the program's active window as it was.
    if (!now || isPopup(now) || !isProgramWindow(now))
        return;
    if (now != m_window->windowHandle()) {
        m_previous = isOwnModal(now) ? Previous::OwnModal : Previous::OtherWindow;
        return;
    }
    const Previous previous = m_previous;
    m_previous = Previous::Self;
    if (previous == Previous::Self || previous == Previous::OwnModal)
        return;
    // Run once the activation is complete: a handler that opens a modal box from inside the
    // focus change would get a box that the window system never paints.
    QMetaObject::invokeMethod(
        this, [this] { m_onActivate(); }, Qt::QueuedConnection);
}

// A modal box opened by the window, or by a box of its own, and so on: every step up to the
// window is a modal box. A box of a dialog that the window opened without modality is that
// dialog's business, although its chain of owners passes through the dialog to the window; when
// the focus goes from it straight to the window (the dialog closed itself behind it), the window
// is coming back from another window.
bool ActivationWatch::isOwnModal(const QWindow* window) const {
    const QWindow* own = m_window->windowHandle();
    if (!own)
        return false;
    for (const QWindow* box = window; box && box->modality() != Qt::NonModal;
         box = box->transientParent()) {
        if (box->transientParent() == own)
            return true;
    }
    return false;
}
