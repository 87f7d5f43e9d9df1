/*
 * Supplies the intervention script with its captions, log and number formatting, the split of the
 * running total over payment types, and the printer's status scans. The scans query one position
 * at a time, write into a shared Tables and call progress after each query. CountPayTypes leaves
 * its flags in the form paymentAmounts takes, so the count has to come before the split.
 */
#include "tools/scriptsteps.h"

#include "driver/paytypestatus.h"
#include "driver/printer.h"

#include <algorithm>

namespace script {

QStringList stepCaptions() {
    return {
        QStringLiteral("Acertar Data e Hora"),
        QStringLiteral("Programar cabeçalho"),
        QStringLiteral("Programar alíquotas"),
        QStringLiteral("Programar pagamentos"),
        QStringLiteral("Programar comprovantes NFs"),
        QStringLiteral("Leitura X"),
        QStringLiteral("Cupom fiscal completo"),
        QStringLiteral("Cancelamento de itens"),
        QStringLiteral("Cancelamento de cupom fiscal aberto"),
        QStringLiteral("Cancelamento de cupom fiscal fechado"),
        QStringLiteral("Descontos em item e em subtotal"),
        QStringLiteral("Acréscimo em subtotal"),
        QStringLiteral("Emitir todos comprovantes simples"),
        QStringLiteral("Emitir todos comprovantes vinculados"),
        QStringLiteral("Leitura X"),
        QStringLiteral("Redução Z"),
        QStringLiteral("Leitura X"),
        QStringLiteral("Leitura da Memória Fiscal"),
    };
}

// Text between apostrophes is literal in a Qt time format, so a t in there stays. A doubled
// apostrophe flips the flag twice and leaves it as it was.
QString withoutTimeZone(const QString& timeFormat) {
    QString format;
    bool quoted = false;
    for (const QChar c : timeFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            format += c;
    }
    // Zone fields come with a blank before or after them; collapse what is left.
    return format.simplified();
}

QString logLine(const QLocale& locale, const QTime& time, const QString& text) {
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat))) + text;
}

QString itemNumber(int item) {
    return QStringLiteral("%1").arg(item, 4, 10, QChar(u'0'));
}

QString position(int index) {
    return QStringLiteral("%1").arg(index, 2, 10, QChar(u'0'));
}

// Integer arithmetic keeps halves exact: 7 over 2 gives quotient 3 and doubled rest 2, equal to
// the count, and the odd 3 moves to 4; 5 over 2 stays at the even 2. For -7 the quotient is -3 and
// sign moves it to -4.
QString paymentAmount(int32_t runningTotal, int payTypeCount) {
    const int64_t total = runningTotal;
    int64_t quotient = total / payTypeCount;
    const int64_t twiceRest = 2 * (total % payTypeCount);
    // The rest has the sign of the total; compare its double with the count to round.
    const int64_t sign = total < 0 ? -1 : 1;
    const int64_t rest = twiceRest * sign;
    if (rest > payTypeCount || (rest == payTypeCount && quotient % 2 != 0))
        quotient += sign;
    return QString::number(quotient);
}

QStringList paymentAmounts(int32_t runningTotal, const std::array<bool, PayPositions>& active) {
    const int count = static_cast<int>(std::count(active.begin(), active.end(), true));
    if (count == 0)
        return {};
    const QString share = paymentAmount(runningTotal, count);
    // 100 over three types gives a share of 33 and leaves 34 for the last. With 2 over three the
    // share rounds up to 1, the rest is 0, and the last position gets 1 as well.
    const int64_t rest = int64_t{runningTotal} - share.toLongLong() * (count - 1);
    int last = PayPositions - 1;
    // Stops inside the array only because a count of 0 has already returned.
    while (!active[std::size_t(last)])
        --last;
    QStringList amounts;
    for (int k = 0; k < PayPositions; ++k)
        amounts << (k == last && rest > 0 ? QString::number(rest) : share);
    return amounts;
}

int CountPayTypes(Printer& printer, Tables& tables, const Progress& progress) {
    tables.PayTypeCount = 0;
    for (int i = 0; i < PayPositions; ++i) {
        const StatusText status = printer.ecfStatusPayTypes(i);
        tables.PayTypeActive[i] = !status.isError() && paymentstatus::decode(status).isActive();
        if (tables.PayTypeActive[i])
            ++tables.PayTypeCount;
        progress();
    }
    return tables.PayTypeCount;
}

int ScanDocsNFs(Printer& printer, Tables& tables, const Progress& progress) {
    // Only the counters start afresh; the strings stay. A position answering with an error may
    // thus still hold "S" without being counted, and DocLinked is rewritten only for active
    // positions.
    tables.ActiveDocCount = tables.SimpleDocCount = tables.LinkedDocCount = 0;
    for (int p = 0; p < DocPositions; ++p) {
        const StatusText status = printer.ecfStatusDocsNFs(p);
        if (!status.isError()) {
            tables.DocActive[p] = status.field(2, 1);
            if (tables.DocActive[p] == u"S") {
                ++tables.ActiveDocCount;
                tables.DocLinked[p] = status.field(27, 1);
                if (tables.DocLinked[p] == u"S")
                    ++tables.LinkedDocCount;
                else
                    ++tables.SimpleDocCount;
            }
            tables.DocLinkKind[p] = status.field(28, 2);
        }
        progress();
    }
    return tables.ActiveDocCount;
}

void ReadCOO(Printer& printer, Tables& tables) {
    const StatusText status = printer.ecfStatusCupom(1);
    tables.LastCOO = status.isError() ? QStringLiteral("000000") : status.field(6, 6);
}

} // namespace script
