/*
 * Drives widgets through synthetic key events, so that text reaches an edit one key at a time.
 * Where no target widget is passed, the keys go to the application's focus widget, so a window
 * must already hold the focus.
 */
#include "tests/support/operatorinput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

void typeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            // An accented letter comes from the keyboard layout as a key with its text.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the selected text, but an empty text sends no key at all, so the selection
    // needs its own Delete.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        typeKeys(edit, text);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
    QTest::keyClick(focus, key, modifiers);
}

void typeWhereFocused(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
    typeKeys(focus, text);
}

void tabTo(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr) << "no widget has the keyboard";
    // No key is pressed when the control already has the focus. Coming back to `start` means a
    // full round; the limit of 500 ends a cycle that never returns there.
    for (int presses = 0; QApplication::focusWidget() != control; ++presses) {
        ASSERT_LT(presses, 500) << "Tab never reached " << control->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "Tab took the keyboard away";
        ASSERT_NE(QApplication::focusWidget(), start)
            << "a round of Tab did not reach " << control->objectName().toStdString();
    }
}
