#include "shell/accessiblecombobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new AccessibleComboBox(static_cast<QWidget*>(object));
    return nullptr;
}

// The list under a drop-down list is what a screen reader reads the chosen entry from (its
// selected child), and the entry it announces as focused (its current child). Qt brings the list to
// the current entry only when it opens, so a choice made with the arrows on the closed list, an
// entry set by the program, or a popup left with Esc would leave the reader on an entry that is no
// longer the one on the screen.
class EntryFollower : public QObject {
public:
    static constexpr const char* Name = "accessibleEntryFollower";

    explicit EntryFollower(QComboBox* combo) : QObject(combo), m_combo(combo) {
        setObjectName(QLatin1String(Name));
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { follow(); });
        if (combo->view())
            combo->view()->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once the closing is over: the list takes its pick from the popup's current entry
        // after hiding it.
        if (event->type() == QEvent::Hide && watched == m_combo->view())
            QMetaObject::invokeMethod(
                this, [this] { follow(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void follow() {
        QAbstractItemView* view = m_combo->view();
        QItemSelectionModel* selection = view ? view->selectionModel() : nullptr;
        if (!selection || view->isVisible())
            return; // an open list is the operator's own
        const QModelIndex entry = m_combo->model()->index(
            m_combo->currentIndex(), m_combo->modelColumn(), m_combo->rootModelIndex());
        if (entry.isValid())
            selection->select(entry, QItemSelectionModel::ClearAndSelect);
        else
            selection->clearSelection();
        // The current entry of a list is the one that reports the focus. A closed list's entry
        // does not have the keyboard (the list itself, or another control, has it), so the list
        // keeps none while closed; its popup starts again on the chosen entry when it opens.
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    QComboBox* m_combo;
};

} // namespace

AccessibleComboBox::AccessibleComboBox(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::ComboBox) {
    // One per list: the interface is made once for each combo box and kept while it lives.
    if (!widget->findChild<QObject*>(QLatin1String(EntryFollower::Name),
                                     Qt::FindDirectChildrenOnly))
        new EntryFollower(comboBox());
}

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
