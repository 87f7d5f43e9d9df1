#pragma once

#include <Qt>

class QLineEdit;
class QWidget;
class QString;

// The operator's hands for widget tests: keys and clicks, never a property set in code, so that
// what a popup or an edit's limits do to the input is part of the test. Wrap calls in
// ASSERT_NO_FATAL_FAILURE. Lists are picked from with `pickFromList` (tests/support/popups.h).

// Types the text key by key, accented letters included (QTest::keyClicks takes ASCII only).
void typeKeys(QWidget* widget, const QString& text);

// Selects the whole text with Ctrl+A and types over it (an empty text deletes it).
void retype(QLineEdit* edit, const QString& text);

// Presses a key where the keyboard is, on the program's focus widget, as a typist does without
// looking where the focus went. Fails when no widget has the focus.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types the text where the keyboard is, key by key.
void typeWhereFocused(const QString& text);

// Presses Tab where the keyboard is until the control has it, as an operator tabbing to it does.
// Fails when a whole round of the window's tab order passes without reaching it.
void tabTo(QWidget* control);
