#pragma once

#include <QWidget>

// Brings the window to the front as the operator's click would, and waits until it holds the
// program's focus and its activation handler has run.
bool activate(QWidget* window);

// Waits until the window holds the program's focus and its activation handler has run. (A dialog
// of an active window counts as active for QWidget at once, so the focus window is what tells.)
bool waitForActivation(QWidget* window);
