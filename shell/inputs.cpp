#include "shell/inputs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool isInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}

QWidget* firstInput(QWidget* window) {
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        // The focus chain also runs through the window's own child windows; they are not ours.
        if (widget->window() != window || !isInput(widget))
            continue;
        if (widget->isVisibleTo(window) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return widget;
    }
    return nullptr;
}

void focusAsByTab(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

QString nameFromLabel(const QString& labelText) {
    QString name;
    for (qsizetype i = 0; i < labelText.size(); ++i) {
        if (labelText.at(i) == u'&' && i + 1 < labelText.size())
            ++i; // "&x" is x with its accelerator, "&&" a literal '&'
        name.append(labelText.at(i));
    }
    name = name.trimmed();
    while (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

void nameInputsFromBuddies(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* input = label->buddy();
        if (label->window() != window || !input || !input->accessibleName().isEmpty())
            continue;
        input->setAccessibleName(nameFromLabel(label->text()));
    }
}
