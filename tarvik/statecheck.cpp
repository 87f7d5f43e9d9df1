/*
 * Decides whether a State in memory holds values the rest of the program can index and add with.
 * Small predicates for one kind of value (amount, time, count, text, table position) are combined
 * into a check for each record, and withinRange runs those over the whole state, stopping at the
 * first failure. Nothing is repaired or changed, and the answer does not say which field failed.
 * The predicates share no state, so their order does not affect the result. Optional fields keep
 * -1 as their mark for "none", which is why many lower bounds are -1 rather than 0.
 */
#include "tarvik/statecheck.h"

namespace tarvik {

namespace {

// Far above any real amount (a hundred trillion in currency units) and far enough below the
// 64-bit limit that sums of every totalizer cannot overflow.
constexpr int64_t kMaxAmount = 10'000'000'000'000'000;
// Local seconds up to the year 9999, and as far back as 1970 less a day.
constexpr int64_t kMaxTime = 253'402'300'799;
// Integer division keeps the whole days only: 253,402,300,799 / 86,400 gives 2,932,896, the number
// of the last day that kMaxTime falls in.
constexpr int64_t kMaxDay = kMaxTime / 86400;
constexpr std::size_t kMaxText = 1024;
constexpr std::size_t kMaxItems = 999;
constexpr std::size_t kMaxPayments = 1000;
constexpr std::size_t kMaxReductions = 9999;

// Both ends are included. The parameters are 64-bit, so int fields widen without loss before they
// are compared.
bool in(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

// Negative amounts pass as well, down to the same distance below zero.
bool amount(int64_t value) {
    return in(value, -kMaxAmount, kMaxAmount);
}

bool time(int64_t value) {
    return in(value, -86400, kMaxTime);
}

// Measures bytes, not characters, and does not look at the content.
bool text(const std::string& value) {
    return value.size() <= kMaxText;
}

// The limit leaves a 32-bit int room to go on counting: 999,999,999 is less than half of its
// maximum.
bool count(int64_t value) {
    return in(value, 0, 999'999'999);
}

bool payPosition(int value) {
    return in(value, 0, kPayTypes - 1);
}

// Accepts positions 0 to 19 or exactly 99; 20 to 98 match no payment type and are refused.
bool linkKind(int value) {
    return payPosition(value) || value == kLinkToReceipt;
}

bool item(const Item& i, DocKind kind) {
    // The limits on quantity and unit price keep their product below 10^17, well inside 64 bits.
    if (!text(i.code) || !text(i.description) || !text(i.unit) || !in(i.taxIndex, -1, 18) ||
        !in(i.docType, -1, kDocTypes - 1) || !in(i.priceDecimals, 2, 4) ||
        !in(i.quantityMilli, 0, 99'999'999) || !in(i.unitPrice, 0, 999'999'999) ||
        !amount(i.total) || !amount(i.discount)) {
        return false;
    }
    // A fiscal item has a tax position, a non-fiscal one a non-fiscal type.
    if (kind == DocKind::Fiscal) {
        return i.taxIndex >= 0;
    }
    if (kind == DocKind::NonFiscal) {
        return i.docType >= 0;
    }
    // With any other document kind either index is enough, but an item with both at -1 is refused.
    return i.taxIndex >= 0 || i.docType >= 0;
}

bool document(const Document& d) {
    if (!count(d.coo) || !time(d.openedAt) || !in(d.headerOptions, 0, 255) ||
        !amount(d.subtotalDiscount) || !amount(d.subtotalSurcharge) ||
        !in(d.announcedLines, 0, 99) || !in(d.commercialLines, 0, 99) || !in(d.freeLines, 0, 999) ||
        !text(d.clientCnpj) || !text(d.clientCpf) || !in(d.linkedType, -1, kDocTypes - 1) ||
        !in(d.linkedEntry, -1, kPendingLinks - 1) || !amount(d.linkedAmount) ||
        !in(d.transferFrom, -1, kPayTypes - 1) || !in(d.transferTo, -1, kPayTypes - 1) ||
        !amount(d.transferAmount) || !text(d.operatorName) || d.items.size() > kMaxItems ||
        d.payments.size() > kMaxPayments) {
        return false;
    }
    // The range check above lets -1 through because other kinds leave these fields unset. A linked
    // receipt needs both, and -1 would index before the start of docTypes or links.
    if (d.kind == DocKind::Linked && (d.linkedType < 0 || d.linkedEntry < 0)) {
        return false;
    }
    // Same rule for a transfer: both payment types must be real positions.
    if (d.kind == DocKind::Transfer && (d.transferFrom < 0 || d.transferTo < 0)) {
        return false;
    }
    for (const Item& i : d.items) {
        if (!item(i, d.kind)) {
            return false;
        }
    }
    for (const Payment& p : d.payments) {
        // A linkEntry of -1 is valid here: the payment created no pending link.
        if (!payPosition(p.position) || !amount(p.amount) || !amount(p.applied) ||
            !in(p.linkEntry, -1, kPendingLinks - 1)) {
            return false;
        }
    }
    return true;
}

bool nature(char value) {
    return value == 'T' || value == 'S';
}

bool reduction(const ReductionRecord& z) {
    if (!count(z.number) || !in(z.day, 0, kMaxDay) || !time(z.takenAt) || !count(z.coo) ||
        !count(z.restarts)) {
        return false;
    }
    for (int64_t value : {z.grandTotal, z.gross, z.net, z.cancellations, z.discounts, z.surcharges,
                          z.substitution, z.exempt, z.notTaxed}) {
        if (!amount(value)) {
            return false;
        }
    }
    for (int i = 0; i < kTaxPositions; ++i) {
        // A position that was free at the reduction has rate 0 and may keep the zero character as
        // its nature, so the nature counts only beside a rate: 0 with '\0' passes, 1700 with '\0'
        // does not.
        if (!in(z.rates[i], 0, 9999) || !amount(z.amounts[i]) || !amount(z.taxes[i]) ||
            (z.rates[i] != 0 && !nature(z.natures[i]))) {
            return false;
        }
    }
    return true;
}

bool user(const User& u) {
    for (const std::string& line : u.lines) {
        if (!text(line)) {
            return false;
        }
    }
    // endedAt is -1 until a registration ends, so its lower bound differs from that of startedAt.
    return in(u.store, 0, 9999) && in(u.equipment, 0, 9999) && text(u.cnpj) && text(u.ie) &&
           text(u.im) && time(u.startedAt) && in(u.endedAt, -1, kMaxTime) &&
           count(u.restartsAtStart) && amount(u.grandTotal);
}

bool day(const DayTotals& d) {
    if (!in(d.day, 0, kMaxDay) || !time(d.openedAt) || !amount(d.gtAtStart)) {
        return false;
    }
    // The int fields are widened to 64 bits in the loop. Zero passes, as in a day with no receipts
    // yet.
    for (int64_t value : {d.firstFiscalCoo, d.lastFiscalCoo, d.firstNonFiscalCoo,
                          d.lastNonFiscalCoo, d.cancelledFiscal, d.cancelledNonFiscal}) {
        if (!count(value)) {
            return false;
        }
    }
    for (int64_t value :
         {d.cancellations, d.discounts, d.surcharges, d.net, d.substitution, d.exempt, d.notTaxed,
          d.change, d.nonFiscalCancellations, d.nonFiscalDiscounts, d.nonFiscalSurcharges}) {
        if (!amount(value)) {
            return false;
        }
    }
    return in(d.receiptSeconds, 0, kMaxTime);
}

bool tables(const State& s) {
    for (const TaxRate& r : s.rates) {
        // Unlike in a reduction record, the nature is required even of an unprogrammed position,
        // since TaxRate starts out with 'T'.
        if (!nature(r.nature) || !in(r.rate, 0, 9999) || !amount(r.amount)) {
            return false;
        }
    }
    for (const PayType& p : s.payTypes) {
        if (!text(p.name) || !amount(p.amount) || !amount(p.shiftAmount)) {
            return false;
        }
    }
    for (const DocType& t : s.docTypes) {
        if (!text(t.title) || !linkKind(t.linkKind) || !count(t.count) || !count(t.cancelCount) ||
            !amount(t.sales) || !amount(t.surcharges) || !amount(t.discounts) ||
            !amount(t.cancellations)) {
            return false;
        }
    }
    for (const PendingLink& l : s.links) {
        // Unused entries are checked too; their default zeros pass.
        if (!linkKind(l.payment) || !amount(l.amount) || !amount(l.transaction) || !count(l.coo) ||
            !count(l.issuedCoo)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool withinRange(const State& s) {
    // At least one user is required because State::user() takes users.back(), which is undefined
    // on an empty vector.
    if (s.users.empty() || s.users.size() > static_cast<std::size_t>(kMaxUsers) ||
        s.fiscalMemory.size() > kMaxReductions) {
        return false;
    }
    for (const User& u : s.users) {
        if (!user(u)) {
            return false;
        }
    }
    for (const ReductionRecord& z : s.fiscalMemory) {
        if (!reduction(z)) {
            return false;
        }
    }
    // rollLength has only a real lower bound: -1 stands for a length not known, and the upper
    // limit is the type's own maximum.
    if (!text(s.serial) || !text(s.brand) || !text(s.model) || !text(s.stations) ||
        !text(s.gtEncoding) || !in(s.codeSize, 1, 13) || !count(s.coo) || !count(s.reductions) ||
        !count(s.restarts) || !count(s.managementReductions) || !amount(s.grandTotal) ||
        !in(s.clockOffset, -kMaxTime, kMaxTime) || !in(s.dateAdjustedOn, -1, kMaxDay) ||
        !in(s.zBlockedDay, -1, kMaxDay) || !time(s.shiftStartedAt) || !amount(s.shiftChange) ||
        !count(s.dayAdvancesApplied) || !count(s.drawerClosesApplied) ||
        !in(s.chequeFilledInsertion, -1, 999'999'999) || !in(s.authDocumentCoo, -1, 999'999'999) ||
        !count(s.authCount) || !in(s.rollLength, -1, INT64_MAX)) {
        return false;
    }
    // The last document is checked whether or not it is marked valid; a default one passes, with
    // its zeros, -1 marks and empty lists.
    if (!tables(s) || !day(s.day) || !document(s.current) || !document(s.last.doc) ||
        !amount(s.last.change) || !amount(s.last.substitution) || !amount(s.last.exempt) ||
        !amount(s.last.notTaxed)) {
        return false;
    }
    for (int64_t net : s.last.rateNets) {
        if (!amount(net)) {
            return false;
        }
    }
    return true;
}

} // namespace tarvik
