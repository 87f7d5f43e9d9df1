#include "status/xseriallayout.h"

#include <QStringList>

namespace xserial {

namespace {

struct Plain {
    int position;
    int length;
    const char* label;
};

// Edit1 to Edit13.
constexpr Plain Receipts[] = {
    {1, 4, "Próxima redução:"}, {5, 8, "Data da abertura:"}, {13, 4, "Contador reinício:"},
    {17, 6, "NSQFI:"},          {23, 6, "NSQFF:"},           {29, 6, "CFCF:"},
    {35, 21, "TFCF:"},          {56, 21, "TFDF:"},           {77, 21, "TFAF:"},
    {98, 21, "TCF:"},           {119, 18, "TFF:"},           {137, 18, "TFI:"},
    {155, 18, "TFN:"},
};

// Edit44 to Edit55.
constexpr Plain NonFiscal[] = {
    {583, 6, "NSQNFI:"}, {589, 6, "NSQNFF:"}, {595, 6, "CFCNF:"},       {601, 18, "TSA:"},
    {619, 18, "TEN:"},   {637, 18, "TSE:"},   {655, 18, "TRE:"},        {673, 18, "TFCNF:"},
    {691, 18, "TFDNF:"}, {709, 18, "TFANF:"}, {727, 9, "Tempo cupom:"}, {736, 9, "Tempo total:"},
};

// Value, totalizer and tax amount of one rate row: offset in the row and length.
constexpr int TaxOffsets[3][2] = {{0, 5}, {5, 18}, {23, 18}};

std::vector<Field> build() {
    std::vector<Field> all;
    int edit = 1;
    for (const Plain& p : Receipts)
        all.push_back({edit++, p.position, p.length, QString::fromUtf8(p.label)});
    for (int row = 0; row < TaxRows; ++row)
        for (const auto& column : TaxOffsets)
            all.push_back({edit++, TaxRowStart + TaxRowLength * row + column[0], column[1], {}});
    for (const Plain& p : NonFiscal)
        all.push_back({edit++, p.position, p.length, QString::fromUtf8(p.label)});
    return all;
}

} // namespace

const std::vector<Field>& fields() {
    static const std::vector<Field> all = build();
    return all;
}

QString taxRowLabel(int row) {
    return QStringLiteral("Alíquota %1:").arg(row, 2, 10, QLatin1Char('0'));
}

QStringList taxColumnHeadings() {
    return {QStringLiteral("Valor:"), QStringLiteral("Totalizador desta alíquota:"),
            QStringLiteral("Montante do imposto:")};
}

} // namespace xserial
