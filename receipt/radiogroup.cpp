/*
 * Gathers a group box's direct radio buttons into one button group, which the box owns and deletes
 * with itself.
 */
#include "receipt/radiogroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

QButtonGroup* radioGroup(QGroupBox* box) {
    auto* group = new QButtonGroup(box);
    group->setObjectName(box->objectName() + QStringLiteral("Buttons"));
    int id = 0;
    for (QRadioButton* button : box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        group->addButton(button, id++);
    return group;
}
