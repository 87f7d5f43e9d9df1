#pragma once

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

// Calls back each time a window becomes the program's active window coming from another window
// of the program (the main window or a dialog), and at its first activation. These do not count:
// - its own popups (a drop-down list, a context menu, a menu of the menu bar, a tooltip): they
//   are part of the window, not windows of the program;
// - a modal box that the window itself opened (or that such a box opened): the box was the
//   window's own business. A box opened by a dialog is the dialog's, not its parent window's;
// - a return from outside the program (the program had no active window, or the active window
//   was none of the program's widgets): what matters is the program's window active before.
// The main window and every dialog use this same rule.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, std::function<void()> onActivate);

private:
    // Where the program's active window was before, as seen from the watched window. Decided
    // when the focus arrives there: a box may be gone by the time the focus comes back.
    enum class Previous { Never, Self, OwnModal, OtherWindow };

    void focusMoved(QWindow* now);
    bool isOwnModal(const QWindow* window) const;

    QWidget* m_window;
    std::function<void()> m_onActivate;
    Previous m_previous = Previous::Never;
};
