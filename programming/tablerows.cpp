/*
 * Converts between printer status answers and the rows of the programming grids. In one direction
 * a status is decoded into cell texts, with a dash for positions not in use. In the other a row is
 * checked and becomes either the argument list for the printer or the reason why it is not sent.
 * Both directions share the dash, so a row shown as unused is skipped when it comes back
 * unchanged.
 */
#include "programming/tablerows.h"

#include "programming/ratetext.h"
#include "status/nfstatus.h"
#include "status/paymentstatus.h"
#include "status/ratestatus.h"

namespace programming {

namespace {

const QString Dash = QStringLiteral("-");

bool yesNo(const QString& cell) {
    return cell == u"S" || cell == u"N";
}

// A kind of link: a payment position 00 to 19, or 99 for the fiscal receipt.
bool linkKind(const QString& cell) {
    // Compares with ASCII digits only; a general digit test would also accept digits of other
    // scripts.
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (cell.size() != 2 || !digit(cell[0]) || !digit(cell[1]))
        return false;
    const int value = cell.toInt();
    // "07" and "19" pass, "20" and "98" do not, and "99" is the one value accepted above the
    // payment range.
    return value < 20 || value == 99;
}

} // namespace

QStringList rateCells(const StatusText& status) {
    const ratestatus::RateStatus rate = ratestatus::decode(status);
    if (rate.isFree())
        return {Dash, Dash};
    return {rate.rate, rate.nature};
}

QStringList payTypeCells(const StatusText& status) {
    const paymentstatus::PaymentStatus payment = paymentstatus::decode(status);
    if (payment.isInactive())
        return {Dash};
    return {payment.name};
}

QStringList docTypeCells(const StatusText& status) {
    const nfstatus::NfStatus doc = nfstatus::decode(status);
    if (doc.isFree())
        return QStringList(7, Dash);
    return {doc.title,           doc.discount, doc.surcharge, doc.cancellation,
            doc.paymentRequired, doc.linked,   doc.linkKind};
}

RowCheck rateRow(int position, const QString& value, const QString& nature) {
    // A default RowCheck has kind Skip, so an untouched row is left out without a message,
    // whatever its nature cell holds.
    if (value.isEmpty() || value == Dash)
        return {};
    // Tested before the value is converted, so a row with both cells wrong is refused for its
    // nature first. A zero rate needs a nature as well.
    if (nature != u"T" && nature != u"S")
        return {RowCheck::Refuse,
                {},
                QStringLiteral("Você precisa especificar a natureza das alíquotas (ICMS ou "
                               "Serviço), mesmo daquelas que você queira remover.")};
    const std::optional<int32_t> hundredths = rateHundredths(value);
    // The typed text travels in the problem field, so the caller can name what could not be
    // converted.
    if (!hundredths)
        return {RowCheck::NotANumber, {}, value};
    // "99,99" becomes 9999 and passes; "100" becomes 10000 and is refused.
    if (*hundredths < 0 || *hundredths > 9999)
        return {RowCheck::Refuse,
                {},
                QStringLiteral("A impressora não suporta alíquotas que não estejam entre 0% e "
                               "99,99%")};
    // "17,30" at position 3 with nature T gives the arguments "3", "T", "1730"; "0" gives four
    // blanks as the last one.
    return {RowCheck::Send,
            {QString::number(position), nature,
             *hundredths == 0 ? FreeRate : rateArgument(*hundredths)},
            {}};
}

RowCheck docTypeRow(int position, const QStringList& cells) {
    // QStringList::value returns an empty string for an index beyond the end, so a short list is
    // handled like one with empty cells.
    const QString description = cells.value(0);
    if (description.isEmpty() || description == Dash)
        return {};
    const QString flagNames[] = {QStringLiteral("DESCONTO"), QStringLiteral("ACRÉSCIMO"),
                                 QStringLiteral("CANCELAMENTO"),
                                 QStringLiteral("PAGAMENTO OBRIGATÓRIO")};
    // Cell 0 is the description, so flag i sits in cell i + 1. The first wrong flag ends the
    // check, and only that one is named.
    for (int i = 0; i < 4; ++i) {
        if (!yesNo(cells.value(i + 1)))
            return {RowCheck::Refuse,
                    {},
                    QStringLiteral("O parâmetro de %1 está incorreto.").arg(flagNames[i])};
    }
    QString link = cells.value(6);
    // An empty cell means no link and is replaced before the check, which accepts only two-digit
    // texts.
    if (link.isEmpty())
        link = QStringLiteral("00");
    if (!linkKind(link))
        return {RowCheck::Refuse,
                {},
                QStringLiteral("O parâmetro de ESPÉCIE DE VÍNCULO está incorreto.")};
    return {RowCheck::Send,
            {QString::number(position), description, cells.value(1), cells.value(2), cells.value(3),
             cells.value(4), cells.value(5), link},
            {}};
}

} // namespace programming
