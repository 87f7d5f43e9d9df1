#include "tests/support/operatorinput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

void pickFromList(QComboBox* list, int index) {
    ASSERT_NE(list, nullptr);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, list->count());
    QAbstractItemView* view = list->view();
    QTest::keyClick(list, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); })) << "the list did not open";
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); })) << "the list did not close";
}

void retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}
