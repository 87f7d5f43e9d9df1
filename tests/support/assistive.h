#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

// What a screen reader does and hears, through the accessibility interface of the controls.

// The reader's Toggle action on a check box or radio button (it clicks nothing). False when the
// control offers no such action.
bool toggleByReader(QAbstractButton* button);

// The reader's Press action on a button. False when the control offers no such action.
bool pressByReader(QAbstractButton* button);

// The entries of a drop-down list's list that the reader finds selected, joined by "|".
QString selectedEntriesHeard(QWidget* list);

// What reports the focus in the window's accessibility tree, as a reader walking the tree finds
// it, each once: a control by its object name (with the parts that pass their focus on to it), an
// entry of a list or table by its list's object name and its own text ("paymentTypeList/Posição
// 00").
QStringList focusReported(QWidget* window);
