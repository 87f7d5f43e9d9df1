/*
 * Opens exactly one box per error answer, chosen by whether the digits convert, so a number 0 is
 * reported too.
 */
#include "status/erroranswer.h"

#include "driver/conversion.h"
#include "shell/dialogs.h"

void reportErrorAnswer(Dialogs& dialogs, QWidget* parent, const StatusText& answer) {
    const QString digits = answer.errorDigits();
    if (const std::optional<int32_t> number = toInt32(digits))
        dialogs.errorReport(parent, *number);
    else
        dialogs.conversionError(parent, digits);
}
