/*
 * Finds where the keyboard should start in a window, moves the focus there and gives inputs their
 * accessible names. firstInput() and firstControl() walk the window's focus chain and share the
 * same test of what Tab can reach; firstControl() also stops at a radio choice. Naming works apart
 * from the chain, from the labels and their buddies.
 */
#include "shell/inputs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

bool isInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}

namespace {

// The operator can reach the control with Tab: shown, enabled and taking Tab. (The focus chain
// also runs through the window's own child windows; they are not the window's.)
bool reachable(const QWidget* control, const QWidget* window) {
    // isVisibleTo() ignores whether the window itself is shown, so the test also works before the
    // first showing. TabFocus is one bit of the policy: StrongFocus contains it, ClickFocus does
    // not.
    return control->window() == window && control->isVisibleTo(window) && control->isEnabled() &&
           (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The item of a radio choice that Tab brings the focus to: the chosen one.
QWidget* chosenItem(QRadioButton* item, const QWidget* window) {
    QList<QAbstractButton*> items;
    // An explicit group takes precedence over the parent, because its buttons may have different
    // parents; without one, auto-exclusive radio buttons exclude each other among siblings.
    if (item->group()) {
        items = item->group()->buttons();
    } else if (item->autoExclusive() && item->parentWidget()) {
        for (QRadioButton* sibling :
             item->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (sibling->autoExclusive())
                items << sibling;
        }
    }
    for (QAbstractButton* candidate : items) {
        if (candidate->isChecked() && reachable(candidate, window))
            return candidate;
    }
    // Nothing is checked, or the checked item cannot be reached: the item found in the chain
    // serves instead.
    return item;
}

} // namespace

QWidget* firstInput(QWidget* window) {
    // The focus chain is a ring, so coming back to the window means that every widget was seen.
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (isInput(widget) && reachable(widget, window))
            return widget;
    }
    return nullptr;
}

QWidget* firstControl(QWidget* window) {
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (!reachable(widget, window))
            continue;
        if (isInput(widget))
            return widget;
        // With the tab order radio A, radio B (checked), edit, the walk stops at A and returns B;
        // with the edit first it returns the edit.
        if (auto* item = qobject_cast<QRadioButton*>(widget))
            return chosenItem(item, window);
    }
    return nullptr;
}

void focusAsByTab(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    // Selected explicitly, because setFocus() on a control that already has the focus brings no
    // new focus event to do it. A combo box that is not editable has no line edit and is left
    // alone.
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
    // Trimmed before and after the colons: "Valor : " becomes "Valor :", then "Valor " and finally
    // "Valor".
    name = name.trimmed();
    while (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

void nameInputsFromBuddies(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* input = label->buddy();
        // The search also descends into child windows, whose labels are skipped here. When two
        // labels share a buddy, the first one with a non-empty name wins.
        if (label->window() != window || !input || !input->accessibleName().isEmpty())
            continue;
        input->setAccessibleName(nameFromLabel(label->text()));
    }
}
