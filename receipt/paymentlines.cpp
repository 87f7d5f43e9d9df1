/*
 * Supplies the texts for payment positions, closing lines and the subtotal, without keeping any
 * state.
 */
#include "receipt/paymentlines.h"

#include "driver/statustext.h"

namespace paymentlines {

QStringList positionEntries() {
    QStringList entries;
    for (int index = 0; index < Positions; ++index)
        entries << QStringLiteral("Posição ") + position(index);
    return entries;
}

QString position(int index) {
    // Pads single digits only: 7 gives "07", 12 stays "12", and -1 gives "0-1".
    return index < 10 ? u'0' + QString::number(index) : QString::number(index);
}

QStringList closingLines(int choice) {
    const QString program = QStringLiteral("Cupom emitido pelo Calvora");
    const QString maker = QStringLiteral("** Software por VELTRONA Eletronica **");
    if (choice == 2)
        return {program, maker};
    if (choice == 1)
        return {maker};
    return {};
}

QString subtotal(const StatusText& receiptStatus) {
    // 21 characters from position 26 end at 46, since 26 + 21 - 1 = 46.
    return receiptStatus.field(26, 21);
}

} // namespace paymentlines
