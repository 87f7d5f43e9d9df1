// The status texts, each at fixed character positions.
#include "tarvik/printer.h"

#include "tarvik/clock.h"
#include "tarvik/errors.h"
#include "tarvik/statustext.h"
#include "tarvik/text.h"

namespace tarvik {

// Builds the printer's status answers by joining padded fields from st_ and, for the sensors,
// ctl_. The methods are const and only report. Those that take a position check it first and
// answer an errorAnswer text such as "Erro: 095" in place of the fields. Unused or inactive
// entries get blanks or zeros of the same width, so later fields do not shift.
std::string errorAnswer(int code) {
    return "Erro: " + zeroPadded(code, 3);
}

std::string Printer::statusImp() const {
    // The flags differ in sense: low paper gives 1, while a document present and an open drawer
    // give 0.
    return zeroPadded(static_cast<int64_t>(st_.users.size()), 2) + zeroPadded(stateNumber(), 3) +
           (ctl_.paperLow ? '1' : '0') + (ctl_.document ? '0' : '1') + (st_.drawerOpen ? '0' : '1');
}

std::string Printer::statusCupom() const {
    const Document& d = st_.current;
    // Every open document that is not fiscal answers 1, including transfers and linked receipts.
    const char kind = d.kind == DocKind::None ? '2' : d.kind == DocKind::Fiscal ? '0' : '1';
    return zeroPadded(st_.user().equipment, 4) + kind + zeroPadded(st_.coo, 6) +
           compactTime(now()) + dateText(now()) +
           moneyField(d.kind == DocKind::None ? 0 : d.total(), 21) + moneyField(st_.grandTotal, 21);
}

std::string Printer::infosCupom() const {
    const Document& d = st_.current;
    const bool open = d.kind != DocKind::None;
    // The count includes cancelled items, as they stay in the list.
    return fitRight(plainMoney(open ? d.total() : 0), 21) +
           fitRight(plainMoney(open ? d.paid() : 0), 21) +
           zeroPadded(open ? static_cast<int64_t>(d.items.size()) : 0, 3);
}

std::string Printer::statusAliquotas(int position) const {
    if (position < 0 || position >= kTaxPositions) {
        return errorAnswer(err::RatePositionUnavailable);
    }
    const TaxRate& r = st_.rates[position];
    // The std::string is needed, since adding a char to a literal would move a pointer. The blank
    // rate keeps the comma in its column.
    return std::string(r.programmed ? "1" : "0") + (r.programmed ? r.nature : ' ') +
           (r.programmed ? rateText(r.rate) : std::string("  ,  ")) + moneyField(r.amount, 16) +
           moneyField(taxOf(position), 14);
}

std::string Printer::statusPayTypes(int position) const {
    if (position < 0 || position >= kPayTypes) {
        return errorAnswer(err::NoSuchPosition);
    }
    const PayType& p = st_.payTypes[position];
    bool linked = false;
    for (const DocType& t : st_.docTypes) {
        // Same rule as in pagamento, so S means that a payment here will reserve a link.
        linked = linked || (t.active && t.linked && t.linkKind == position);
    }
    return std::string(" ") + (p.active ? 'S' : 'N') + (linked ? 'S' : 'N') +
           fitLeft(p.active ? p.name : std::string(), 20) + " " + moneyField(p.amount, 20);
}

std::string Printer::statusDocsNFs(int position) const {
    if (position < 0 || position >= kDocTypes) {
        return errorAnswer(err::NoSuchPosition);
    }
    const DocType& t = st_.docTypes[position];
    // An inactive type answers N for every option, whatever its stored flags say.
    auto yes = [&](bool flag) { return t.active && flag ? 'S' : 'N'; };
    return std::string(" ") + (t.active ? 'S' : 'N') +
           fitLeft(t.active ? t.title : std::string(), 20) + yes(t.discount) + yes(t.surcharge) +
           yes(t.cancellation) + yes(t.paymentRequired) + yes(t.linked) +
           zeroPadded(t.active && t.linked ? t.linkKind : 0, 2) + zeroPadded(t.count, 6) +
           zeroPadded(t.cancelCount, 6) + moneyField(t.sales, 18) + moneyField(t.surcharges, 18) +
           moneyField(t.discounts, 18) + moneyField(t.cancellations, 18);
}

namespace {

// Cents as 17 digits, a comma and 2 digits.
std::string linkAmount(int64_t cents) {
    // 123456 cents give 00000000000001234,56, always 20 characters.
    return zeroPadded(cents / 100, 17) + "," + zeroPadded(cents % 100, 2);
}

} // namespace

std::string Printer::statusVincs(int entry) const {
    if (entry < 0 || entry >= kPendingLinks) {
        return errorAnswer(err::NoSuchPosition);
    }
    const PendingLink& l = st_.links[entry];
    // An entry whose linked receipt was issued answers N but still shows its amounts and both COO
    // numbers; an unused one shows zeros.
    const bool pending = l.used && l.pending;
    return std::string(1, pending ? 'S' : 'N') + zeroPadded(l.used ? l.payment : 0, 2) +
           linkAmount(l.used ? l.amount : 0) + linkAmount(l.used ? l.transaction : 0) +
           zeroPadded(l.used ? l.coo : 0, 6) + (pending ? "01" : "00") +
           zeroPadded(l.used ? l.issuedCoo : 0, 6);
}

std::string Printer::statusUser(int number) const {
    if (number < 1 || number > static_cast<int>(st_.users.size())) {
        return errorAnswer(err::NoSuchPosition);
    }
    const User& u = st_.users[static_cast<std::size_t>(number - 1)];
    // Users are numbered from 1 and the last one is the current user.
    const bool current = number == static_cast<int>(st_.users.size());
    std::string out;
    for (const std::string& line : u.lines) {
        out += fitLeft(line, 48);
    }
    out += zeroPadded(u.store, 4) + zeroPadded(u.equipment, 4);
    out += fitLeft(u.cnpj, 18) + fitLeft(u.im, 15) + fitLeft(u.ie, 16);
    out += dateText(u.startedAt) + compactTime(u.startedAt);
    if (current) {
        // Fills the 14 characters of the end date and time, as the current user has no end yet.
        out += "00/00/00000000";
    } else {
        out += dateText(u.endedAt) + compactTime(u.endedAt);
    }
    // The current user's figures come from the live counters, an earlier user's from the stored
    // record.
    out += zeroPadded(current ? st_.restarts : u.restartsAtStart, 5);
    out += moneyField(current ? st_.grandTotal : u.grandTotal, 22);
    return out;
}

std::string Printer::statusEquipo() const {
    // The firmware version is not padded, so a change in its length would shift the serial number.
    return fitLeft(st_.brand, 10) + fitLeft(st_.model, 15) + kFirmwareVersion +
           fitLeft(st_.serial, 9);
}

std::string Printer::statusTroco() const {
    // This is the day's accumulated change, not that of the open receipt.
    return fitLeft("TROCO", 21) + moneyField(st_.day.change, 21);
}

std::string Printer::statusNumItens() const {
    // Cancelled items are counted too, so this is also the number of the last item sold.
    return zeroPadded(static_cast<int64_t>(st_.current.items.size()), 3);
}

} // namespace tarvik
