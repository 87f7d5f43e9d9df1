/*
 * Reports the error answer that ended a table reading, in a message and in the table, and moves
 * the gauge of a reading that goes on.
 */
#include "status/tableerror.h"

#include "driver/conversion.h"
#include "shell/dialogs.h"
#include "status/statuslines.h"
#include "status/statustable.h"

#include <QProgressBar>

void showTableError(Dialogs& dialogs, QWidget* parent, StatusLines& lines,
                    const StatusText& answer) {
    const QString line = statustable::errorLine(answer);
    dialogs.message(parent, line);
    lines.add(line);
    const std::optional<int32_t> number = toInt32(answer.errorDigits());
    if (!number)
        dialogs.conversionError(parent, answer.errorDigits());
    else if (*number == statustable::kCommunicationFailure)
        lines.add(statustable::communicationFailureCauses());
    lines.repaint();
}

void advanceGauge(QProgressBar* gauge, int step) {
    // QProgressBar ignores a value beyond its range, so the sum is capped: 155 + 10 with a maximum
    // of 160 gives 160.
    gauge->setValue(std::min(gauge->value() + step, gauge->maximum()));
    gauge->repaint();
}
