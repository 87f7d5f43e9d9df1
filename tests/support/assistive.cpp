#include "tests/support/assistive.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QStringList>

namespace {

bool act(QAbstractButton* button, const QString& action) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(button);
    if (!control || !control->actionInterface() ||
        !control->actionInterface()->actionNames().contains(action))
        return false;
    control->actionInterface()->doAction(action);
    return true;
}

} // namespace

bool toggleByReader(QAbstractButton* button) {
    return act(button, QAccessibleActionInterface::toggleAction());
}

bool pressByReader(QAbstractButton* button) {
    return act(button, QAccessibleActionInterface::pressAction());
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
