// The fiscal receipt's items and payments, free lines, client data, the non-fiscal and linked
// receipts and the transfer between payment types.
#include "tarvik/printer.h"

#include "tarvik/errors.h"
#include "tarvik/text.h"

namespace tarvik {

namespace {

// Registers items, discounts, surcharges, payments and free text on the document held in
// st_.current, and prints accepted steps to roll_. A fiscal sale passes a gate, is parsed into an
// Item and reaches sellItem, which appends it to the document. The first payment sets totalled,
// after which items, cancellations and adjustments are refused. A payment tied to a linked
// document type also reserves an entry in st_.links, which inicCNFVinculado later uses up. Totals
// and payments are whole cents in int64_t, and commands answer an err code.
constexpr int kMaxItems = 999;
// Also the length to which acresDescSubTotal cuts its description, where an item with a longer
// text is refused instead.
constexpr int kMaxDescription = 62;
// Counts only lines beyond those announced by the latest payment; see impLinha.
constexpr int kMaxCommercialLines = 8;
constexpr int kMaxFreeLines = 99;
constexpr int64_t kMaxItemTotal = 999999999; // 9.999.999,99

// Integer multiplication keeps the scale exact. An exponent of 0 gives 1, which parseQuantity
// relies on for three decimals and sellItem for a price with two.
int64_t powerOfTen(int exponent) {
    int64_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// "1,000" for 1000 thousandths.
std::string quantityText(int64_t milli) {
    return std::to_string(milli / 1000) + "," + zeroPadded(milli % 1000, 3);
}

// The remainder must be padded to the number of decimals: 1005 with 3 decimals prints as 1,005,
// where an unpadded remainder would read 1,5.
std::string priceText(int64_t price, int decimals) {
    const int64_t scale = powerOfTen(decimals);
    return std::to_string(price / scale) + "," + zeroPadded(price % scale, decimals);
}

// "001,000", "1,5", "12": whole part up to 5 digits, up to 3 decimals.
std::optional<int64_t> parseQuantity(const std::string& whole, const std::string& fraction) {
    const auto units = parseDigits(whole, 5);
    const std::string decimals = trimmed(fraction);
    if (!units || decimals.size() > 3) {
        return std::nullopt;
    }
    // Quantities are held in thousandths. A blank fraction counts as none, so "12" with "" gives
    // 12000.
    int64_t milli = *units * 1000;
    if (!decimals.empty()) {
        const auto digits = parseDigits(decimals, 3);
        if (!digits) {
            return std::nullopt;
        }
        // Scales the fraction by its own length, so "5" adds 5 * 100 = 500 and "05" adds 5 * 10 =
        // 50. Leading zeros therefore matter, and the length has to come from the text, not from
        // the parsed number.
        milli += *digits * powerOfTen(3 - static_cast<int>(decimals.size()));
    }
    return milli;
}

// Indexes 16 to 18 have fixed labels and ignore the rate passed in; other indexes show the rate's
// nature letter and percentage.
std::string taxLabel(const TaxRate& rate, int index) {
    if (index == 16) {
        return "F1";
    }
    if (index == 17) {
        return "I1";
    }
    if (index == 18) {
        return "N1";
    }
    return std::string(1, rate.nature) + rateText(rate.rate) + "%";
}

// Position texts "0".."19" or "00".."19".
int parsePosition(const std::string& text, int limit) {
    // A text that does not parse and a number at or above the limit both give -1, so callers must
    // test for a negative result before using it as a subscript.
    const auto value = parseDigits(text, 2);
    return value && *value < limit ? static_cast<int>(*value) : -1;
}

} // namespace

// Fills the item's price and decimals from text without a separator: "1999" with "3" means 1,999.
// The decimals are stored before the price is checked, so on failure the item is only partly
// filled and must be dropped, as registerItem does.
int Printer::parsePrice(const std::string& text, const std::string& decimals, Item& item) const {
    const std::string places = trimmed(decimals);
    if (places.empty()) {
        item.priceDecimals = 2;
    } else if (places == "2" || places == "3" || places == "4") {
        item.priceDecimals = places[0] - '0';
    } else {
        return err::WrongParameter;
    }
    const std::string digits = trimmed(text);
    // Tells a number that is too long from text that is no number: 10 to 18 digits answer
    // ItemValueLimit, other bad text falls through to InvalidValue. Length is counted with leading
    // zeros, so "0000001000" is over the limit too.
    if (digits.size() > 9 && parseDigits(digits, 18)) {
        return err::ItemValueLimit;
    }
    const auto price = parseDigits(digits, 9);
    if (!price || *price == 0) {
        return err::InvalidValue;
    }
    item.unitPrice = *price;
    return err::Ok;
}

// Takes the item by value so it can work out the total on its own copy. Every check comes before
// the first change to the document, the grand total or the roll, so a refused item leaves no
// trace.
int Printer::sellItem(Item item) {
    Document& d = st_.current;
    if (item.description.empty() || trimmed(item.code).empty() ||
        static_cast<int>(item.code.size()) > st_.codeSize || item.unit.size() > 2) {
        return err::WrongParameter;
    }
    if (static_cast<int>(item.description.size()) > kMaxDescription) {
        return err::LineLength;
    }
    if (containsWordTotal(item.description)) {
        return err::WordTotal;
    }
    if (item.taxIndex < 0 || item.taxIndex > 18) {
        return err::WrongParameter;
    }
    // Only indexes below kTaxPositions have a programmable rate to check; higher ones up to 18
    // pass without one.
    if (item.taxIndex < kTaxPositions && !st_.rates[item.taxIndex].programmed) {
        return err::RateNotLoaded;
    }
    // parseQuantity accepts zero, so it is refused here.
    if (item.quantityMilli == 0) {
        return err::InvalidValue;
    }
    // The item's value is quantity times unit price, truncated to the cent.
    const int64_t divisor = 1000 * powerOfTen(item.priceDecimals - 2);
    item.total = item.quantityMilli * item.unitPrice / divisor;
    if (item.total > kMaxItemTotal) {
        return err::ItemValueLimit;
    }
    // Truncation can bring a valid quantity and price down to nothing: 0,001 units at 9,99 gives
    // 999 / 1000 = 0 cents.
    if (item.total == 0) {
        return err::InvalidValue;
    }
    if (static_cast<int>(d.items.size()) >= kMaxItems) {
        return err::TooManyLines;
    }
    // The title waits for the first accepted item, so refused items before it do not print a
    // heading.
    if (!d.titled) {
        printTitle("CUPOM FISCAL");
        roll_.print("ITEM CODIGO DESCRICAO");
        roll_.leftRight("QTD.UN. VL.UNIT(R$) ST", "VL.ITEM(R$)");
        roll_.rule('-');
    }
    // The item must be appended before its line is printed, because the printed number is the new
    // size of the list.
    d.items.push_back(item);
    st_.grandTotal += item.total;
    roll_.print(zeroPadded(static_cast<int64_t>(d.items.size()), 3) + " " + item.code + " " +
                item.description);
    roll_.leftRight(
        "    " + quantityText(item.quantityMilli) + item.unit + " X " +
            priceText(item.unitPrice, item.priceDecimals) + " " +
            taxLabel(st_.rates[std::min(item.taxIndex, kTaxPositions - 1)], item.taxIndex),
        money(item.total));
    return err::Ok;
}

namespace {

// The answer for a command that needs an open fiscal receipt still taking items.
int fiscalSaleGate(const Document& d) {
    // Callers use the result directly as a condition, so err::Ok has to stay zero.
    if (d.kind == DocKind::None) {
        return err::SaleNotStarted;
    }
    if (d.kind != DocKind::Fiscal) {
        return err::DocumentOpen;
    }
    if (d.totalled) {
        return err::AlreadyTotalled;
    }
    return err::Ok;
}

} // namespace

int Printer::vendaItem3d(const std::string& code, const std::string& description,
                         const std::string& quantity, const std::string& unitPrice, int taxIndex,
                         const std::string& unit, const std::string& priceDecimals) {
    const auto comma = quantity.find(',');
    // Without a comma, substr(0, npos) takes the whole text as the integer part.
    const std::string whole = quantity.substr(0, comma);
    // The npos test is needed because npos + 1 wraps to 0: "12" would otherwise give the fraction
    // "12" as well and be read as 12,12.
    const std::string fraction = comma == std::string::npos ? "" : quantity.substr(comma + 1);
    return registerItem(code, description, unit, whole, fraction, unitPrice, priceDecimals,
                        taxIndex);
}

// The older form: the quantity in two parts, the price always with two decimals, no unit.
int Printer::vendaItem(const std::string& code, const std::string& description,
                       const std::string& quantityWhole, const std::string& quantityFraction,
                       const std::string& unitPrice, int taxIndex) {
    return registerItem(code, description, "", quantityWhole, quantityFraction, unitPrice, "2",
                        taxIndex);
}

// Shared path of both sale commands. The gate runs before any parsing, so a wrong document state
// is reported ahead of a bad argument.
int Printer::registerItem(const std::string& code, const std::string& description,
                          const std::string& unit, const std::string& quantityWhole,
                          const std::string& quantityFraction, const std::string& unitPrice,
                          const std::string& priceDecimals, int taxIndex) {
    if (intervention()) {
        return err::Intervention;
    }
    if (const int gate = fiscalSaleGate(st_.current)) {
        return gate;
    }
    Item item;
    item.code = code;
    item.description = description;
    item.unit = unit;
    item.taxIndex = taxIndex;
    const auto milli = parseQuantity(quantityWhole, quantityFraction);
    if (!milli) {
        return err::InvalidValue;
    }
    item.quantityMilli = *milli;
    if (const int result = parsePrice(unitPrice, priceDecimals, item)) {
        return result;
    }
    return sellItem(item);
}

namespace {

// `alreadyCancelled` is the answer for an item cancelled before: the last item cancelled twice
// is an invalid cancellation (95); a numbered item cancelled before is an invalid value (70),
// which lets a pass over all item numbers skip it.
int cancelItemAt(State& st, PaperRoll& roll, std::size_t index, int alreadyCancelled) {
    // The item is marked and kept in the list, since removing it would renumber the items after it
    // and break the numbers already printed. The amount goes to the day's cancellations; the grand
    // total raised by sellItem is not lowered.
    Item& item = st.current.items[index];
    if (item.cancelled) {
        return alreadyCancelled;
    }
    item.cancelled = true;
    st.day.cancellations += item.total;
    roll.leftRight("CANCELAMENTO ITEM " + zeroPadded(static_cast<int64_t>(index + 1), 3),
                   "-" + money(item.total));
    return err::Ok;
}

} // namespace

int Printer::cancItem(const std::string& /*description*/) {
    if (intervention()) {
        return err::Intervention;
    }
    if (const int gate = fiscalSaleGate(st_.current)) {
        return gate;
    }
    if (st_.current.items.empty()) {
        return err::ItemNotSold;
    }
    // Only the very last item is considered. If it is already cancelled the answer is
    // InvalidCancel, and the command does not step back to an earlier one.
    return cancelItemAt(st_, roll_, st_.current.items.size() - 1, err::InvalidCancel);
}

int Printer::cancItemDef(const std::string& itemNumber, const std::string& /*description*/) {
    if (intervention()) {
        return err::Intervention;
    }
    if (const int gate = fiscalSaleGate(st_.current)) {
        return gate;
    }
    // Four digits are allowed although the limit is 999, so that "1000" reaches the range check
    // and answers ItemOutOfRange. With 5 items sold, "6" answers ItemNotSold.
    const auto number = parseDigits(itemNumber, 4);
    if (!number) {
        return err::WrongParameter;
    }
    if (*number < 1 || *number > kMaxItems) {
        return err::ItemOutOfRange;
    }
    if (*number > static_cast<int64_t>(st_.current.items.size())) {
        return err::ItemNotSold;
    }
    return cancelItemAt(st_, roll_, static_cast<std::size_t>(*number - 1), err::InvalidValue);
}

// Operation 0 gives a discount to the last item and 1 takes it back. The discount is kept beside
// item.total, which stays at the full value.
int Printer::descItem(int operation, const std::string& description, const std::string& value) {
    if (intervention()) {
        return err::Intervention;
    }
    if (const int gate = fiscalSaleGate(st_.current)) {
        return gate;
    }
    if (operation != 0 && operation != 1) {
        return err::WrongParameter;
    }
    Document& d = st_.current;
    if (d.items.empty() || d.items.back().cancelled) {
        return err::InvalidDiscount;
    }
    Item& item = d.items.back();
    if (operation == 1) {
        if (item.discount == 0) {
            return err::InvalidDiscount;
        }
        // Printed before the reset below, which would otherwise make the line show zero.
        roll_.leftRight("CANCELAMENTO DESCONTO ITEM " +
                            zeroPadded(static_cast<int64_t>(d.items.size()), 3),
                        "+" + money(item.discount));
        item.discount = 0;
        return err::Ok;
    }
    if (containsWordTotal(description)) {
        return err::WordTotal;
    }
    const auto amount = parseDigits(value, 9);
    if (!amount) {
        return err::InvalidValue;
    }
    // The discount must stay below the item's total, so an item of 10,00 accepts at most 9,99. A
    // second discount is refused until the first is cancelled.
    if (*amount == 0 || *amount >= item.total || item.discount != 0) {
        return err::InvalidDiscount;
    }
    item.discount = *amount;
    roll_.leftRight("DESCONTO ITEM " + zeroPadded(static_cast<int64_t>(d.items.size()), 3) + " " +
                        description,
                    "-" + money(item.discount));
    return err::Ok;
}

// Applies or cancels one discount (kind 0) or one surcharge (kind 1) on the subtotal, for fiscal
// and non-fiscal receipts. Each has its own field, so a receipt can carry one of both.
int Printer::acresDescSubTotal(int kind, int cancel, const std::string& description,
                               const std::string& amount) {
    if (intervention()) {
        return err::Intervention;
    }
    Document& d = st_.current;
    if (d.kind == DocKind::None) {
        return err::SaleNotStarted;
    }
    if (d.kind != DocKind::Fiscal && d.kind != DocKind::NonFiscal) {
        return err::DocumentOpen;
    }
    if (d.totalled) {
        return err::AlreadyTotalled;
    }
    if ((kind != 0 && kind != 1) || (cancel != 0 && cancel != 1)) {
        return err::WrongParameter;
    }
    const bool surcharge = kind == 1;
    const int refusal = surcharge ? err::InvalidSurcharge : err::InvalidDiscount;
    if (d.liveItems() == 0) {
        return refusal;
    }
    // On a non-fiscal receipt the document type of the first item not cancelled decides whether
    // the adjustment is allowed.
    if (d.kind == DocKind::NonFiscal) {
        for (const Item& item : d.items) {
            if (!item.cancelled) {
                const DocType& type = st_.docTypes[item.docType];
                if (!(surcharge ? type.surcharge : type.discount)) {
                    return refusal;
                }
                break;
            }
        }
    }
    // A reference to the chosen field, so the checks, the reset and the assignment below serve
    // both kinds.
    int64_t& adjustment = surcharge ? d.subtotalSurcharge : d.subtotalDiscount;
    if (cancel == 1) {
        if (adjustment == 0) {
            return refusal;
        }
        roll_.leftRight(surcharge ? "CANCELAMENTO ACRESCIMO" : "CANCELAMENTO DESCONTO",
                        money(adjustment));
        adjustment = 0;
        return err::Ok;
    }
    if (containsWordTotal(description)) {
        return err::WordTotal;
    }
    const auto value = parseDigits(amount, 9);
    if (!value) {
        return err::InvalidValue;
    }
    // A discount has to leave something to pay, so it must be below the current total; a surcharge
    // has no such bound.
    if (*value == 0 || adjustment != 0 || (!surcharge && *value >= d.total())) {
        return refusal;
    }
    adjustment = *value;
    // The adjustment is already stored, so it is taken out again to print the subtotal as it stood
    // before. With 100,00 less 10,00, total() gives 90,00 and adding 10,00 prints 100,00.
    roll_.leftRight("SUBTOTAL R$", money(d.total() + (surcharge ? -*value : *value)));
    roll_.leftRight((surcharge ? "ACRESCIMO " : "DESCONTO ") +
                        description.substr(0, kMaxDescription),
                    (surcharge ? "+" : "-") + money(*value));
    return err::Ok;
}

// Adds a payment, or with cancelPrevious 1 removes the latest one, in which case position and
// amount are not read.
int Printer::pagamento(int cancelPrevious, const std::string& position, const std::string& amount,
                       int extraLines) {
    if (intervention()) {
        return err::Intervention;
    }
    Document& d = st_.current;
    if (d.kind == DocKind::None) {
        return err::SaleNotStarted;
    }
    if (d.kind != DocKind::Fiscal && d.kind != DocKind::NonFiscal) {
        return err::DocumentOpen;
    }
    if ((cancelPrevious != 0 && cancelPrevious != 1) || extraLines < 0 || extraLines > 9) {
        return err::WrongParameter;
    }
    if (d.items.empty()) {
        return err::SaleNotStarted;
    }
    if (cancelPrevious == 1) {
        if (d.payments.empty()) {
            return err::InvalidCancel;
        }
        // Copied before pop_back, since a reference into the list would dangle. The totalled flag
        // stays set, so the receipt does not take items again even when no payment is left.
        const Payment undone = d.payments.back();
        d.payments.pop_back();
        // Frees the entry reserved for this payment, so that no linked receipt can be issued
        // against a payment that was undone.
        if (undone.linkEntry >= 0) {
            st_.links[undone.linkEntry] = PendingLink{};
        }
        d.announcedLines = 0;
        roll_.leftRight("ESTORNO " + st_.payTypes[undone.position].name,
                        "-" + money(undone.amount));
        return err::Ok;
    }
    const int pos = parsePosition(position, kPayTypes);
    if (pos < 0 || !st_.payTypes[pos].active) {
        return err::PaymentUndefined;
    }
    const auto value = parseDigits(amount, 12);
    if (!value || *value == 0) {
        return err::InvalidValue;
    }
    const int64_t total = d.total();
    if (d.liveItems() == 0 || total <= 0) {
        return err::ZeroReceipt;
    }
    // Payments may come in several parts. Once they cover the total, a further one is refused.
    const int64_t due = total - d.paid();
    if (due <= 0) {
        return err::AlreadyTotalled;
    }
    Payment payment;
    payment.position = pos;
    payment.amount = *value;
    // Keeps what was handed over apart from what settles the debt: with 30,00 due and 40,00 given,
    // amount is 40,00 and applied is 30,00.
    payment.applied = std::min(*value, due);
    if (d.kind == DocKind::Fiscal) {
        bool linked = false;
        // The payment needs a link when an active linked document type names this position as its
        // linkKind.
        for (const DocType& type : st_.docTypes) {
            linked = linked || (type.active && type.linked && type.linkKind == pos);
        }
        if (linked) {
            // Reserved before the receipt is changed, so TooManyLinked leaves the total unprinted
            // and the payment unrecorded.
            payment.linkEntry = addLink(pos, payment.applied, payment.amount, d.coo);
            if (payment.linkEntry < 0) {
                return err::TooManyLinked;
            }
        }
    }
    // The total is printed once, with the first payment; later ones add only their own lines.
    if (!d.totalled) {
        d.totalled = true;
        roll_.rule('-');
        roll_.leftRight("TOTAL R$", money(total));
    }
    d.payments.push_back(payment);
    // Replaces the earlier allowance and does not add to it: lines announced by a previous payment
    // and not yet used are lost.
    d.announcedLines = extraLines;
    roll_.leftRight(st_.payTypes[pos].name, money(payment.amount));
    if (d.paid() >= total) {
        roll_.leftRight("TROCO R$", money(d.paid() - total));
    }
    return err::Ok;
}

// Prints a free line on whatever document is open. Only a fiscal receipt has the rule that the
// total comes first and the limit on commercial lines.
int Printer::impLinha(const std::string& line) {
    if (intervention()) {
        return err::Intervention;
    }
    Document& d = st_.current;
    if (d.kind == DocKind::None) {
        return err::OutOfSequence;
    }
    if (static_cast<int>(line.size()) > roll_.columns()) {
        return err::LineLength;
    }
    if (d.kind == DocKind::Fiscal) {
        if (!d.totalled) {
            return err::CommercialAfterTotal;
        }
        // Announced lines are used up first. After a payment with extraLines 2, two lines pass
        // without touching the eight commercial ones.
        if (d.announcedLines > 0) {
            --d.announcedLines;
        } else if (d.commercialLines >= kMaxCommercialLines) {
            return err::TooManyLines;
        } else {
            ++d.commercialLines;
        }
    }
    if (d.freeLines >= kMaxFreeLines) {
        return err::TooManyLines;
    }
    ++d.freeLines;
    roll_.print(line);
    return err::Ok;
}

int Printer::infoCliente(const std::string& cnpj, const std::string& cpf) {
    if (intervention()) {
        return err::Intervention;
    }
    Document& d = st_.current;
    if (d.kind == DocKind::None) {
        return err::SaleNotStarted;
    }
    if (d.kind != DocKind::Fiscal) {
        return err::DocumentOpen;
    }
    const std::string cnpjDigits = registrationDigits(cnpj);
    const std::string cpfDigits = registrationDigits(cpf);
    // A blank field is accepted, but one with text must yield digits within the limit. Both fields
    // are checked before either is stored.
    if ((!trimmed(cnpj).empty() && (cnpjDigits.empty() || cnpjDigits.size() > 18)) ||
        (!trimmed(cpf).empty() && (cpfDigits.empty() || cpfDigits.size() > 11))) {
        return err::InvalidCnpj;
    }
    // Stores the text as entered apart from trimming, not the extracted digits. Each call replaces
    // both values, so a blank argument clears the earlier one.
    d.clientCnpj = trimmed(cnpj);
    d.clientCpf = trimmed(cpf);
    return err::Ok;
}

// Moves an amount between two active payment types as a document of its own. The arguments are
// checked before beginDocument, so a bad one does not start a document.
int Printer::pagTransfer(const std::string& from, const std::string& to,
                         const std::string& amount) {
    const bool headerOnly = onlyHeaderPrinted();
    if (const int refused = newDocumentGate()) {
        return refused;
    }
    const int source = parsePosition(from, kPayTypes);
    const int target = parsePosition(to, kPayTypes);
    if (source < 0 || target < 0 || !st_.payTypes[source].active || !st_.payTypes[target].active) {
        return err::PaymentUndefined;
    }
    if (source == target) {
        return err::WrongParameter;
    }
    const auto value = parseDigits(amount, 12);
    // The source must hold the whole amount, which keeps its balance from going negative.
    if (!value || *value == 0 || st_.payTypes[source].amount < *value) {
        return err::InvalidValue;
    }
    // When only a header has been printed, the current document is taken over instead of starting
    // another; the kind is then set below in either case.
    if (!headerOnly) {
        beginDocument(DocKind::Transfer, 0);
    }
    st_.current.kind = DocKind::Transfer;
    st_.current.transferFrom = source;
    st_.current.transferTo = target;
    st_.current.transferAmount = *value;
    // The same value leaves one type and enters the other, so their sum is unchanged: 100,00 and
    // 20,00 become 70,00 and 50,00 for a transfer of 30,00.
    st_.payTypes[source].amount -= *value;
    st_.payTypes[target].amount += *value;
    printTitle("TRANSFERENCIA ENTRE MEIOS DE PAGAMENTO");
    roll_.leftRight("DE: " + st_.payTypes[source].name, zeroPadded(source, 2));
    roll_.leftRight("PARA: " + st_.payTypes[target].name, zeroPadded(target, 2));
    roll_.leftRight("VALOR R$", money(*value));
    return err::Ok;
}

// Registers an amount on a non-fiscal receipt that is already open. Linked document types are
// refused here because they go through inicCNFVinculado.
int Printer::vendaItem78(const std::string& description, const std::string& amount, int position) {
    if (intervention()) {
        return err::Intervention;
    }
    Document& d = st_.current;
    if (d.kind == DocKind::None) {
        return err::SaleNotStarted;
    }
    if (d.kind != DocKind::NonFiscal) {
        return busyError();
    }
    if (d.totalled) {
        return err::AlreadyTotalled;
    }
    if (position < 0 || position >= kDocTypes || !st_.docTypes[position].active ||
        st_.docTypes[position].linked) {
        return err::NotProgrammed;
    }
    if (static_cast<int>(description.size()) > kMaxDescription) {
        return err::LineLength;
    }
    if (containsWordTotal(description)) {
        return err::WordTotal;
    }
    const auto value = parseDigits(amount, 12);
    if (!value || *value == 0) {
        return err::InvalidValue;
    }
    if (static_cast<int>(d.items.size()) >= kMaxItems) {
        return err::TooManyLines;
    }
    Item item;
    item.description = description;
    // Stored as one unit at the full amount, so quantity times price still equals the total. The
    // tax index of -1 marks that no rate applies and must not be used as a subscript.
    item.taxIndex = -1;
    item.docType = position;
    item.quantityMilli = 1000;
    item.unitPrice = *value;
    item.total = *value;
    d.items.push_back(item);
    roll_.leftRight(zeroPadded(static_cast<int64_t>(d.items.size()), 3) + " " +
                        zeroPadded(position, 2) + " " + st_.docTypes[position].title,
                    money(*value));
    if (!description.empty()) {
        roll_.print("    " + description);
    }
    return err::Ok;
}

// Opens a linked receipt against an entry reserved by an earlier payment, found by the fiscal
// receipt's COO and the payment kind of the document type.
int Printer::inicCNFVinculado(const std::string& coo, const std::string& position,
                              const std::string& amount) {
    const bool headerOnly = onlyHeaderPrinted();
    if (const int refused = newDocumentGate()) {
        return refused;
    }
    const auto receipt = parseDigits(coo, 6);
    if (!receipt) {
        return err::WrongParameter;
    }
    const int type = parsePosition(position, kDocTypes);
    if (type < 0 || !st_.docTypes[type].active || !st_.docTypes[type].linked) {
        return err::NotProgrammed;
    }
    const auto value = parseDigits(amount, 12);
    if (!value || *value == 0) {
        return err::InvalidValue;
    }
    int entry = -1;
    // The loop ends at the first match. When one receipt has two equal payments, the first call
    // takes the lower entry and the next call the other, as pending is cleared below.
    for (int i = 0; i < kPendingLinks && entry < 0; ++i) {
        const PendingLink& link = st_.links[i];
        if (link.used && link.pending && link.coo == *receipt &&
            link.payment == st_.docTypes[type].linkKind) {
            entry = i;
        }
    }
    if (entry < 0) {
        return err::NoLinks;
    }
    // A smaller amount than the entry holds is allowed, yet it still uses up the whole entry.
    if (*value > st_.links[entry].amount) {
        return err::InvalidValue;
    }
    if (!headerOnly) {
        beginDocument(DocKind::Linked, 0);
    }
    Document& linked = st_.current;
    linked.kind = DocKind::Linked;
    linked.linkedType = type;
    linked.linkedEntry = entry;
    linked.linkedAmount = *value;
    // The entry stays used, so statusVincs can still report it with the COO issued here. That COO
    // is read after beginDocument, when st_.current is the linked document.
    st_.links[entry].pending = false;
    st_.links[entry].issuedCoo = linked.coo;
    printTitle("COMPROVANTE NAO FISCAL VINCULADO");
    roll_.leftRight(st_.docTypes[type].title, zeroPadded(type, 2));
    roll_.leftRight("COO DO CUPOM FISCAL:", zeroPadded(*receipt, 6));
    const int payment = st_.links[entry].payment;
    // kLinkToReceipt is tested first because it stands for the receipt itself and is not a
    // position in payTypes.
    roll_.leftRight(payment == kLinkToReceipt ? std::string("CUPOM FISCAL")
                                              : st_.payTypes[payment].name,
                    money(*value));
    return err::Ok;
}

} // namespace tarvik
