#include "tests/support/assistive.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <functional>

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

QStringList focusReported(QWidget* window) {
    QStringList focused;
    // A part that passes its focus on to its control (an editable list's edit) goes by that
    // control's name: it has the keyboard exactly when its control has it.
    auto nameOf = [](QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        while (widget && widget->focusProxy())
            widget = widget->focusProxy();
        return widget ? widget->objectName() : object ? object->objectName() : QString();
    };
    std::function<void(QAccessibleInterface*, const QString&)> walk =
        [&](QAccessibleInterface* node, const QString& owner) {
            // Parts without a name of their own (a list's entries, a combo box's list) go by
            // the named control they belong to.
            const QString own = nameOf(node->object());
            const QString name = own.isEmpty() ? owner + u'/' + node->text(QAccessible::Name) : own;
            if (node->state().focused && !focused.contains(name))
                focused << name;
            for (int i = 0; i < node->childCount(); ++i) {
                if (QAccessibleInterface* child = node->child(i))
                    walk(child, own.isEmpty() ? owner : name);
            }
        };
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        walk(root, QString());
    return focused;
}
