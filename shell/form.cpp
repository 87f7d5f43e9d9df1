#include "shell/form.h"

#include "shell/activationwatch.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

Form::Form(QWidget* parent) : QDialog(parent) {
    new ActivationWatch(this, [this] { FormActivate(); });
}

void Form::present() {
    show();
    raise();
    activateWindow();
}

void Form::setFixedBorder(bool minimiseBox) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setFixedSize(sizeHint().expandedTo(size()));
}

namespace {

// Ends a local event loop when the watched widget is hidden (not when it is only minimised).
class HideWatch : public QObject {
public:
    HideWatch(QWidget* widget, QEventLoop& loop) : m_widget(widget), m_loop(loop) {
        widget->installEventFilter(this);
    }
    ~HideWatch() override {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Hide && m_widget->isHidden())
            m_loop.quit();
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QEventLoop& m_loop;
};

} // namespace

void Form::presentAndWait() {
    present();
    if (isHidden())
        return;
    QEventLoop loop;
    HideWatch watch(this, loop);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}
