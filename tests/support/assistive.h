#pragma once

#include <QString>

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
