#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Calls back each time a window becomes the program's active window coming from another window
// of the program, but not when a modal box that this window itself opened closes: the box was the
// window's own business, not a return to it.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, std::function<void()> onActivate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ownModalIsActive() const;

    QWidget* m_window;
    std::function<void()> m_onActivate;
    bool m_returningFromOwnModal = false;
};
