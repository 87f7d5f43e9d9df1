#pragma once

#include "driver/statustext.h"

class Dialogs;
class QProgressBar;
class QWidget;
class StatusLines;

// How a table status dialog reports an error answer that stops its reading: the message
// "Ocorreu o erro de número " with the three characters, the same text as a line of the table,
// and the causes when the printer could not be reached. Digits that are no number show the
// conversion error box after the line.
void showTableError(Dialogs& dialogs, QWidget* parent, StatusLines& lines,
                    const StatusText& answer);

// Moves a gauge on by one position's step, stopping at its maximum.
void advanceGauge(QProgressBar* gauge, int step);
