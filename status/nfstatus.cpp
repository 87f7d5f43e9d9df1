/*
 * Cuts the status text of one position into fields and lays them out as fixed-width lines for two
 * tables. decode() fills an NfStatus, which documentLine() and totalizerLine() join with blanks;
 * both begin with positionPrefix(), so the columns line up for one-digit and two-digit positions.
 * The other functions supply the fixed texts around those lines and the list of lines for the
 * export.
 */
#include "status/nfstatus.h"

#include "status/statustable.h"

namespace nfstatus {

NfStatus decode(const StatusText& t) {
    // The values fill NfStatus in the order its members are declared, so the two lists must change
    // together. Each pair is a start position and a length: field(28, 2) covers 28 and 29, and the
    // next field begins at 30.
    return {t.field(2, 1),   t.field(3, 20),  t.field(23, 1),  t.field(24, 1), t.field(25, 1),
            t.field(26, 1),  t.field(27, 1),  t.field(28, 2),  t.field(30, 6), t.field(36, 6),
            t.field(42, 18), t.field(60, 18), t.field(78, 18), t.field(96, 18)};
}

QString positionPrefix(int position) {
    // One digit, the bracket and three blanks make five characters, and so do two digits, the
    // bracket and two blanks.
    return QString::number(position) + u')' + QString(position < 10 ? 3 : 2, u' ');
}

QString documentLine(int position, const NfStatus& doc) {
    const QString blank(1, u' ');
    // Nothing here pads the fields, so a short answer moves the later columns to the left. In a
    // complete one the title fills columns 11 to 30 and the four flags stand in columns 33, 35, 37
    // and 39.
    return positionPrefix(position) + doc.active + QString(4, u' ') + doc.title + QString(2, u' ') +
           doc.discount + blank + doc.surcharge + blank + doc.cancellation + blank +
           doc.paymentRequired + QString(6, u' ') + doc.linked + QString(7, u' ') + doc.linkKind +
           QString(2, u' ') + doc.count + blank + doc.cancelCount;
}

QString totalizerLine(int position, const NfStatus& doc) {
    const QString blank(1, u' ');
    return positionPrefix(position) + doc.sales + blank + doc.surcharges + blank + doc.discounts +
           blank + doc.cancellations;
}

QStringList documentHeaderLines() {
    return {QString::fromUtf8(
                "   Ativo?        Título         D A C P  Vinculado?  Pg   CNFs  Cancel   "),
            QString(23, u' ')};
}

QStringList totalizerHeaderLines() {
    return {QString::fromUtf8(
                "          Venda  NF         Acréscimos         Descontos        Cancelamentos "),
            QString(28, u' ')};
}

QStringList initialDocumentLines() {
    return {QString(),
            QString::fromUtf8("Pressione \"Capturar STATUS\" para obter informações sobre "),
            QString::fromUtf8("os comprovantes não fiscais programados na impressora fiscal."),
            QString(),
            QStringLiteral("Ao final da pesquisa, pressione \"OK\" para sair da janela."),
            QString(),
            QString::fromUtf8("Use o botão \"Salvar\" para salvar em arquivo o conteúdo das"),
            QString::fromUtf8("janelas de visualização."),
            QString(),
            QString::fromUtf8("Obs.: Durante a pesquisa, os botões ficarão desabilitados.")};
}

QStringList initialTotalizerLines() {
    return {
        QString(),
        QString::fromUtf8("Nesta área serão mostrados os seguintes totalizadores de cada um dos"),
        QString::fromUtf8("comprovantes não fiscais:"),
        QString(),
        QString::fromUtf8("- Montante das vendas não fiscais"),
        QString::fromUtf8("- Montante dos acréscimos"),
        QStringLiteral("- Montante dos descontos"),
        QStringLiteral("- Montante dos cancelamentos")};
}

QString exportTitle() {
    return statustable::exportTitle(QString::fromUtf8("Relação de Comprovantes não fiscais"));
}

QStringList exportLines(const QStringList& documents, const QStringList& totalizers) {
    const QString fourBlanks(4, u' ');
    return QStringList{exportTitle(), fourBlanks} + documents +
           QStringList{fourBlanks, QStringLiteral("TOTALIZADORES:"), fourBlanks} + totalizers;
}

} // namespace nfstatus
