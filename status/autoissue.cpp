/*
 * Reduces decoded table entries to short fixed-width texts, matches pending entries with document
 * types by comparing those texts, and words the progress and the result. No state is kept here:
 * the caller collects what pending and docLink return, hands the links to documentPosition, and
 * counts the outcome that closingLines reports. Letters N fill the place of values that don't
 * count.
 */
#include "status/autoissue.h"

namespace autoissue {

namespace {

const QString Blanks23(23, u' ');

} // namespace

// An operation of 13 zeros, "1234", a separator and "56" gives 13 zeros and "123456": indexes 0-16
// and 18-19, so the number reads in cents.
Pending pending(const vincstatus::VincStatus& v) {
    if (!v.isPending())
        return {QString(6, u'N'), QString(15, u'N'), QString(2, u'N')};
    // The separator between the whole part and the cents is left out.
    return {v.coo, v.operation.left(17) + v.operation.mid(18, 2), v.payment};
}

DocLink docLink(int position, const nfstatus::NfStatus& doc) {
    if (doc.active == u"N" || doc.linked == u"N")
        return {QString(2, u'N'), QString(2, u'N')};
    // Padded to two digits with zeros, so position 5 becomes "05".
    return {QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0')), doc.linkKind};
}

// Call it for pending entries: the payment "NN" of another entry would equal that of an unlinked
// type and give "NN" as the position.
std::optional<QString> documentPosition(const QString& payment, const std::vector<DocLink>& links) {
    for (const DocLink& link : links)
        if (link.payment == payment)
            return link.position;
    return std::nullopt;
}

QStringList searchStartLines() {
    return {QString::fromUtf8("Emissão automática de pendências"), Blanks23,
            QStringLiteral("Pesquisando por comprovantes pendentes..."), Blanks23};
}

QStringList stepDoneLines() {
    return {QString::fromUtf8("Concluído com sucesso! Aguarde o próximo passo..."), Blanks23};
}

QStringList correlationStartLines() {
    return {QString::fromUtf8("Correlacionando com tabela de comprovantes não fiscais..."),
            Blanks23};
}

QStringList printingStartLines() {
    return {QStringLiteral("Emitindo os comprovantes pendentes..."), Blanks23};
}

QString receiptLine(int count) {
    return QStringLiteral("Cupom (%1) emitido pelo CALVORA").arg(count);
}

QString makerLine() {
    return QStringLiteral("****   Desenvolvido por VELTRONA   ****");
}

QString skippedLine(int entry, const Pending& vinc) {
    // The two texts go into one arg call, so a percent sign in the first is not taken for a place
    // marker.
    return QString::fromUtf8("Pendência %1 (COO %2) não emitida: nenhum comprovante não fiscal "
                             "vinculado à forma de pagamento %3")
        .arg(entry)
        .arg(vinc.coo, vinc.payment);
}

QStringList closingLines(const Outcome& o) {
    // Tested first, because a run that fails at its first receipt also has both counts at 0 and
    // would read as nothing found pending.
    if (o.interrupted) {
        return {QString::fromUtf8("Emissão interrompida por erro."),
                o.issued == 0
                    ? QString::fromUtf8("Nenhum comprovante foi emitido antes do erro.")
                    : QStringLiteral("Foram emitidos %1 comprovantes antes do erro").arg(o.issued)};
    }
    if (o.issued == 0 && o.skipped == 0)
        return {QString::fromUtf8("Não foi emitido nenhum comprovante pendente."),
                QStringLiteral("CAUSA: Nada foram encontrados comprovantes vinculados pendentes")};
    if (o.issued == 0)
        return {QString::fromUtf8("Não foi emitido nenhum comprovante pendente."),
                QString::fromUtf8("CAUSA: Nenhum comprovante não fiscal está vinculado às formas "
                                  "de pagamento das pendências")};
    QStringList lines = {QString::fromUtf8("Operação concluída."),
                         QStringLiteral("Foram emitidos %1 comprovantes").arg(o.issued)};
    if (o.skipped == 0)
        lines << QString::fromUtf8("Todas as pendências foram eliminadas com sucesso");
    else
        lines << QString::fromUtf8("Ficaram %1 pendências sem comprovante não fiscal vinculado")
                     .arg(o.skipped);
    return lines;
}

} // namespace autoissue
