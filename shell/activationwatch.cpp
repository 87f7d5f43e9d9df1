#include "shell/activationwatch.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

ActivationWatch::ActivationWatch(QWidget* window, std::function<void()> onActivate)
    : QObject(window), m_window(window), m_onActivate(std::move(onActivate)) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::focusMoved);
}

void ActivationWatch::focusMoved(QWindow* now) {
    if (!now)
        return; // the program lost the focus; the window that had it still counts as the last
    if (now != m_window->windowHandle()) {
        m_lastWasOwnModal = isOwnModal(now);
        return;
    }
    const bool backFromOwnModal = m_lastWasOwnModal;
    m_lastWasOwnModal = false;
    // Run once the activation is complete: a handler that opens a modal box from inside the
    // focus change would get a box that the window system never paints.
    if (!backFromOwnModal)
        QMetaObject::invokeMethod(
            this, [this] { m_onActivate(); }, Qt::QueuedConnection);
}

bool ActivationWatch::isOwnModal(const QWindow* window) const {
    return window->modality() != Qt::NonModal && m_window->windowHandle() &&
           window->transientParent() == m_window->windowHandle();
}
