#include "tests/support/operatorinput.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

void retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}
