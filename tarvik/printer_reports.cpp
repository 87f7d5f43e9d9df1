// The fiscal reports: X reading, Z reduction into the fiscal memory, the management reports of
// the cashier's shift, the serial X reading and the fiscal memory reading.
#include "tarvik/printer.h"

#include "tarvik/clock.h"
#include "tarvik/errors.h"
#include "tarvik/files.h"
#include "tarvik/text.h"

#include <unistd.h>

namespace tarvik {

namespace {

// Turns the accumulated totals in st_ into printed reports, a serial record and entries of the
// fiscal memory. The X reading and the management X print totals and leave them standing, while
// the two reductions print first and clear afterwards, each its own set: the day's figures or the
// shift's. The Z reduction also appends a record to st_.fiscalMemory, which is what the fiscal
// memory reading later selects from by date or by number. Printed reports pass their gate before
// they take a COO, so a refused one uses up no number.
std::string rateLabel(char nature, int rate) {
    return std::string(1, nature) + rateText(rate) + "%";
}

} // namespace

int64_t Printer::taxOf(int position) const {
    // Taxes are figured on the rate's accumulated amount, rounding half a cent up.
    const TaxRate& r = st_.rates[position];
    // The rate is in hundredths of a percent, hence the division by 10000. An amount of 25 at rate
    // 1800 gives 45000, plus 5000 is 50000, so the tax is 5 where the exact figure is 4.5.
    return r.programmed ? (r.amount * r.rate + 5000) / 10000 : 0;
}

std::string Printer::encodedGrandTotal() const {
    // The symbols stand for the digits 1 to 9 and then 0, in that order.
    std::string out;
    for (char c : std::to_string(st_.grandTotal)) {
        // A total of 1070 picks the symbols at indexes 0, 9, 6 and 9. This needs a full table of
        // ten symbols and a total without a minus sign; printTotals calls it only when a table has
        // been programmed.
        out += st_.gtEncoding[static_cast<std::size_t>(c == '0' ? 9 : c - '1')];
    }
    return out;
}

void Printer::printTotals(bool management) {
    const DayTotals& d = st_.day;
    // The management form uses only the shift's figures and returns before the fiscal ones. The
    // shift runs from one management reduction to the next, so its amounts may span several days
    // or part of one.
    if (management) {
        roll_.leftRight("PERIODO DESDE",
                        dateText(st_.shiftStartedAt) + " " + timeText(st_.shiftStartedAt));
        roll_.rule('-');
        roll_.print("MEIOS DE PAGAMENTO DO PERIODO");
        for (const PayType& p : st_.payTypes) {
            if (p.active) {
                roll_.leftRight(p.name, money(p.shiftAmount));
            }
        }
        roll_.leftRight("TROCO", money(st_.shiftChange));
        roll_.leftRight("REDUCOES GERENCIAIS", zeroPadded(st_.managementReductions, 4));
        return;
    }
    // An X reading shows the reductions already made; reducaoZ raises this counter before calling
    // here, so a Z shows its own number.
    roll_.leftRight("CONTADOR DE REDUCOES (CRZ)", zeroPadded(st_.reductions, 4));
    roll_.leftRight("CONTADOR DE REINICIO (CRO)", zeroPadded(st_.restarts, 4));
    roll_.leftRight("MOVIMENTO DO DIA", d.open ? dayText(d.day) : dateText(now()));
    roll_.rule('-');
    // With a starting total of 42000 and a grand total of 50000 the gross is 8000. With no day
    // open the gross is 0 and the initial and final totals printed below are equal.
    const int64_t gross = d.open ? st_.grandTotal - d.gtAtStart : 0;
    roll_.leftRight("GT INICIAL", money(d.open ? d.gtAtStart : st_.grandTotal));
    roll_.leftRight("GT FINAL", money(st_.grandTotal));
    if (!st_.gtEncoding.empty()) {
        roll_.leftRight("GT CODIFICADO", encodedGrandTotal());
    }
    roll_.leftRight("VENDA BRUTA", money(gross));
    roll_.leftRight("CANCELAMENTOS", money(d.cancellations));
    roll_.leftRight("DESCONTOS", money(d.discounts));
    roll_.leftRight("ACRESCIMOS", money(d.surcharges));
    roll_.leftRight("VENDA LIQUIDA", money(d.net));
    roll_.rule('-');
    roll_.print("ALIQUOTA        BASE DE CALCULO        IMPOSTO");
    for (int i = 0; i < kTaxPositions; ++i) {
        const TaxRate& r = st_.rates[i];
        if (r.programmed) {
            roll_.leftRight(zeroPadded(i, 2) + " " + rateLabel(r.nature, r.rate),
                            money(r.amount) + "  " + fitRight(money(taxOf(i)), 12));
        }
    }
    roll_.leftRight("SUBSTITUICAO TRIBUTARIA (F)", money(d.substitution));
    roll_.leftRight("ISENTO (I)", money(d.exempt));
    roll_.leftRight("NAO INCIDENTE (N)", money(d.notTaxed));
    roll_.rule('-');
    roll_.print("MEIOS DE PAGAMENTO");
    for (const PayType& p : st_.payTypes) {
        if (p.active) {
            roll_.leftRight(p.name, money(p.amount));
        }
    }
    roll_.leftRight("TROCO", money(d.change));
    roll_.rule('-');
    roll_.print("COMPROVANTES NAO FISCAIS");
    for (const DocType& t : st_.docTypes) {
        if (t.active) {
            roll_.leftRight(t.title + " (" + zeroPadded(t.count, 4) + ")", money(t.sales));
        }
    }
    roll_.leftRight("CANCELAMENTOS NAO FISCAIS", money(d.nonFiscalCancellations));
}

int Printer::leituraX(const std::string& operatorName) {
    if (const int refused = reportGate()) {
        return refused;
    }
    ++st_.coo;
    printHeader(0);
    roll_.centre("LEITURA X");
    printTotals(false);
    printFooter(operatorName);
    return err::Ok;
}

int Printer::reducaoZ(const std::string& operatorName) {
    if (const int refused = reportGate()) {
        return refused;
    }
    // The last reduction left today's date here if it closed today's movement, so a second Z on
    // the same day is refused.
    if (st_.zBlockedDay == today()) {
        return err::CloseDone;
    }
    // Linked receipts still owed hold back the close of today's movement. Once the day is over
    // they cannot be issued any more (no document begins while the day waits for its Z), so
    // the reduction of an earlier day goes ahead and they lapse with it.
    const bool earlierDay = st_.day.open && st_.day.day < today();
    int lapsed = 0;
    for (const PendingLink& link : st_.links) {
        if (link.used && link.pending) {
            if (!earlierDay) {
                return err::LinkedPending;
            }
            ++lapsed;
        }
    }
    // Memory space is checked before the COO or any total changes, so a full memory leaves the day
    // intact.
    if (static_cast<int>(st_.fiscalMemory.size()) >= capacity_) {
        return err::TooManyReductions;
    }
    // This is a reference, not a copy: everything needed from the day must be read before st_.day
    // is reset further down.
    const DayTotals& d = st_.day;
    ++st_.coo;
    ReductionRecord z;
    z.number = st_.reductions + 1;
    z.day = d.open ? d.day : today();
    z.takenAt = now();
    z.coo = st_.coo;
    z.restarts = st_.restarts;
    z.grandTotal = st_.grandTotal;
    // Worked out as in printTotals, so the stored record and the printed Z agree.
    z.gross = d.open ? st_.grandTotal - d.gtAtStart : 0;
    z.net = d.net;
    z.cancellations = d.cancellations;
    z.discounts = d.discounts;
    z.surcharges = d.surcharges;
    z.substitution = d.substitution;
    z.exempt = d.exempt;
    z.notTaxed = d.notTaxed;
    for (int i = 0; i < kTaxPositions; ++i) {
        const TaxRate& r = st_.rates[i];
        // A free position is stored as rate 0 with a blank nature, and leitMemFisc leaves it out
        // when its amount is 0 too.
        z.rates[i] = r.programmed ? r.rate : 0;
        z.natures[i] = r.programmed ? r.nature : ' ';
        z.amounts[i] = r.amount;
        // The tax is stored as a figure because the amounts it comes from are cleared below, and
        // the position's rate may be programmed anew later.
        z.taxes[i] = taxOf(i);
    }

    printHeader(0);
    roll_.centre("REDUCAO Z");
    // The counter must rise before the totals are printed, and the amounts may be cleared only
    // after.
    st_.reductions = z.number;
    printTotals(false);
    if (lapsed > 0) {
        roll_.leftRight("VINCULADOS NAO EMITIDOS", zeroPadded(lapsed, 2));
    }
    printFooter(operatorName);

    st_.fiscalMemory.push_back(z);
    // Only the accumulated amounts go; the programmed rates and natures carry over to the next
    // day.
    for (TaxRate& r : st_.rates) {
        r.amount = 0;
    }
    // shiftAmount is left alone, since the cashier's shift is closed by rzGerencial and not by the
    // Z.
    for (PayType& p : st_.payTypes) {
        p.amount = 0;
    }
    // Clearing these also lets progNFComprov change the type again, as it refuses while the count,
    // sales or cancellations are not zero.
    for (DocType& t : st_.docTypes) {
        t.count = t.cancelCount = 0;
        t.sales = t.surcharges = t.discounts = t.cancellations = 0;
    }
    for (PendingLink& link : st_.links) {
        link = PendingLink{};
    }
    // The grand total is not part of the day and keeps growing across reductions.
    st_.day = DayTotals{};
    st_.last = LastDocument{};
    // No document has the number -1, so the next authentication starts a fresh count.
    st_.authDocumentCoo = -1;
    st_.authCount = 0;
    // A reduction of today's movement closes today; one of an earlier day lets today begin.
    st_.zBlockedDay = z.day == today() ? today() : -1;
    return err::Ok;
}

int Printer::lxGerencial(const std::string& operatorName) {
    if (const int refused = reportGate()) {
        return refused;
    }
    ++st_.coo;
    printHeader(0);
    roll_.centre("LEITURA X GERENCIAL");
    printTotals(true);
    printFooter(operatorName);
    return err::Ok;
}

int Printer::rzGerencial(const std::string& operatorName) {
    if (const int refused = reportGate()) {
        return refused;
    }
    ++st_.coo;
    // Raised before printing, so the report carries its own number.
    ++st_.managementReductions;
    printHeader(0);
    roll_.centre("REDUCAO Z GERENCIAL");
    printTotals(true);
    printFooter(operatorName);
    // The amounts are cleared once they are on paper. The day's own p.amount stays, because the
    // next Z still needs it.
    for (PayType& p : st_.payTypes) {
        p.shiftAmount = 0;
    }
    st_.shiftChange = 0;
    st_.shiftStartedAt = now();
    return err::Ok;
}

// Joins the fields with no separators, so their order and widths are the format and a reader finds
// each one by its offset. When each field fills its stated width the whole comes to 744
// characters; adding or resizing one shifts all that follow it.
std::string Printer::leituraXSerial() const {
    const DayTotals& d = st_.day;
    std::string out;
    // This is the number the next Z will take: after 12 reductions it reads 0013.
    out += zeroPadded(st_.reductions + 1, 4);
    out += d.open ? dayText(d.day) : std::string("00/00/00");
    out += zeroPadded(st_.restarts, 4);
    out += zeroPadded(d.firstFiscalCoo, 6);
    out += zeroPadded(d.lastFiscalCoo, 6);
    out += zeroPadded(d.cancelledFiscal, 6);
    out += moneyField(d.cancellations, 21);
    out += moneyField(d.discounts, 21);
    out += moneyField(d.surcharges, 21);
    out += moneyField(d.net, 21);
    out += moneyField(d.substitution, 18);
    out += moneyField(d.exempt, 18);
    out += moneyField(d.notTaxed, 18);
    // Ten slots are sent whether programmed or not; the blank rate has the five columns of a
    // printed one, which keeps the later offsets fixed.
    for (int i = 0; i < 10; ++i) {
        const TaxRate& r = st_.rates[i];
        out += r.programmed ? rateText(r.rate) : std::string("  ,  ");
        out += moneyField(r.amount, 18);
        out += moneyField(taxOf(i), 18);
    }
    out += zeroPadded(d.firstNonFiscalCoo, 6);
    out += zeroPadded(d.lastNonFiscalCoo, 6);
    out += zeroPadded(d.cancelledNonFiscal, 6);
    // Positions 00 and 01 of the non-fiscal table are the withdrawal (sangria) and deposit
    // (suprimento) types; the other unlinked types are receipts of money.
    int64_t entries = 0;
    int64_t receipts = 0;
    for (int i = 0; i < kDocTypes; ++i) {
        entries += st_.docTypes[i].sales;
        receipts += i >= 2 ? st_.docTypes[i].sales : 0;
    }
    out += moneyField(st_.docTypes[0].sales, 18);
    out += moneyField(entries, 18);
    out += moneyField(st_.docTypes[1].sales, 18);
    out += moneyField(receipts, 18);
    out += moneyField(d.nonFiscalCancellations, 18);
    out += moneyField(d.nonFiscalDiscounts, 18);
    out += moneyField(d.nonFiscalSurcharges, 18);
    out += zeroPadded(d.receiptSeconds, 9);
    // With no day open there is no opening time to measure from, so the field is 0.
    out += zeroPadded(d.open ? now() - d.openedAt : 0, 9);
    return out;
}

int Printer::leitMemFisc(int mode, const std::string& startDate, const std::string& endDate,
                         int firstReduction, int lastReduction, const std::string& fileName) {
    if (mode < 1 || mode > 4) {
        return err::WrongParameter;
    }
    // Modes 1 and 3 select by date, 2 and 4 by reduction number; 1 and 2 print, 3 and 4 write a
    // file.
    const bool byDate = mode == 1 || mode == 3;
    const bool toFile = mode >= 3;
    int64_t firstDay = 0;
    int64_t lastDay = 0;
    if (byDate) {
        firstDay = parseCompactDate(trimmed(startDate));
        lastDay = parseCompactDate(trimmed(endDate));
        if (firstDay < 0 || lastDay < 0 || firstDay > lastDay) {
            return err::InvalidDate;
        }
    } else if (firstReduction < 1 || lastReduction < firstReduction) {
        return err::WrongParameter;
    }
    // The reading never goes over the printer's own memory, roll, panel or log.
    if (toFile && (trimmed(fileName).empty() || isOwnFile(fileName))) {
        return err::WrongParameter;
    }
    // A reading to a file may run while a document is open, because it neither prints on the roll
    // nor takes a COO.
    if (!toFile && st_.current.kind != DocKind::None) {
        return busyError();
    }
    // These point into st_.fiscalMemory, so no record may be added to it while they are in use.
    std::vector<const ReductionRecord*> chosen;
    for (const ReductionRecord& z : st_.fiscalMemory) {
        // Both ends are included, so equal bounds select a single day or a single reduction.
        const bool inside = byDate ? (z.day >= firstDay && z.day <= lastDay)
                                   : (z.number >= firstReduction && z.number <= lastReduction);
        if (inside) {
            chosen.push_back(&z);
        }
    }
    // Refusing here, before the file is opened, leaves an existing file of that name untouched
    // when nothing matches.
    if (chosen.empty()) {
        return byDate ? err::DateNotFound : err::ReductionNotFound;
    }

    // The reading is laid out on a page of its own, so the roll and the file get the same lines.
    PaperRoll page(ctl_.columns);
    const User& u = st_.user();
    for (const std::string& line : u.lines) {
        if (!trimmed(line).empty()) {
            page.centre(line);
        }
    }
    page.leftRight("CNPJ " + trimmed(u.cnpj), "IE " + trimmed(u.ie));
    page.rule('-');
    page.centre("LEITURA DA MEMORIA FISCAL");
    if (byDate) {
        page.centre("DATAS " + dayText(firstDay) + " A " + dayText(lastDay));
    } else {
        // The upper bound has no limit of its own; asking for 1 to 50000 prints 0001 A 9999 and
        // still selects up to 50000.
        page.centre("REDUCOES " + zeroPadded(firstReduction, 4) + " A " +
                    zeroPadded(std::min(lastReduction, 9999), 4));
    }
    page.leftRight(st_.brand + " " + st_.model, "FAB:" + st_.serial);
    page.rule('-');
    int64_t periodNet = 0;
    for (const ReductionRecord* z : chosen) {
        page.leftRight("Z " + zeroPadded(z->number, 4) + " " + dayText(z->day),
                       "COO:" + zeroPadded(z->coo, 6) + " CRO:" + zeroPadded(z->restarts, 4));
        page.leftRight("  VENDA BRUTA", money(z->gross));
        page.leftRight("  VENDA LIQUIDA", money(z->net));
        page.leftRight("  CANC/DESC/ACRES", money(z->cancellations) + "/" + money(z->discounts) +
                                                "/" + money(z->surcharges));
        for (int i = 0; i < kTaxPositions; ++i) {
            // A position with rate 0 is still listed if it holds an amount, so no taxed value
            // drops out of the reading.
            if (z->rates[i] != 0 || z->amounts[i] != 0) {
                page.leftRight("  " + rateLabel(z->natures[i], z->rates[i]),
                               money(z->amounts[i]) + "  " + fitRight(money(z->taxes[i]), 12));
            }
        }
        page.leftRight("  F/I/N",
                       money(z->substitution) + "/" + money(z->exempt) + "/" + money(z->notTaxed));
        page.leftRight("  GT", money(z->grandTotal));
        periodNet += z->net;
    }
    page.rule('-');
    page.leftRight("REDUCOES NO PERIODO", zeroPadded(static_cast<int64_t>(chosen.size()), 4));
    page.leftRight("VENDA LIQUIDA DO PERIODO", money(periodNet));

    if (toFile) {
        std::string text;
        for (const std::string& line : page.lines()) {
            text += line + "\r\n";
        }
        // Only a regular file is written: a FIFO or a device under that name is no file.
        const int fd = openRegularForWriting(fileName, false);
        if (fd < 0) {
            return err::Incomplete;
        }
        // Emptying the file first keeps the tail of a longer earlier reading from staying behind
        // the new text.
        const bool written = ::ftruncate(fd, 0) == 0 && writeAll(fd, text);
        // close comes first in the condition so that it runs even after a failed write; the other
        // way round the descriptor would stay open. Its own result counts too, as an error may
        // show up only on closing.
        return ::close(fd) == 0 && written ? err::Ok : err::Incomplete;
    }
    ++st_.coo;
    printHeader(0);
    for (const std::string& line : page.lines()) {
        roll_.print(line);
    }
    printFooter("");
    return err::Ok;
}

} // namespace tarvik
