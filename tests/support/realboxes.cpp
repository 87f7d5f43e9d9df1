/*
 * Polls for the active modal box with a repeating timer and presses one key in it, at most once
 * per object.
 */
#include "tests/support/realboxes.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kInterval = 5;       // ms
constexpr int kLongestWait = 5000; // ms, as QTest::qWaitFor

} // namespace

NextBox::NextBox(int key) : m_key(key) {
    m_timer.setInterval(kInterval);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { look(); });
    m_timer.start();
}

void NextBox::look() {
    // Looks are counted, not time: at 5 ms each, the 1001st gives up.
    if (++m_looks * kInterval > kLongestWait) {
        m_timer.stop();
        return;
    }
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !box->isVisible() || QGuiApplication::focusWindow() != box->windowHandle())
        return;
    // Stopped before the key, whose handling may open another box and run its event loop.
    m_timer.stop();
    m_kind = QString::fromLatin1(box->metaObject()->className());
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(m_key));
}
