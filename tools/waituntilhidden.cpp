/*
 * Turns showing a non-modal dialog into a blocking call, using a nested event loop that an event
 * filter or the dialog's destruction ends.
 */
#include "tools/waituntilhidden.h"

#include "shell/form.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace {

// Ends the loop when the watched dialog is hidden.
class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

} // namespace

bool showAndWaitUntilHidden(Form* form) {
    QPointer<Form> dialog(form);
    QEventLoop loop;
    HideWatch watch(loop);
    dialog->installEventFilter(&watch);
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog->present();
    // A dialog hidden during present() has already spent its quit on a loop not yet running, so
    // exec() would miss it.
    if (dialog->isVisible())
        loop.exec();
    if (!dialog)
        return false;
    dialog->removeEventFilter(&watch);
    return !dialog->isVisible();
}
