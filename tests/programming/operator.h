#pragma once

#include "tests/support/operatorinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

// The operator's hands on the programming dialogs: typing into boxes and grid cells, and picking
// from a list through its popup.
namespace operatorHands {

// Types the text key by key; letters outside ASCII come as the key events of a Brazilian
// keyboard would bring them (their text, no key code of their own).
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(widget, char(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        }
    }
}

// Clicks into the box, selects what it holds and types over it (an empty text just erases).
inline void typeInto(QLineEdit* edit, const QString& text) {
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

// Opens the list's popup with a click and walks to the item with the arrow keys.
inline void pick(QComboBox* box, const QString& item) {
    ASSERT_TRUE(box);
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* popup = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    QTest::keyClick(popup, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->window()->isVisible(); }));
    ASSERT_EQ(box->currentText(), item);
}

// Walks a closed list to the item with the keyboard, as the operator does with the list focused.
inline void chooseWithKeys(QComboBox* box, const QString& item) {
    ASSERT_TRUE(box);
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    ASSERT_NO_FATAL_FAILURE(tabTo(box));
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), item);
}

// Clicks the cell, opens its editor with F2, types over its text and confirms with Enter.
inline void typeInCell(QTableWidget* grid, int row, int column, const QString& text) {
    ASSERT_TRUE(grid);
    QTableWidgetItem* item = grid->item(row, column);
    ASSERT_TRUE(item);
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    ASSERT_EQ(grid->currentItem(), item);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no cell editor";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes the text over once the key is handled (a queued commit), and the editor
    // closes.
    QPointer<QLineEdit> open(editor);
    ASSERT_TRUE(QTest::qWaitFor([&open] { return !open || !open->isVisible(); }));
    ASSERT_EQ(item->text(), text);
}

} // namespace operatorHands
