#include "activationwatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ActivationWatch::ActivationWatch(QWidget* window, std::function<void()> onActivate)
    : QObject(window), m_window(window), m_onActivate(std::move(onActivate))
{
    window->installEventFilter(this);
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowDeactivate) {
            m_returningFromOwnModal = ownModalIsActive();
        } else if (event->type() == QEvent::WindowActivate) {
            if (m_returningFromOwnModal)
                m_returningFromOwnModal = false;
            else
                m_onActivate();
        }
    }
    return QObject::eventFilter(watched, event);
}

// A modal box goes on Qt's modal stack as it is shown, before the activation moves to it, so at
// deactivation time the active modal widget tells who took the focus away.
bool ActivationWatch::ownModalIsActive() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = modal ? modal->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == m_window)
            return true;
    }
    return false;
}
