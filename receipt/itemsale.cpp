/*
 * Builds the texts of an item sale: the tax-rate list, its entries once the printer's status is
 * known, and the quantity and digit arguments.
 */
#include "receipt/itemsale.h"

#include "driver/statustext.h"

namespace itemsale {

QStringList taxRateEntries() {
    QStringList entries;
    for (int position = 0; position < TaxRatePositions; ++position)
        entries << QStringLiteral("Alíquota %1").arg(position);
    // These take indexes 16, 17 and 18; "Isento" must stay at Exempt.
    entries << QStringLiteral("Substituição tributária") << QStringLiteral("Isento")
            << QStringLiteral("Não incidente");
    return entries;
}

QString taxRateEntry(int position, const StatusText& status) {
    // A free position carries "  ,  " where the rate would be.
    const QString rate = status.field(3, 5);
    if (rate.trimmed().isEmpty()) // not a rate at all: the entry keeps its plain name
        return QStringLiteral("Alíquota %1").arg(position);
    QString description;
    if (rate.trimmed() == u',') {
        description = QStringLiteral("livre");
    } else {
        // With rate "17,00" and nature "T" at position 3 the entry becomes "Alíquota 3 - 17,00%
        // ICMS". An unknown nature is shown as it is, and a blank one leaves the rate alone.
        const QString nature = status.field(2, 1);
        QString kind = nature.trimmed();
        if (nature == u'T')
            kind = QStringLiteral("ICMS");
        else if (nature == u'S')
            kind = QStringLiteral("ISSQN");
        description = rate.trimmed() + u'%';
        if (!kind.isEmpty())
            description += u' ' + kind;
    }
    return QStringLiteral("Alíquota %1 - %2").arg(position).arg(description);
}

QString quantity(const QString& whole, const QString& fraction) {
    return whole + u',' + fraction;
}

QString digits(int choice) {
    switch (choice) {
    case 1:
        return QStringLiteral("3");
    case 2:
        return QStringLiteral("4");
    // Also covers -1, the id of a button group with nothing checked.
    default:
        return QStringLiteral("2");
    }
}

} // namespace itemsale
