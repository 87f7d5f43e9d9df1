#include "shell/accessiblecombobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new AccessibleComboBox(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

AccessibleComboBox::AccessibleComboBox(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::ComboBox) {}

void AccessibleComboBox::install() {
    // The factory installed last is asked first, before Qt's own.
    QAccessible::installFactory(comboBoxFactory);
}

QComboBox* AccessibleComboBox::comboBox() const {
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return QAccessibleWidget::text(t); // the accessible name, or the buddy's text
    case QAccessible::Value:
        return comboBox()->isEditable() ? comboBox()->lineEdit()->text()
                                        : comboBox()->currentText();
    default:
        return QAccessibleWidget::text(t);
    }
}

// The drop-down list, and for an editable combo box its edit.
int AccessibleComboBox::childCount() const {
    return (comboBox()->view() ? 1 : 0) + (comboBox()->lineEdit() ? 1 : 0);
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    QAbstractItemView* view = comboBox()->view();
    if (view && index == 0)
        return QAccessible::queryAccessibleInterface(view);
    if (comboBox()->lineEdit() && index == (view ? 1 : 0))
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessible::State AccessibleComboBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = comboBox()->view() && comboBox()->view()->isVisible();
    state.editable = comboBox()->isEditable();
    return state;
}

QStringList AccessibleComboBox::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleComboBox::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (comboBox()->view() && comboBox()->view()->isVisible())
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
