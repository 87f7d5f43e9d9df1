/*
 * Builds the texts of the payment-type table: the line of a position, the header, the opening
 * instructions and the export list.
 */
#include "status/paymentstatus.h"

#include "status/statustable.h"

namespace paymentstatus {

QString line(int position, const PaymentStatus& payment) {
    // The name comes before the link flag here, although the answer holds them the other way
    // round. The parts after the number take 69 characters in a complete answer.
    return statustable::positionNumber(position) + QString(4, u' ') + payment.active +
           QString(9, u' ') + payment.name + QString(6, u' ') + payment.linked + QString(8, u' ') +
           payment.amount;
}

QStringList headerLines() {
    // Spaced by hand to fit line(): "Nome" and the payment name both begin in column 18, so a
    // width changed there must be changed here too.
    return {QString::fromUtf8("     Ativo?      Nome                Tem vínculo?   Montante"),
            QString(3, u' ')};
}

QStringList initialLines() {
    return {QString(),
            QString::fromUtf8("Pressione \"Capturar STATUS\" para obter informações sobre "),
            QStringLiteral("as formas de pagamento programadas na impressora fiscal."),
            QString(),
            QStringLiteral("Ao final da pesquisa, pressione \"OK\" para sair da janela."),
            QString(),
            QString::fromUtf8("Para salvar em arquivo o conteúdo do status obtido, use o"),
            QString::fromUtf8("botão \"Salvar\"."),
            QString(),
            QString::fromUtf8("Durante a pesquisa, os botões ficarão desabilitados.")};
}

QString exportTitle() {
    return statustable::exportTitle(QString::fromUtf8("Relação de Formas de Pagamento"));
}

QStringList exportLines(const QStringList& display) {
    return statustable::exportLines(exportTitle(), display);
}

} // namespace paymentstatus
