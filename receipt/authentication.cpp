/*
 * Builds the texts offered for authentication.
 */
#include "receipt/authentication.h"

#include "driver/statustext.h"

#include <QDateTime>

namespace authentication {

QString designText() {
    return QStringLiteral("Texto para autenticar - VELTRONA Eletronica Ltda.");
}

QString proposal(const QDateTime& now, const StatusText& receiptStatus) {
    // The parts take 8 + 10 + 3 + 21 = 42 characters, within the printer's limit of 48.
    return now.toString(QStringLiteral("HH:mm:ss")) + now.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral("   ") + receiptStatus.field(26, 21);
}

} // namespace authentication
