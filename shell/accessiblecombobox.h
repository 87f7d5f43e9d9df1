#pragma once

#include <QAccessibleWidget>

class QComboBox;

// A combo box as assistive tools see it, named by its accessible name (which the form takes from
// the label beside it). Qt's own interface names a combo box on Linux by its current entry, so a
// screen reader would announce "Isento" where the operator reads "Alíquota:".
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QWidget* widget);

    // Makes every combo box of the program use this interface; installing twice is harmless.
    static void install();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* comboBox() const;
};
