#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

// The operator's hands on a status dialog: a click on a button, a field's text replaced by
// typing over it.
namespace operatorInput {

inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

inline void typeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

} // namespace operatorInput
