#pragma once

#include "driver/statustext.h"

class Dialogs;
class QWidget;

// Reports an error answer of a status function with the error report dialog, by the number at
// positions 7-9; digits that are no number show the conversion error box instead.
void reportErrorAnswer(Dialogs& dialogs, QWidget* parent, const StatusText& answer);
