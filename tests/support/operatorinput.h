#pragma once

class QComboBox;
class QLineEdit;
class QString;

// The operator's hands for widget tests: keys and clicks, never a property set in code, so that
// what a popup or an edit's limits do to the input is part of the test. Wrap calls in
// ASSERT_NO_FATAL_FAILURE.

// Opens the list's drop-down with F4, goes to the top with Home, moves down to the entry with the
// arrow key and takes it with Enter; the drop-down must open and close again.
void pickFromList(QComboBox* list, int index);

// Selects the whole text with Ctrl+A and types over it (an empty text deletes it).
void retype(QLineEdit* edit, const QString& text);
