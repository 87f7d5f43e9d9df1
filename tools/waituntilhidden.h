#pragma once

class Form;

// Shows the dialog without modality and lets the program's events run, in a local event loop,
// until the operator hides it. Returns false when the wait ended any other way: the dialog was
// destroyed, or the program is closing and every event loop is being left.
bool showAndWaitUntilHidden(Form* form);
