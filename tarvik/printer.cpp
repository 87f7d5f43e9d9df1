// Day and document states, the header and footer of every document, and the commands that
// open, finish and cancel documents.
#include "tarvik/printer.h"

#include "tarvik/clock.h"
#include "tarvik/errors.h"
#include "tarvik/text.h"

namespace tarvik {

// The panel and the state both keep running counts, and only the difference between them is acted
// on, so building another Printer from the same pair changes nothing more. With 5 advances on the
// panel and 3 already applied, the clock offset grows by two days.
Printer::Printer(State& state, const Control& control, int64_t computerNow, PaperRoll& roll)
    : st_(state), ctl_(control), computerNow_(computerNow), roll_(roll) {
    if (ctl_.dayAdvances > st_.dayAdvancesApplied) {
        st_.clockOffset +=
            static_cast<int64_t>(ctl_.dayAdvances - st_.dayAdvancesApplied) * kSecondsPerDay;
    }
    // Taken over even when the panel's count is the lower one, so later advances are measured from
    // there: with 5 applied and a panel at 1, a later 2 moves the clock by one day.
    st_.dayAdvancesApplied = ctl_.dayAdvances;
    if (ctl_.drawerCloses > st_.drawerClosesApplied) {
        st_.drawerOpen = false;
    }
    st_.drawerClosesApplied = ctl_.drawerCloses;
    // Compares the intervention flag remembered from the previous Printer with the panel's present
    // one. The remembered flag must not be overwritten before this test, or leaving the
    // intervention would go unnoticed.
    if (st_.inIntervention && !ctl_.intervention) {
        ++st_.restarts; // leaving an intervention restarts the printer's operation
    }
    st_.inIntervention = ctl_.intervention;
}

// The day number follows the printer's clock with its offset, so a day advanced on the panel moves
// the day checks as well as the printed dates.
int64_t Printer::today() const {
    return dayOf(now());
}

// The first condition that holds wins: an intervention hides everything else, an open document
// hides the state of the day, and 0 is left for a printer with no document, no open day and no
// block for today.
int Printer::stateNumber() const {
    if (intervention()) {
        return 99;
    }
    const Document& d = st_.current;
    switch (d.kind) {
    case DocKind::Linked:
        return 122;
    case DocKind::Transfer:
        return 124;
    case DocKind::Fiscal:
    case DocKind::NonFiscal:
        // Once the receipt is totalled, the payments decide: with a total of 1000, 400 paid gives
        // 123 and 1000 or more gives 124.
        if (d.totalled) {
            return d.paid() >= d.total() ? 124 : 123;
        }
        // Cancelled items stay in the list with a flag, so a receipt whose items were all
        // cancelled still answers 65, not 90.
        return d.items.empty() ? 90 : 65;
    case DocKind::None:
        break;
    }
    if (st_.day.open) {
        // A day left open from an earlier date answers 113 until it is closed; one opened today
        // answers 100.
        return st_.day.day < today() ? 113 : 100;
    }
    if (st_.zBlockedDay == today()) {
        return 115;
    }
    return 0;
}

// The state of the day is not looked at, so a day waiting to be closed does not stop a report
// here, unlike a new document.
int Printer::reportGate() const {
    if (intervention()) {
        return err::Intervention;
    }
    if (st_.current.kind != DocKind::None) {
        return busyError();
    }
    return err::Ok;
}

bool Printer::onlyHeaderPrinted() const {
    return st_.current.kind == DocKind::Fiscal && st_.current.items.empty();
}

int Printer::newDocumentGate() const {
    if (intervention()) {
        return err::Intervention;
    }
    // A printed header passes without asking dayGate again, because impCab asked it before
    // printing that header and the document already has its number.
    if (onlyHeaderPrinted()) {
        return err::Ok;
    }
    if (st_.current.kind != DocKind::None) {
        return busyError();
    }
    return dayGate();
}

// Counts the open document among the day's non-fiscal ones, prints its foot and closes it.
int Printer::closeNonFiscalDocument(const std::string& operatorName) {
    const Document& d = st_.current;
    // Zero means that the day has no non-fiscal document yet, so the first number is set once
    // while the last one moves with each document.
    if (st_.day.firstNonFiscalCoo == 0) {
        st_.day.firstNonFiscalCoo = d.coo;
    }
    st_.day.lastNonFiscalCoo = d.coo;
    printFooter(operatorName);
    closeDocument();
    return err::Ok;
}

// Serves cancVenda for the open document and cancDoc for the finished one. The type's permission
// is tested before anything is touched, so a false answer leaves the tables as they were and the
// caller can simply refuse.
bool Printer::reverseLinkedOrTransfer(const Document& d) {
    if (d.kind == DocKind::Linked) {
        if (!st_.docTypes[d.linkedType].cancellation) {
            return false;
        }
        // The entry goes back to pending with no issued number, so the sale is again owed its
        // linked receipt and linksFree counts the entry as taken.
        st_.links[d.linkedEntry].pending = true;
        st_.links[d.linkedEntry].issuedCoo = 0;
        ++st_.docTypes[d.linkedType].cancelCount;
    } else {
        // Moves the amount back: a transfer of 500 from position 0 to position 2 gives 500 back to
        // 0 and takes 500 from 2.
        st_.payTypes[d.transferFrom].amount += d.transferAmount;
        st_.payTypes[d.transferTo].amount -= d.transferAmount;
    }
    ++st_.day.cancelledNonFiscal;
    return true;
}

// Meant to be called only when a document is open; with none it would still answer DocumentOpen. A
// fiscal receipt with nothing sold yet counts as a plain open document.
int Printer::busyError() const {
    return st_.current.kind == DocKind::Fiscal && !st_.current.items.empty()
               ? err::FiscalReceiptOpen
               : err::DocumentOpen;
}

// A day still open from an earlier date is reported first, since it has to be closed before
// anything else; the block of the current date comes second.
int Printer::dayGate() const {
    if (st_.day.open && st_.day.day < today()) {
        return err::WaitingClose;
    }
    if (st_.zBlockedDay == today()) {
        return err::CloseDone;
    }
    return err::Ok;
}

// Runs for every document but starts a day only when none is open, so the totals are cleared by
// the first document after a close and kept by the following ones. The grand total is noted here
// as the day's starting point.
void Printer::openDay() {
    if (st_.day.open) {
        return;
    }
    st_.day = DayTotals{};
    st_.day.open = true;
    st_.day.day = today();
    st_.day.openedAt = now();
    st_.day.gtAtStart = st_.grandTotal;
}

// The options are bit flags: 128 puts a blank line in place of the top rule, 64 leaves out the
// user's lines and 1 adds a blank line after the registrations. 65 (64 + 1) therefore does the
// last two. The operation number is printed as it stands, so callers must advance st_.coo first.
void Printer::printHeader(int options) {
    const User& u = st_.user();
    if (options & 128) {
        roll_.feed(1);
    } else {
        roll_.rule('=');
    }
    if (!(options & 64)) {
        for (const std::string& line : u.lines) {
            if (!trimmed(line).empty()) {
                roll_.centre(line);
            }
        }
    }
    roll_.leftRight("CNPJ " + trimmed(u.cnpj), "IE " + trimmed(u.ie));
    if (!trimmed(u.im).empty()) {
        roll_.print("IM " + trimmed(u.im));
    }
    if (options & 1) {
        roll_.feed(1);
    }
    roll_.rule('-');
    roll_.leftRight(dateText(now()) + " " + timeText(now()), "COO:" + zeroPadded(st_.coo, 6));
}

// Reads the options kept by beginDocument, so a document must be open. Bit 2 adds a blank line
// before the title, 4 one after it and 32 two more: 38 (2 + 4 + 32) gives one before and three
// after.
void Printer::printTitle(const char* title) {
    const int options = st_.current.headerOptions;
    if (options & 2) {
        roll_.feed(1);
    }
    roll_.centre(title);
    if (options & 4) {
        roll_.feed(1);
    }
    if (options & 32) {
        roll_.feed(2);
    }
    st_.current.titled = true;
}

void Printer::printFooter(const std::string& operatorName) {
    const User& u = st_.user();
    roll_.rule('-');
    // The operator's name has one line of the paper, whatever the caller sent.
    const std::string name = "OPERADOR: " + operatorName;
    roll_.leftRight(std::string_view(name).substr(0, static_cast<std::size_t>(roll_.columns())),
                    "LOJA:" + zeroPadded(u.store, 4) + " ECF:" + zeroPadded(u.equipment, 4));
    roll_.leftRight(st_.brand + " " + st_.model, "FAB:" + st_.serial);
    // Prints the counter and not the document's own number, so the foot of a cancellation printed
    // by cancDoc carries the cancellation's number.
    roll_.leftRight(dateText(now()) + " " + timeText(now()), "COO:" + zeroPadded(st_.coo, 6));
}

// Uses up an operation number at once, so every reason to refuse must be checked before the call.
// The counter is advanced first because both the document and its header take their number from
// it.
void Printer::beginDocument(DocKind kind, int headerOptions) {
    ++st_.coo;
    st_.current = Document{};
    st_.current.kind = kind;
    st_.current.coo = st_.coo;
    st_.current.openedAt = now();
    st_.current.headerOptions = headerOptions;
    openDay();
    printHeader(headerOptions);
}

// Replaces the whole record of the last document, which also clears its cancelled flag; a caller
// closing a cancelled document must set the flag afterwards. Any reference to st_.current shows an
// empty document from here on.
void Printer::closeDocument() {
    st_.last = LastDocument{};
    st_.last.valid = true;
    st_.last.doc = st_.current;
    st_.current = Document{};
}

int Printer::impCab(int options) {
    if (intervention()) {
        return err::Intervention;
    }
    if (st_.current.kind != DocKind::None) {
        return err::HeaderPrinted;
    }
    if (options < 0 || options > 255) {
        return err::WrongParameter;
    }
    // Ok is 0, so the branch is taken only for a refusal, and the gate's own answer is passed on.
    if (const int gate = dayGate()) {
        return gate;
    }
    // Low paper refuses the header only when the caller asks for it with bit 16; without that bit
    // printing goes ahead.
    if ((options & 16) && ctl_.paperLow) {
        return err::PaperLow;
    }
    beginDocument(DocKind::Fiscal, options);
    return err::Ok;
}

int Printer::inicCupomNFiscal(int option) {
    if (intervention()) {
        return err::Intervention;
    }
    if (option != 1) {
        return err::WrongParameter;
    }
    Document& d = st_.current;
    // Besides an idle printer, a fiscal header with nothing sold is accepted. A non-fiscal receipt
    // already begun is refused, even when it has no items.
    if (d.kind != DocKind::None && !(d.kind == DocKind::Fiscal && d.items.empty())) {
        return busyError();
    }
    if (d.kind == DocKind::None) {
        if (const int gate = dayGate()) {
            return gate;
        }
        beginDocument(DocKind::NonFiscal, 0);
    }
    // Turns an unused fiscal header into this receipt, which keeps its number, opening time and
    // header options; for a document begun just above it changes nothing.
    st_.current.kind = DocKind::NonFiscal;
    printTitle("COMPROVANTE NAO FISCAL");
    return err::Ok;
}

int Printer::lineFeed(int option, int lines) {
    if (option != 1 || lines < 0 || lines > 99) {
        return err::WrongParameter;
    }
    roll_.feed(lines);
    return err::Ok;
}

// The drawer stays open in the state until a later Printer finds that the panel's count of
// closings has grown.
int Printer::abreGaveta() {
    st_.drawerOpen = true;
    return err::Ok;
}

// An entry whose linked receipt was already issued is no longer pending and counts as free, just
// like one never used.
int Printer::linksFree() const {
    int free = 0;
    for (const PendingLink& link : st_.links) {
        free += link.used && link.pending ? 0 : 1;
    }
    return free;
}

// Takes the first free entry by the same test as linksFree, overwriting one already issued, and
// returns its index, or -1 when all are pending.
int Printer::addLink(int payment, int64_t amount, int64_t transaction, int coo) {
    for (int i = 0; i < kPendingLinks; ++i) {
        PendingLink& link = st_.links[i];
        if (!(link.used && link.pending)) {
            link = PendingLink{true, true, payment, amount, transaction, coo, 0};
            return i;
        }
    }
    return -1;
}

// Expects the checks of fimTransVinc to have passed: live items, a total covered by the payments
// and enough free links. It posts the receipt to the tables and keeps in `closing` the shares that
// reverseLastFiscal later takes out again.
void Printer::finishFiscal(const std::string& operatorName, int linkedCount) {
    Document& d = st_.current;
    DayTotals& day = st_.day;
    const int64_t total = d.total();
    const int64_t change = d.paid() - total;
    LastDocument closing;
    for (const Item& item : d.items) {
        if (item.cancelled) {
            continue;
        }
        const int64_t net = item.total - item.discount;
        // Positions below kTaxPositions index the rate table; 16 goes to substitution, 17 to
        // exempt and whatever remains to not taxed. The same net is added to the day and to
        // `closing`: an item of 1000 with a discount of 100 adds 900 to both.
        if (item.taxIndex < kTaxPositions) {
            st_.rates[item.taxIndex].amount += net;
            closing.rateNets[item.taxIndex] += net;
        } else if (item.taxIndex == 16) {
            day.substitution += net;
            closing.substitution += net;
        } else if (item.taxIndex == 17) {
            day.exempt += net;
            closing.exempt += net;
        } else {
            day.notTaxed += net;
            closing.notTaxed += net;
        }
    }
    day.discounts += d.itemDiscounts() + d.subtotalDiscount;
    day.surcharges += d.subtotalSurcharge;
    st_.grandTotal += d.subtotalSurcharge;
    day.net += total;
    // The change is kept apart because the payment types receive the full amounts handed over:
    // 1000 paid for a total of 750 adds 1000 to the payment type and 250 to the change.
    day.change += change;
    st_.shiftChange += change;
    for (const Payment& p : d.payments) {
        st_.payTypes[p.position].amount += p.amount;
        st_.payTypes[p.position].shiftAmount += p.amount;
    }
    if (day.firstFiscalCoo == 0) {
        day.firstFiscalCoo = d.coo;
    }
    day.lastFiscalCoo = d.coo;
    day.receiptSeconds += now() - d.openedAt;
    // Each owed receipt gets its own entry for the full total, all under this receipt's number, by
    // which reverseLastFiscal finds them.
    for (int i = 0; i < linkedCount; ++i) {
        addLink(kLinkToReceipt, total, total, d.coo);
    }

    if (!d.clientCnpj.empty() || !d.clientCpf.empty()) {
        roll_.rule('-');
        if (!trimmed(d.clientCnpj).empty()) {
            roll_.print("CNPJ CONSUMIDOR: " + d.clientCnpj);
        }
        if (!trimmed(d.clientCpf).empty()) {
            roll_.print("CPF CONSUMIDOR: " + d.clientCpf);
        }
    }
    printFooter(operatorName);
    closing.valid = true;
    closing.change = change;
    // `d` refers to st_.current, so the copy must be made before the current document is cleared.
    closing.doc = d;
    st_.current = Document{};
    st_.last = closing;
}

void Printer::finishNonFiscal(const std::string& operatorName) {
    Document& d = st_.current;
    DayTotals& day = st_.day;
    const int64_t change = d.paid() - d.total();
    // Marks the types already met, so a type counts once per receipt however many items it has:
    // two items of 500 and 300 of one type add 800 to its sales and 1 to its count.
    bool counted[kDocTypes] = {};
    for (const Item& item : d.items) {
        if (item.cancelled || item.docType < 0) {
            continue;
        }
        DocType& type = st_.docTypes[item.docType];
        type.sales += item.total;
        if (!counted[item.docType]) {
            counted[item.docType] = true;
            ++type.count;
        }
    }
    // Adjustments of the whole receipt go to the type of its first sale.
    for (const Item& item : d.items) {
        if (!item.cancelled && item.docType >= 0) {
            st_.docTypes[item.docType].discounts += d.subtotalDiscount;
            st_.docTypes[item.docType].surcharges += d.subtotalSurcharge;
            break;
        }
    }
    day.nonFiscalDiscounts += d.subtotalDiscount;
    day.nonFiscalSurcharges += d.subtotalSurcharge;
    // Without payments the difference would be minus the total, so change is posted only when
    // something was paid.
    if (!d.payments.empty()) {
        for (const Payment& p : d.payments) {
            st_.payTypes[p.position].amount += p.amount;
            st_.payTypes[p.position].shiftAmount += p.amount;
        }
        day.change += change;
        st_.shiftChange += change;
    }
    if (day.firstNonFiscalCoo == 0) {
        day.firstNonFiscalCoo = d.coo;
    }
    day.lastNonFiscalCoo = d.coo;
    printFooter(operatorName);
    LastDocument closing;
    closing.valid = true;
    closing.change = d.payments.empty() ? 0 : change;
    closing.doc = d;
    st_.current = Document{};
    st_.last = closing;
}

int Printer::fimTransVinc(const std::string& operatorName, const std::string& count) {
    if (intervention()) {
        return err::Intervention;
    }
    Document& d = st_.current;
    if (d.kind == DocKind::None) {
        return err::SaleNotStarted;
    }
    // A blank count means no linked receipts. The count is checked for every kind of document,
    // though only a fiscal receipt uses it.
    const auto copies = trimmed(count).empty() ? std::optional<int64_t>(0) : parseDigits(count, 2);
    if (!copies) {
        return err::WrongParameter;
    }
    switch (d.kind) {
    case DocKind::Fiscal: {
        if (d.items.empty()) {
            return err::SaleNotStarted;
        }
        if (d.liveItems() == 0 && d.payments.empty()) {
            // Every item was cancelled: the receipt closes as cancelled, with nothing to pay.
            closeCancelledFiscal(operatorName);
            return err::Ok;
        }
        // Catches live items whose total came down to zero, and also a receipt with payments but
        // no live item, which the branch above does not close.
        if (d.liveItems() == 0 || d.total() <= 0) {
            return err::ZeroReceipt;
        }
        if (d.paid() < d.total()) {
            return err::PaymentIncomplete;
        }
        const int linked = static_cast<int>(*copies);
        // These are the last checks before finishFiscal starts posting, so a refusal here leaves
        // the receipt open and the totals untouched. At least one active linked type tied to
        // receipts must exist, and there must be an entry for every copy asked for.
        if (linked > 0) {
            bool typeExists = false;
            for (const DocType& type : st_.docTypes) {
                typeExists =
                    typeExists || (type.active && type.linked && type.linkKind == kLinkToReceipt);
            }
            if (!typeExists) {
                return err::NotProgrammed;
            }
            if (linksFree() < linked) {
                return err::TooManyLinked;
            }
        }
        finishFiscal(operatorName, linked);
        return err::Ok;
    }
    case DocKind::NonFiscal: {
        if (d.items.empty()) {
            return err::SaleNotStarted;
        }
        bool paymentRequired = false;
        for (const Item& item : d.items) {
            paymentRequired =
                paymentRequired || (!item.cancelled && st_.docTypes[item.docType].paymentRequired);
        }
        // A receipt may close unpaid when none of its live items requires payment and none was
        // made; once a payment exists, it must cover the total.
        if ((paymentRequired || !d.payments.empty()) && d.paid() < d.total()) {
            return err::PaymentIncomplete;
        }
        // The change was printed by the payment that covered the total, as in a fiscal receipt.
        finishNonFiscal(operatorName);
        return err::Ok;
    }
    case DocKind::Linked:
        ++st_.docTypes[d.linkedType].count;
        return closeNonFiscalDocument(operatorName);
    case DocKind::Transfer:
        return closeNonFiscalDocument(operatorName);
    case DocKind::None:
        break;
    }
    return err::SaleNotStarted;
}

// Shared by cancVenda and by fimTransVinc for a receipt whose items were all cancelled. The open
// receipt was never posted by finishFiscal, so only the cancellation totals change here and the
// rates and payment types need no reversal.
void Printer::closeCancelledFiscal(const std::string& operatorName) {
    Document& d = st_.current;
    st_.day.cancellations += d.itemsGross();
    ++st_.day.cancelledFiscal;
    for (const Payment& p : d.payments) {
        // A payment with an entry of its own had reserved a linked receipt; the entry is emptied
        // because the sale it belonged to no longer exists.
        if (p.linkEntry >= 0) {
            st_.links[p.linkEntry] = PendingLink{};
        }
    }
    roll_.rule('-');
    roll_.centre("CUPOM FISCAL CANCELADO");
    roll_.leftRight("TOTAL CANCELADO R$", money(d.itemsGross()));
    printFooter(operatorName);
    closeDocument();
    // Must follow closeDocument, which builds a fresh record; the flag keeps cancDoc from
    // cancelling the same receipt again.
    st_.last.cancelled = true;
}

int Printer::cancVenda(const std::string& operatorName) {
    if (intervention()) {
        return err::Intervention;
    }
    Document& d = st_.current;
    DayTotals& day = st_.day;
    switch (d.kind) {
    case DocKind::None:
        return err::NothingToCancel;
    case DocKind::Fiscal:
        closeCancelledFiscal(operatorName);
        return err::Ok;
    case DocKind::NonFiscal:
        // All live items are checked before any total is changed, so one type that forbids
        // cancellation refuses the whole command with nothing half done.
        for (const Item& item : d.items) {
            if (!item.cancelled && !st_.docTypes[item.docType].cancellation) {
                return err::CannotCancelSale;
            }
        }
        for (const Item& item : d.items) {
            if (!item.cancelled) {
                st_.docTypes[item.docType].cancellations += item.total;
            }
        }
        // The amounts went to each item's type, but the cancellation is counted once, for the type
        // of the first live item.
        for (const Item& item : d.items) {
            if (!item.cancelled) {
                ++st_.docTypes[item.docType].cancelCount;
                break;
            }
        }
        day.nonFiscalCancellations += d.itemsGross();
        ++day.cancelledNonFiscal;
        roll_.rule('-');
        roll_.centre("COMPROVANTE NAO FISCAL CANCELADO");
        break;
    case DocKind::Linked:
    case DocKind::Transfer:
        if (!reverseLinkedOrTransfer(d)) {
            return err::CannotCancelSale;
        }
        roll_.rule('-');
        roll_.centre(d.kind == DocKind::Linked ? "COMPROVANTE VINCULADO CANCELADO"
                                               : "TRANSFERENCIA CANCELADA");
        break;
    }
    printFooter(operatorName);
    closeDocument();
    st_.last.cancelled = true;
    return err::Ok;
}

// Takes out what finishFiscal posted, using the shares kept in st_.last instead of working them
// out again from the items. The total leaves the day's net and enters its cancellations; the grand
// total is left as it stands.
void Printer::reverseLastFiscal() {
    LastDocument& last = st_.last;
    const Document& d = last.doc;
    DayTotals& day = st_.day;
    for (int i = 0; i < kTaxPositions; ++i) {
        st_.rates[i].amount -= last.rateNets[i];
    }
    day.substitution -= last.substitution;
    day.exempt -= last.exempt;
    day.notTaxed -= last.notTaxed;
    day.net -= d.total();
    day.cancellations += d.total();
    day.change -= last.change;
    st_.shiftChange -= last.change;
    ++day.cancelledFiscal;
    for (const Payment& p : d.payments) {
        st_.payTypes[p.position].amount -= p.amount;
        st_.payTypes[p.position].shiftAmount -= p.amount;
    }
    // Linked receipts still owed for the cancelled sale are owed no more.
    for (PendingLink& link : st_.links) {
        if (link.used && link.pending && link.coo == d.coo) {
            link = PendingLink{};
        }
    }
}

// The sales of each type stay and the cancelled amounts are recorded beside them, with one
// cancellation counted for the first live item's type.
void Printer::reverseLastNonFiscal() {
    LastDocument& last = st_.last;
    const Document& d = last.doc;
    DayTotals& day = st_.day;
    bool first = true;
    for (const Item& item : d.items) {
        if (item.cancelled) {
            continue;
        }
        DocType& type = st_.docTypes[item.docType];
        type.cancellations += item.total;
        if (first) {
            ++type.cancelCount;
            first = false;
        }
    }
    day.nonFiscalCancellations += d.total();
    ++day.cancelledNonFiscal;
    for (const Payment& p : d.payments) {
        st_.payTypes[p.position].amount -= p.amount;
        st_.payTypes[p.position].shiftAmount -= p.amount;
    }
    // For a receipt closed without payments the kept change is 0, so nothing is taken away that
    // finishNonFiscal had not added.
    day.change -= last.change;
    st_.shiftChange -= last.change;
}

int Printer::cancDoc(const std::string& operatorName) {
    if (intervention()) {
        return err::Intervention;
    }
    if (st_.current.kind != DocKind::None) {
        return busyError();
    }
    LastDocument& last = st_.last;
    // Only the very last document can be cancelled: any document printed after it (a report,
    // another receipt) moved the operation counter on.
    if (!last.valid || last.cancelled || last.doc.coo != st_.coo) {
        return err::NothingToCancel;
    }
    const Document& d = last.doc;
    const char* what = "";
    switch (d.kind) {
    case DocKind::Fiscal:
        reverseLastFiscal();
        what = "CANCELAMENTO DE CUPOM FISCAL";
        break;
    case DocKind::NonFiscal:
        // The permission of every live item is checked before reverseLastNonFiscal changes
        // anything.
        for (const Item& item : d.items) {
            if (!item.cancelled && !st_.docTypes[item.docType].cancellation) {
                return err::CannotCancelSale;
            }
        }
        reverseLastNonFiscal();
        what = "CANCELAMENTO DE COMPROVANTE";
        break;
    case DocKind::Linked:
    case DocKind::Transfer:
        if (!reverseLinkedOrTransfer(d)) {
            return err::CannotCancelSale;
        }
        what = d.kind == DocKind::Linked ? "CANCELAMENTO DE COMPROVANTE VINCULADO"
                                         : "CANCELAMENTO DE TRANSFERENCIA";
        break;
    case DocKind::None:
        return err::NothingToCancel;
    }
    const int cancelledCoo = d.coo;
    const int64_t cancelledTotal = d.total();
    last.cancelled = true;
    // The cancellation is a printout with a number of its own: cancelling document 41 prints as
    // 42. st_.last keeps 41, so it no longer matches the counter and the cancellation itself
    // cannot be cancelled.
    ++st_.coo;
    printHeader(0);
    roll_.centre(what);
    roll_.leftRight("COO DO DOCUMENTO:", zeroPadded(cancelledCoo, 6));
    roll_.leftRight("VALOR CANCELADO R$", money(cancelledTotal));
    printFooter(operatorName);
    return err::Ok;
}

} // namespace tarvik
