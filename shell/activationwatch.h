#pragma once

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

// Calls back each time a window becomes the program's active window coming from another window
// of the program, but not when a modal box that this window itself opened closes: the box was the
// window's own business, not a return to it. Leaving the program and coming back does not count
// either: what matters is the program's window that was active before.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, std::function<void()> onActivate);

private:
    void focusMoved(QWindow* now);
    bool isOwnModal(const QWindow* window) const;

    QWidget* m_window;
    std::function<void()> m_onActivate;
    bool m_lastWasOwnModal = false; // of the program's window active before ours
};
