#pragma once

#include <QString>

class QWidget;

// What the operator types or picks into: edits, spin boxes, combo boxes, lists, grids and check
// lists. Buttons, radio buttons and check boxes are not inputs: their captions name them.
bool isInput(const QWidget* widget);

// The first input of a window in its tab order that the operator can reach (shown, enabled,
// taking Tab), or nullptr.
QWidget* firstInput(QWidget* window);

// The control a window opens on: its first input in tab order, or, where a radio choice comes
// before every input, the choice's chosen item: the choice then decides what the inputs are for
// and what the window's OK does, so the keys go there first. Nullptr when there is neither.
QWidget* firstControl(QWidget* window);

// Gives the focus to a control as Tab would: its text selected, so that typing replaces it.
void focusAsByTab(QWidget* control);

// A label's text as a name: without its accelerator marks and the colon that ends it
// ("Al&íquota:" -> "Alíquota").
QString nameFromLabel(const QString& labelText);

// Names every input of the window for accessibility after the label that has it as its buddy,
// where the input has no name of its own.
void nameInputsFromBuddies(QWidget* window);
