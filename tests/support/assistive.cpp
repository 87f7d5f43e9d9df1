#include "tests/support/assistive.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QStringList>

bool toggleByReader(QAbstractButton* button) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(button);
    if (!control || !control->actionInterface())
        return false;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    if (!control->actionInterface()->actionNames().contains(toggle))
        return false;
    control->actionInterface()->doAction(toggle);
    return true;
}

QString selectedEntriesHeard(QWidget* list) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(list);
    if (!control || control->childCount() < 1 || !control->child(0))
        return QStringLiteral("<no list>");
    QAccessibleInterface* entries = control->child(0);
    QStringList heard;
    for (int i = 0; i < entries->childCount(); ++i) {
        QAccessibleInterface* entry = entries->child(i);
        if (entry && entry->state().selected)
            heard << entry->text(QAccessible::Name);
    }
    return heard.join(u'|');
}
