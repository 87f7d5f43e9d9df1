/*
 * Cuts a status answer into a VincStatus and lays it out as one fixed-width line under a matching
 * header, with the instructions and the export text alongside. Nothing is kept between calls.
 */
#include "status/vincstatus.h"

#include "status/statustable.h"

namespace vincstatus {

// The slices adjoin: 1, 2-3, 4-23, 24-43, 44-49, 50-51, 52-57. They fill the struct by position,
// so their order must follow its member order.
VincStatus decode(const StatusText& t) {
    return {t.field(1, 1),  t.field(2, 2),  t.field(4, 20), t.field(24, 20),
            t.field(44, 6), t.field(50, 2), t.field(52, 6)};
}

QString headerLine() {
    return QString::fromUtf8("   Pendente?  Pg     Valor Operação       Valor  Transação     COO "
                             "   Pe  COOemt");
}

// Entry 3 takes "3)" and five blanks, entry 12 "12)" and four: seven characters either way. With
// full fields the line is 80 long, and payment falls in columns 15-16, under "Pg".
QString displayLine(int entry, const VincStatus& v) {
    const QString gap(2, u' ');
    return QString::number(entry) + u')' + QString(entry < 10 ? 5 : 4, u' ') + v.flag +
           QString(6, u' ') + v.payment + gap + v.operation + gap + v.transaction + gap + v.coo +
           gap + v.pe + gap + v.issuedCoo;
}

QStringList initialLines() {
    return {QString(),
            QString::fromUtf8("Para obter uma relação dos comprovantes não fiscais vinculados que"),
            QStringLiteral("encontram-se pendentes na impressora, use o botão \"Obter STATUS\""),
            QString(),
            QString::fromUtf8("Para salvar estas informações em arquivo, use o botão \"Salvar\""),
            QString(),
            QString::fromUtf8("Use o botão \"OK\" para sair desta janela."),
            QString(),
            QString::fromUtf8("Obs.: Durante a pesquisa, os botões ficarão desabilitados.")};
}

QStringList exportLines(const QStringList& display) {
    return statustable::exportLines(
        statustable::exportTitle(QString::fromUtf8("Relação de Comprovantes vinculados pendentes")),
        display);
}

} // namespace vincstatus
