/*
 * Holds the position table of the serial X reading and turns it into the list of fields the dialog
 * is built from. Two constant arrays describe the plain columns, while the tax-rate rows are
 * computed from a repeating pattern. build() joins the three blocks in text order, and fields()
 * keeps the result for the life of the program.
 */
#include "status/xseriallayout.h"

#include <QStringList>

namespace xserial {

namespace {

// An entry has no row of its own: addBlock() numbers rows by place in the array, so moving an
// entry moves it on screen.
struct Plain {
    const char* name;
    int position;
    int length;
    const char* label;
};

// The left column: the day's counters and the fiscal receipts' totalizers.
constexpr Plain Receipts[] = {
    {"nextReduction", 1, 4, "Próxima redução:"},
    {"openingDate", 5, 8, "Data da abertura:"},
    {"restartCount", 13, 4, "Contador reinício:"},
    {"firstFiscalNumber", 17, 6, "NSQFI:"},
    {"lastFiscalNumber", 23, 6, "NSQFF:"},
    {"cancelledFiscalCount", 29, 6, "CFCF:"},
    {"fiscalCancellations", 35, 21, "TFCF:"},
    {"fiscalDiscounts", 56, 21, "TFDF:"},
    {"fiscalSurcharges", 77, 21, "TFAF:"},
    {"fiscalNet", 98, 21, "TCF:"},
    {"substitutionTotal", 119, 18, "TFF:"},
    {"exemptTotal", 137, 18, "TFI:"},
    {"notTaxedTotal", 155, 18, "TFN:"},
};

// The right column: the non-fiscal receipts' counters and totalizers, and the two times.
constexpr Plain NonFiscal[] = {
    {"firstNonFiscalNumber", 583, 6, "NSQNFI:"},   {"lastNonFiscalNumber", 589, 6, "NSQNFF:"},
    {"cancelledNonFiscalCount", 595, 6, "CFCNF:"}, {"withdrawalTotal", 601, 18, "TSA:"},
    {"nonFiscalEntryTotal", 619, 18, "TEN:"},      {"depositTotal", 637, 18, "TSE:"},
    {"moneyReceiptTotal", 655, 18, "TRE:"},        {"nonFiscalCancellations", 673, 18, "TFCNF:"},
    {"nonFiscalDiscounts", 691, 18, "TFDNF:"},     {"nonFiscalSurcharges", 709, 18, "TFANF:"},
    {"receiptTime", 727, 9, "Tempo cupom:"},       {"totalTime", 736, 9, "Tempo total:"},
};

// Value, totalizer and tax amount of one rate row: the name's ending, offset in the row and
// length.
struct TaxPart {
    const char* name;
    int offset;
    int length;
};
// The lengths add up to TaxRowLength, 5 + 18 + 18 = 41. The tax amount of row 9 starts at 173 + 41
// * 9 + 23 = 565 and ends at 582, just before the non-fiscal block at 583.
constexpr TaxPart TaxParts[] = {{"Value", 0, 5}, {"Totalizer", 5, 18}, {"Tax", 23, 18}};

void addBlock(std::vector<Field>& all, Block block, const auto& plain) {
    int row = 0;
    for (const Plain& p : plain)
        all.push_back({QString::fromLatin1(p.name), block, row++, 0, p.position, p.length,
                       QString::fromUtf8(p.label)});
}

std::vector<Field> build() {
    std::vector<Field> all;
    addBlock(all, Block::Receipts, Receipts);
    for (int row = 0; row < TaxRows; ++row) {
        // The column is counted up alongside TaxParts, so that array must keep the order of the
        // TaxColumn enum.
        int column = Value;
        for (const TaxPart& part : TaxParts)
            all.push_back({taxRowName(row) + QLatin1String(part.name),
                           Block::TaxRates,
                           row,
                           column++,
                           TaxRowStart + TaxRowLength * row + part.offset,
                           part.length,
                           {}});
    }
    addBlock(all, Block::NonFiscal, NonFiscal);
    return all;
}

} // namespace

// Built on the first call; later calls return the same vector, so references to its entries stay
// valid.
const std::vector<Field>& fields() {
    static const std::vector<Field> all = build();
    return all;
}

QString taxRowLabel(int row) {
    return QStringLiteral("Alíquota %1:").arg(row, 2, 10, QLatin1Char('0'));
}

// The part's name is added to this, and the dialog adds "Edit": row 3 gives
// "taxRate03TotalizerEdit".
QString taxRowName(int row) {
    return QStringLiteral("taxRate%1").arg(row, 2, 10, QLatin1Char('0'));
}

QStringList taxColumnHeadings() {
    return {QStringLiteral("Valor:"), QStringLiteral("Totalizador desta alíquota:"),
            QStringLiteral("Montante do imposto:")};
}

// Same order as taxColumnHeadings(), because the dialog pairs the two lists by index.
QStringList taxColumnNames() {
    return {QStringLiteral("valueHeading"), QStringLiteral("totalizerHeading"),
            QStringLiteral("taxHeading")};
}

} // namespace xserial
