/*
 * Cuts the status text of one rate position into fields, joins them into a table line, and
 * supplies the fixed texts for the display and the export.
 */
#include "status/ratestatus.h"

#include "status/statustable.h"

namespace ratestatus {

QString freeRate() {
    // Five characters, the same width as the rate that decode() takes from position 3.
    return QStringLiteral("  ,  ");
}

RateStatus decode(const StatusText& answer) {
    // The fields follow one another without a gap: 2, 3 to 7, 8 to 23 and 24 to 37. Their order
    // here decides which member gets which part.
    return {answer.field(2, 1), answer.field(3, 5), answer.field(8, 16), answer.field(24, 14)};
}

QString line(int position, const RateStatus& rate) {
    // The percent sign is added here and is not part of the rate field.
    return statustable::positionNumber(position) + QString(2, u' ') + rate.nature +
           QString(6, u' ') + rate.rate + u'%' + QString(2, u' ') + rate.amount + QString(2, u' ') +
           rate.tax;
}

QStringList headerLines() {
    return {QStringLiteral(" Legenda para o Tipo:  (T = ICMS ou S = ISSQN)  "), QString(19, u' '),
            QStringLiteral("    Tipo    Taxa         Montante        Imposto  ")};
}

QStringList initialLines() {
    return {QString(),
            QString(),
            QString::fromUtf8("Pressione \"Capturar STATUS\" para obter informações sobre "),
            QString::fromUtf8("as alíquotas programadas na impressora fiscal."),
            QString(),
            QString::fromUtf8("Durante a pesquisa, os botões ficarão desabilitados."),
            QString(),
            QString::fromUtf8("Ao final da pesquisa, pressione \"OK\" para sair da janela."),
            QString()};
}

QString exportTitle() {
    return statustable::exportTitle(QString::fromUtf8("Relação de Alíquotas"));
}

QStringList exportLines(const QStringList& display) {
    return statustable::exportLines(exportTitle(), display);
}

} // namespace ratestatus
